// A walk over host directories that fail or change between its steps: what the host cannot give
// for any reason is left out, a directory above the walk that goes or is renamed (8.3 aliases
// moving with it) is shown as it was read, and the walk ends with its summary.
#include <dirent.h>
#include <fcntl.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "drives/host/drive.h"
#include "support/hooked_drive.h"
#include "support/posix/host_tree.h"
#include "support/run_tav.h"
#include "support/walk_expect.h"
#include "support/walk_steps.h"

namespace tav::test {
namespace {

std::string TreeLines(const std::vector<std::string>& treeLines) {
  std::vector<std::string> lines = treeLines;
  const int count = static_cast<int>(treeLines.size());
  for (const std::string& line : SummaryLines("", count, "Directories")) lines.push_back(line);
  return Lines(lines);
}

// C: is the host directory behind `hook`, D: gives the space figures.
RunResult RunOnHost(const std::string& directory, std::function<void(const DosPath&)> hook,
                    const std::string& commandLine) {
  TestMachine machine;
  machine.SetDrive('C', std::make_unique<HookedDrive>(OpenHostDrive(directory), std::move(hook)));
  machine.Drive('D').SetFigures(kWalkFigures);
  return RunTav(machine, commandLine + " }D:");
}

// A child process that has ended and is not waited for until the object goes: its /proc directory
// stands, but its net directory cannot be read (EINVAL), as for a process that ends while a walk
// of /proc is in it.
class EndedProcess {
 public:
  EndedProcess() : pid_(::fork()) {
    if (pid_ == 0) ::_exit(0);
    for (int tries = 0; tries < 1000 && State() != 'Z'; ++tries) ::usleep(1000);
  }
  ~EndedProcess() {
    if (pid_ > 0) ::waitpid(pid_, nullptr, 0);
  }
  EndedProcess(const EndedProcess&) = delete;
  EndedProcess& operator=(const EndedProcess&) = delete;

  std::string Directory() const { return "/proc/" + std::to_string(pid_); }
  // The error that reading the directory at `relative` gives; 0 when it reads.
  int ReadError(const std::string& relative) const {
    const int fd = ::open((Directory() + "/" + relative).c_str(), O_RDONLY | O_DIRECTORY);
    if (fd < 0) return errno;
    char buffer[4096];
    const long got = ::syscall(SYS_getdents64, fd, buffer, sizeof buffer);
    const int error = got < 0 ? errno : 0;
    ::close(fd);
    return error;
  }

 private:
  char State() const {
    std::ifstream stat(Directory() + "/stat");
    std::string pid, name;
    char state = '?';
    stat >> pid >> name >> state;
    return state;
  }

  pid_t pid_;
};

TEST(HostWalkFailureTest, ADirectoryTheHostCannotReadForAnyReasonIsLeftOut) {
  EndedProcess ended;
  if (ended.ReadError("net") != EINVAL) GTEST_SKIP() << "this kernel reads an ended process's net";

  const RunResult result = RunOnHost(
      ended.Directory(), [](const DosPath&) {}, "/DT");

  const std::string line =
      "tav: cannot list C:\\NET (" + ended.Directory() + "/net): Invalid argument\n";
  EXPECT_NE(result.errors.find(line), std::string::npos) << result.errors;
  for (size_t at = 0; at < result.errors.size(); at = result.errors.find('\n', at) + 1) {
    EXPECT_EQ(result.errors.compare(at, 17, "tav: cannot list "), 0) << result.errors.substr(at);
  }
  EXPECT_EQ(result.bytes.find("C:\\NET\r\n"), std::string::npos);
  const std::string end = " bytes free \r\n";  // the summary's last words
  ASSERT_GE(result.bytes.size(), end.size());
  EXPECT_EQ(result.bytes.substr(result.bytes.size() - end.size()), end);
  EXPECT_EQ(result.status, 1);
}

// A is removed once the walk has listed A\S1. Each directory is shown as it was when it was read:
// A as the walk listed it, A\S2 when it was read ahead before the removal. Otherwise the walk
// reads it itself and finds it gone: told with the host's words and skipped, and the walk goes
// on with B.
TEST(HostWalkChangeTest, ADirectoryRemovedAboveTheWalkIsShownAsReadAndTheWalkGoesOn) {
  HostTree tree;
  for (const char* dir : {"A", "A/S1", "A/S2", "B", "B/S1"}) tree.Dir(dir);
  const auto remove = [&] { std::filesystem::remove_all(tree.Path("A")); };

  const RunResult result = RunOnHost(tree.root(), OnceBetween("\\A\\S1", "\\A", remove), "/DT");

  if (result.errors.empty()) {
    EXPECT_EQ(AfterVolumeLine(result.bytes),
              TreeLines({"C:\\", "C:\\A", "C:\\A\\S1", "C:\\A\\S2", "C:\\B", "C:\\B\\S1"}));
    EXPECT_EQ(result.status, 0);
  } else {
    EXPECT_EQ(AfterVolumeLine(result.bytes),
              TreeLines({"C:\\", "C:\\A", "C:\\A\\S1", "C:\\B", "C:\\B\\S1"}));
    EXPECT_EQ(result.errors, "tav: cannot list C:\\A\\S2 (" + tree.Path("A/S2") +
                                 "): No such file or directory\n");
    EXPECT_EQ(result.status, 1);
  }
}

// dn_more_a is DN_MOR~1 and dn_more_b DN_MOR~2 until dn_more_a is renamed to DN_MO~1, a name of 8.3
// form, once the walk has listed DN_MOR~1\S1. The root was read before: the walk goes on by its
// listing as it was, into dn_more_a (entered already, and followed through its rename) and then
// dn_more_b under the aliases they had, each once.
TEST(HostWalkChangeTest, AliasesThatMoveUnderTheWalkKeepTheNamesTheyWereReadWith) {
  HostTree tree;
  for (const char* dir :
       {"dn_more_a", "dn_more_a/S1", "dn_more_a/S2", "dn_more_b", "dn_more_b/T1", "zeta"}) {
    tree.Dir(dir);
  }
  const auto rename = [&] {
    ASSERT_EQ(std::rename(tree.Path("dn_more_a").c_str(), tree.Path("DN_MO~1").c_str()), 0);
  };

  const RunResult result =
      RunOnHost(tree.root(), OnceBetween("\\DN_MOR~1\\S1", "\\DN_MOR~1", rename), "/DT");

  EXPECT_EQ(AfterVolumeLine(result.bytes),
            TreeLines({"C:\\", "C:\\DN_MOR~1", "C:\\DN_MOR~1\\S1", "C:\\DN_MOR~1\\S2",
                       "C:\\DN_MOR~2", "C:\\DN_MOR~2\\T1", "C:\\ZETA"}));
  EXPECT_EQ(result.errors, "");
  EXPECT_EQ(result.status, 0);
}

}  // namespace
}  // namespace tav::test
