// The built binary's exit statuses, run as a shell would run it.
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "state/exit_status.h"
#include "support/expected_pages.h"
#include "support/posix/tav_process.h"
#include "version.h"

namespace tav {
namespace {

namespace fs = std::filesystem;

using test::ProcessResult;
using test::StdoutKind;

// A small host tree mapped as drive C:, where each run starts.
class BinaryExitStatusTest : public testing::Test {
 protected:
  BinaryExitStatusTest() {
    // The process id keeps test processes that run at the same time out of each other's trees.
    // Tests within one process reuse the path one after another, since the destructor removes the
    // tree each time.
    root_ = fs::temp_directory_path() / ("tav-exit-" + std::to_string(getpid()));
    fs::create_directories(root_ / "DOCS");
    std::ofstream(root_ / "DOCS" / "NOTES.TXT") << "twelve bytes";
    env_ = {{"TAVDRIVE_C", root_.string()}};
  }
  ~BinaryExitStatusTest() override { fs::remove_all(root_); }

  // Runs the binary from inside DOCS, so a call without arguments lists that directory. The
  // environment is copied from env_ at each call, so a test that needs another drive must add it
  // before calling.
  ProcessResult Tav(const std::vector<std::string>& args, StdoutKind output = StdoutKind::kPipe) {
    test::ProcessRun run;
    run.arguments = args;
    run.environment = env_;
    run.workingDirectory = (root_ / "DOCS").string();
    run.stdoutKind = output;
    return test::RunTavBinary(run);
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
  // args[0] labels a failed check, so each case needs at least one argument.
  for (const auto& [args, expected] : cases) {
    const ProcessResult run = Tav(args);
    EXPECT_EQ(run.out, expected) << args[0];
    EXPECT_EQ(run.err, "") << args[0];
    EXPECT_EQ(run.status, exit_status::kOk) << args[0];
  }
}

TEST_F(BinaryExitStatusTest, AListingEndsWithZero) {
  const ProcessResult run = Tav({});
  // NOTES.TXT lies in DOCS, so its base name in the output shows that the working directory was
  // the one listed.
  EXPECT_NE(run.out.find("NOTES"), std::string::npos) << run.out;
  EXPECT_EQ(run.status, exit_status::kOk);
}

struct StopCase {
  std::vector<std::string> args;
  std::string out;
  int status;
};

TEST_F(BinaryExitStatusTest, FailuresEndWithOneAndUnusableArgumentsWithTwo) {
  // Q: is mapped to a path that is never created, so it gives the not-ready message, while R: has
  // no mapping at all and gives the driveway message.
  env_["TAVDRIVE_Q"] = (root_ / "no-such-medium").string();
  // Output is compared whole, so an empty string means that nothing may be printed. The last case
  // names the same unmapped R: as the third, but with "-F" it ends silently with kOk.
  const std::vector<StopCase> cases = {
      {{"Q:"}, "Disk Drive not ready!\r\n", exit_status::kFailure},
      {{"\\NODIR\\*.*"}, "Invalided Pathway.......\a\r\n", exit_status::kFailure},
      {{"R:"}, "Invalided Driveway\a\r\n", exit_status::kFailure},
      {{"/+02-30-2024"}, "Invalid Date.\r\n", exit_status::kBadArgument},
      {{"}"}, "Target drive unspecified\r\n", exit_status::kBadArgument},
      {{"}1:"}, "", exit_status::kBadArgument},
      {{"R:", "-F"}, "", exit_status::kOk},
  };
  for (const StopCase& c : cases) {
    const ProcessResult run = Tav(c.args);
    EXPECT_EQ(run.out, c.out) << c.args[0];
    EXPECT_EQ(run.status, c.status) << c.args[0];
  }
}

TEST_F(BinaryExitStatusTest, AnUnwritableOutputIsAFailureToldOnStandardError) {
  const ProcessResult run = Tav({}, StdoutKind::kFull);
  // The end of the message is the system's text for ENOSPC.
  EXPECT_EQ(run.err, "tav: cannot write standard output: No space left on device\n");
  EXPECT_EQ(run.status, exit_status::kFailure);
}

TEST_F(BinaryExitStatusTest, AClosedPipeEndsQuietly) {
  const ProcessResult run = Tav({"/?"}, StdoutKind::kClosedPipe);
  EXPECT_EQ(run.err, "");
  EXPECT_EQ(run.status, exit_status::kOutputClosed);
}

}  // namespace
}  // namespace tav
