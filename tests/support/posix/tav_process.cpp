/*
 * Runs the program as a child process and collects its exit status, standard output and standard
 * error. RunTavBinary redirects the streams, puts the optional wrappers before the program's own
 * arguments, starts the child and waits for it. A pipe is drained before the wait, while captured
 * files are read after it. The other two functions build on this one: RunTavOnDriveA with a fixed
 * environment, RunTavBinaryWhile with a second thread at work beside the child.
 */
#include "support/posix/tav_process.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <thread>

namespace tav::test {
namespace {

std::string ReadWhole(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  // An empty file or one that cannot be opened gives an empty string.
  text << in.rdbuf();
  return text.str();
}

std::string ReadToEnd(int fd) {
  std::string text;
  char chunk[1 << 14];
  for (;;) {
    const ssize_t got = ::read(fd, chunk, sizeof chunk);
    if (got > 0) {
      text.append(chunk, static_cast<size_t>(got));
    } else if (got == 0 || errno != EINTR) {
      return text;
    }
  }
}

int StatusOf(pid_t pid) {
  int raw = 0;
  while (::waitpid(pid, &raw, 0) < 0) {
    if (errno != EINTR) throw std::runtime_error("waitpid failed");
  }
  // A child ended by a signal is reported as a shell does it: signal 11 gives 139.
  return WIFEXITED(raw) ? WEXITSTATUS(raw) : 128 + WTERMSIG(raw);
}

// Scratch files for the captured streams, removed with the object.
class CaptureFiles {
 public:
  CaptureFiles() {
    std::string pattern = (std::filesystem::temp_directory_path() / "tav-run-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
    dir_ = pattern;
  }
  ~CaptureFiles() {
    std::error_code ignored;
    std::filesystem::remove_all(dir_, ignored);
  }
  std::string Path(const char* name) const { return dir_ + "/" + name; }

 private:
  std::string dir_;
};

// util-linux's, which every Debian system has.
constexpr char kSetpriv[] = "/usr/bin/setpriv";
constexpr char kShell[] = "/bin/sh";

// The pointers reach into the strings of `texts`, which must outlive them unchanged. The null at
// the end closes the list for posix_spawn.
std::vector<char*> Pointers(std::vector<std::string>& texts) {
  std::vector<char*> pointers;
  for (std::string& text : texts) pointers.push_back(text.data());
  pointers.push_back(nullptr);
  return pointers;
}

}  // namespace

ProcessResult RunTavBinary(const ProcessRun& run) {
  CaptureFiles files;
  const bool piped =
      run.stdoutKind == StdoutKind::kPipe || run.stdoutKind == StdoutKind::kClosedPipe;
  int pipeFds[2] = {-1, -1};
  // Close-on-exec keeps both pipe ends out of the child, except for the copy that dup2 makes as
  // its standard output.
  if (piped && ::pipe2(pipeFds, O_CLOEXEC) != 0) throw std::runtime_error("pipe failed");
  // With no reader left, the child's writes to standard output meet a broken pipe.
  if (run.stdoutKind == StdoutKind::kClosedPipe) ::close(pipeFds[0]);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  const std::string outPath = files.Path("out");
  const std::string errPath = files.Path("err");
  if (piped) {
    posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDOUT_FILENO);
  } else {
    const char* target = run.stdoutKind == StdoutKind::kFile   ? outPath.c_str()
                         : run.stdoutKind == StdoutKind::kFull ? "/dev/full"
                                                               : "/dev/null";
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, target, O_WRONLY | O_CREAT | O_TRUNC,
                                     0600);
  }
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, errPath.c_str(),
                                   O_WRONLY | O_CREAT | O_TRUNC, 0600);
  posix_spawn_file_actions_addchdir_np(&actions, run.workingDirectory.c_str());

  std::vector<std::string> argv;
  // The last "sh" fills $0, so "$@" starts at the real command. If the preparation fails, its
  // status is the result; otherwise exec keeps the process, and the status is the command's own.
  if (!run.prepare.empty()) argv = {kShell, "-c", run.prepare + " && exec \"$@\"", "sh"};
  // Follows the shell, so the preparation still runs as root while the launcher and the program do
  // not.
  if (run.unprivileged && ::geteuid() == 0) {
    argv.insert(argv.end(),
                {kSetpriv, "--reuid", "65534", "--regid", "65534", "--clear-groups", "--"});
  }
  argv.insert(argv.end(), run.launcher.begin(), run.launcher.end());
  argv.push_back(TAV_BINARY);
  argv.insert(argv.end(), run.arguments.begin(), run.arguments.end());
  std::vector<std::string> envp;
  // The child gets these variables alone and inherits none from the test.
  for (const auto& [name, value] : run.environment) envp.push_back(name + "=" + value);
  pid_t pid = 0;
  const int failed = ::posix_spawn(&pid, argv.front().c_str(), &actions, nullptr,
                                   Pointers(argv).data(), Pointers(envp).data());
  posix_spawn_file_actions_destroy(&actions);
  ProcessResult result;
  // The parent's write end must go first, or ReadToEnd would never see the end of the stream.
  if (piped) ::close(pipeFds[1]);
  if (run.stdoutKind == StdoutKind::kPipe) {
    // Reading comes before waiting, since a child blocked on a full pipe would never exit.
    if (failed == 0) result.out = ReadToEnd(pipeFds[0]);
    ::close(pipeFds[0]);
  }
  if (failed != 0) throw std::runtime_error("cannot start " + std::string(TAV_BINARY));
  result.status = StatusOf(pid);
  if (run.stdoutKind == StdoutKind::kFile) result.out = ReadWhole(outPath);
  result.err = ReadWhole(errPath);
  return result;
}

ProcessResult RunTavOnDriveA(const std::string& mapping, std::vector<std::string> arguments) {
  ProcessRun run;
  run.arguments = std::move(arguments);
  run.environment = {{"TAVDRIVE_A", mapping}, {"TZ", "UTC"}, {"LC_ALL", "C"}};
  return RunTavBinary(run);
}

ProcessResult RunTavBinaryWhile(const ProcessRun& run,
                                const std::function<void(const std::atomic<bool>& done)>& change) {
  std::atomic<bool> done = false;
  std::thread changer(change, std::cref(done));
  // The destructor also runs when RunTavBinary throws, as destroying a thread not yet joined would
  // terminate the test. `change` must return once `done` is true, or the join blocks.
  struct Join {
    std::atomic<bool>& done;
    std::thread& changer;
    ~Join() {
      done = true;
      changer.join();
    }
  } join{done, changer};
  return RunTavBinary(run);
}

}  // namespace tav::test
