// The built binary's exit statuses, run as a shell would run it.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "run/exit_status.h"
#include "support/expected_pages.h"
#include "version.h"

namespace tav {
namespace {

namespace fs = std::filesystem;

// The status stays -1 when the pipes cannot be made. An exit status lies between 0 and 255, so
// such a run cannot pass for a finished one.
struct BinaryRun {
  int status = -1;
  std::string out;
  std::string err;
};

// Reads until end of file or an error, then closes the descriptor, which the caller must not use
// again. End of file arrives only once every copy of the pipe's write end is closed, in the child
// as well as here.
std::string ReadAll(int fd) {
  std::string text;
  char buffer[4096];
  ssize_t n;
  while ((n = read(fd, buffer, sizeof buffer)) > 0) text.append(buffer, static_cast<size_t>(n));
  close(fd);
  return text;
}

// Where standard output goes: a pipe that is read, a pipe already closed, or a file.
enum class Output { kPipe, kClosedPipe, kFull };

// Runs tav in `directory` with only the given environment, its output as `output` says.
BinaryRun RunBinary(const std::vector<std::string>& args,
                    const std::map<std::string, std::string>& env, const fs::path& directory,
                    Output output = Output::kPipe) {
  int outPipe[2];
  int errPipe[2];
  if (pipe(outPipe) != 0 || pipe(errPipe) != 0) return {};
  // Closed before the fork, so the child does not inherit a read end of its own. With no reader
  // left anywhere, its writes to standard output meet a broken pipe.
  if (output == Output::kClosedPipe) close(outPipe[0]);
  const pid_t child = fork();
  if (child == 0) {
    int outFd = outPipe[1];
    if (output == Output::kFull) outFd = open("/dev/full", O_WRONLY);
    dup2(outFd, 1);
    dup2(errPipe[1], 2);
    // _exit leaves at once, without running the exit handlers or flushing the stdio buffers that
    // the child copied from the test process. 125 here and 126 below tell a failed setup from a
    // status of tav.
    if (chdir(directory.c_str()) != 0) _exit(125);
    std::vector<std::string> words = {TAV_BINARY};
    words.insert(words.end(), args.begin(), args.end());
    // The pointers lead into the strings of `words`, so that vector must be complete before this
    // loop and stay unchanged until execve. The same holds for `pairs` and `envp`.
    std::vector<char*> argv;
    for (std::string& w : words) argv.push_back(w.data());
    argv.push_back(nullptr);
    std::vector<std::string> pairs;
    for (const auto& [name, value] : env) pairs.push_back(name + "=" + value);
    std::vector<char*> envp;
    for (std::string& p : pairs) envp.push_back(p.data());
    envp.push_back(nullptr);
    // Returns only when the program could not be started, so the line after it is reached on
    // failure alone.
    execve(TAV_BINARY, argv.data(), envp.data());
    _exit(126);
  }
  // The parent has to give up its own write ends. Otherwise ReadAll would wait for an end of file
  // that never comes, even after the child has ended.
  close(outPipe[1]);
  close(errPipe[1]);
  BinaryRun run;
  // In the closed-pipe case this descriptor was already closed before the fork, so `out` stays
  // empty.
  if (output != Output::kClosedPipe) run.out = ReadAll(outPipe[0]);
  run.err = ReadAll(errPipe[0]);
  int wstatus = 0;
  // Waiting comes after reading, because a child blocked on a full pipe could not end until
  // someone emptied it.
  waitpid(child, &wstatus, 0);
  // A child killed by a signal is reported as a shell would do it: signal 13 gives 128 + 13 = 141.
  run.status = WIFEXITED(wstatus) ? WEXITSTATUS(wstatus) : 128 + WTERMSIG(wstatus);
  return run;
}

// A small host tree mapped as drive C:, where each run starts.
class BinaryExitStatusTest : public testing::Test {
 protected:
  // The process id in the directory's name keeps test processes that run at the same time out of
  // each other's trees. env_ becomes the child's entire environment, so a TAVCMD set in the
  // tester's shell cannot change a result.
  BinaryExitStatusTest() {
    root_ = fs::temp_directory_path() / ("tav-exit-" + std::to_string(getpid()));
    fs::create_directories(root_ / "DOCS");
    std::ofstream(root_ / "DOCS" / "NOTES.TXT") << "twelve bytes";
    env_ = {{"TAVDRIVE_C", root_.string()}};
  }
  ~BinaryExitStatusTest() override { fs::remove_all(root_); }

  BinaryRun Tav(const std::vector<std::string>& args, Output output = Output::kPipe) {
    return RunBinary(args, env_, root_ / "DOCS", output);
  }

  fs::path root_;
  std::map<std::string, std::string> env_;
};

TEST_F(BinaryExitStatusTest, PagesAndTheVersionEndWithZero) {
  const std::string page1 = test::ExpectedHelpPage1();
  const std::string version = std::string("tav ") + kVersion + "\r\n";
  const std::vector<std::pair<std::vector<std::string>, std::string>> cases = {
      {{"/?"}, page1},
      {{"--help"}, page1},
      {{"/INFO"}, test::ExpectedInfoPage()},
      {{"--version"}, version},
  };
  for (const auto& [args, expected] : cases) {
    const BinaryRun run = Tav(args);
    EXPECT_EQ(run.out, expected) << args[0];
    EXPECT_EQ(run.err, "") << args[0];
    EXPECT_EQ(run.status, exit_status::kOk) << args[0];
  }
}

TEST_F(BinaryExitStatusTest, AListingEndsWithZero) {
  const BinaryRun run = Tav({});
  EXPECT_NE(run.out.find("NOTES"), std::string::npos) << run.out;
  EXPECT_EQ(run.status, exit_status::kOk);
}

struct StopCase {
  std::vector<std::string> args;
  std::string out;
  int status;
};

TEST_F(BinaryExitStatusTest, FailuresEndWithOneAndUnusableArgumentsWithTwo) {
  // Q: is mapped to a directory that is never created, while R: is not mapped at all. The two
  // therefore end in different messages, though both with kFailure. The change to env_ is gone
  // with the next test, which gets a fresh fixture.
  env_["TAVDRIVE_Q"] = (root_ / "no-such-medium").string();
  const std::vector<StopCase> cases = {
      {{"Q:"}, "Disk Drive not ready!\r\n", exit_status::kFailure},
      {{"\\NODIR\\*.*"}, "Invalided Pathway.......\a\r\n", exit_status::kFailure},
      {{"R:"}, "Invalided Driveway\a\r\n", exit_status::kFailure},
      {{"/=1-5-1992"}, "Invalid Date.\r\n", exit_status::kBadArgument},
      {{"}"}, "Target drive unspecified\r\n", exit_status::kBadArgument},
      {{"}1:"}, "", exit_status::kBadArgument},
      {{"R:", "-F"}, "", exit_status::kOk},
  };
  for (const StopCase& c : cases) {
    const BinaryRun run = Tav(c.args);
    // Standard error is left out of the comparison, so a row with an empty `out` says only that
    // nothing went to standard output.
    EXPECT_EQ(run.out, c.out) << c.args[0];
    EXPECT_EQ(run.status, c.status) << c.args[0];
  }
}

TEST_F(BinaryExitStatusTest, AnUnwritableOutputIsAFailureToldOnStandardError) {
  // Every write to /dev/full fails with ENOSPC, whose system text is the end of the expected
  // message.
  const BinaryRun run = Tav({}, Output::kFull);
  EXPECT_EQ(run.err, "tav: cannot write standard output: No space left on device\n");
  EXPECT_EQ(run.status, exit_status::kFailure);
}

TEST_F(BinaryExitStatusTest, AClosedPipeEndsQuietly) {
  const BinaryRun run = Tav({"/?"}, Output::kClosedPipe);
  EXPECT_EQ(run.err, "");
  EXPECT_EQ(run.status, exit_status::kOutputClosed);
}

}  // namespace
}  // namespace tav
