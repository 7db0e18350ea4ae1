// The pause and the break keys on a real terminal: the binary runs on a pseudo-terminal over a
// host directory tree, and the test types the keys.
#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "support/posix/host_tree.h"
#include "support/posix/pty_pair.h"

namespace tav::test {
namespace {

constexpr char kPrompt[] = "Hit any key to continue";
constexpr char kToPromptColumn[] = "\x1b[999;30H";

// The binary on the slave side of `pty`, listing with `args` from the root of `tree` as C:.
pid_t StartOnTerminal(PtyPair& pty, const HostTree& tree, const std::vector<std::string>& args) {
  const pid_t child = fork();
  if (child != 0) {
    pty.CloseSlave();
    return child;
  }
  setsid();
  ioctl(pty.slave(), TIOCSCTTY, 0);
  for (int fd = 0; fd < 3; ++fd) dup2(pty.slave(), fd);
  pty.CloseMaster();
  pty.CloseSlave();
  setenv("TAVDRIVE_C", tree.root().c_str(), 1);
  setenv("TERM", "xterm", 1);
  unsetenv("TAVCMD");
  if (chdir(tree.root().c_str()) != 0) _exit(99);
  std::vector<char*> argv{const_cast<char*>(TAV_BINARY)};
  for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
  argv.push_back(nullptr);
  execv(TAV_BINARY, argv.data());
  _exit(98);
}

int ExitStatus(pid_t child) {
  int status = 0;
  if (waitpid(child, &status, 0) != child || !WIFEXITED(status)) return -1;
  return WEXITSTATUS(status);
}

size_t Count(const std::string& text, const std::string& part) {
  size_t count = 0;
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
  return count;
}

// Reads the terminal until `part` has appeared `count` times, or the binary closed it, or nothing
// came for ten seconds (a guard against a hang, not a measure).
std::string& ReadUntilCount(int master, std::string& shown, const std::string& part, size_t count) {
  while (Count(shown, part) < count) {
    pollfd fd{master, POLLIN, 0};
    if (poll(&fd, 1, 10'000) <= 0) break;
    char buffer[4096];
    const ssize_t n = read(master, buffer, sizeof buffer);
    if (n <= 0) break;
    shown.append(buffer, static_cast<size_t>(n));
  }
  return shown;
}

class PagingPtyTest : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(pty_.ok());
    tree_.Dir("MANY");
    for (int i = 1; i <= 50; ++i) {
      char name[32];
      std::snprintf(name, sizeof name, "MANY/F%02d.TXT", i);
      tree_.File(name, 1);
    }
  }
  HostTree tree_;
  PtyPair pty_;
};

// 22 entries after the two heading lines, the prompt on the bottom row, erased after a key; the
// next page holds 24 entries.
TEST_F(PagingPtyTest, PromptOnTheBottomRowThenEsc) {
  const pid_t child = StartOnTerminal(pty_, tree_, {"C:\\MANY", "/P"});
  std::string shown;
  ReadUntilCount(pty_.master(), shown, kPrompt, 1);
  ASSERT_EQ(Count(shown, kPrompt), 1u) << shown;
  EXPECT_NE(shown.find(std::string(kToPromptColumn) + "\x1b[5;97m" + kPrompt), std::string::npos)
      << shown;
  EXPECT_NE(shown.find("F20      TXT"), std::string::npos);
  EXPECT_EQ(shown.find("F21      TXT"), std::string::npos);

  pty_.Type("x");
  ReadUntilCount(pty_.master(), shown, kPrompt, 2);
  const size_t eraser = shown.find(std::string(kToPromptColumn) + std::string(23, ' '));
  ASSERT_NE(eraser, std::string::npos) << shown;
  EXPECT_EQ(Count(shown, kPrompt), 2u);
  EXPECT_NE(shown.find("F44      TXT"), std::string::npos);
  EXPECT_EQ(shown.find("F45      TXT"), std::string::npos);

  pty_.Type("\x1b");
  ReadUntilCount(pty_.master(), shown, "never shown", 1);
  EXPECT_EQ(ExitStatus(child), 130);
  EXPECT_EQ(shown.find("F45      TXT"), std::string::npos);
  EXPECT_EQ(shown.find("Files"), std::string::npos);
}

TEST_F(PagingPtyTest, CtrlCAtThePrompt) {
  const pid_t child = StartOnTerminal(pty_, tree_, {"C:\\MANY", "/P"});
  ASSERT_NE(pty_.ReadUntil(kPrompt).find(kPrompt), std::string::npos);
  pty_.Type("\x03");
  const std::string shown = pty_.ReadAll();
  EXPECT_EQ(ExitStatus(child), 130);
  EXPECT_EQ(shown.find("F21      TXT"), std::string::npos);
}

// Without "/P" the listing runs on; its output blocks while the test does not read, so the key
// typed meanwhile is polled before the listing can end.
TEST_F(PagingPtyTest, EscOrCtrlCDuringTheListing) {
  for (int i = 1; i <= 5000; ++i) tree_.File("MANY/G" + std::to_string(10000 + i), 0);
  for (const char* key : {"\x1b", "\x03"}) {
    PtyPair pty;
    ASSERT_TRUE(pty.ok());
    const pid_t child = StartOnTerminal(pty, tree_, {"C:\\MANY"});
    ASSERT_NE(pty.ReadUntil("Directory of C:\\MANY").find("Directory of"), std::string::npos);
    pty.Type(key);
    const std::string shown = pty.ReadAll();
    EXPECT_EQ(ExitStatus(child), 130) << int{key[0]};
    EXPECT_EQ(shown.find("Files"), std::string::npos) << int{key[0]};
  }
}

TEST_F(PagingPtyTest, NoPauseWhenOutputIsAFile) {
  char path[] = "/tmp/tav-page-XXXXXX";
  const int out = mkstemp(path);
  ASSERT_GE(out, 0);
  const pid_t child = fork();
  if (child == 0) {
    setsid();
    ioctl(pty_.slave(), TIOCSCTTY, 0);
    dup2(pty_.slave(), 0);
    dup2(out, 1);
    setenv("TAVDRIVE_C", tree_.root().c_str(), 1);
    if (chdir(tree_.root().c_str()) != 0) _exit(99);
    execl(TAV_BINARY, TAV_BINARY, "C:\\MANY", "/P", static_cast<char*>(nullptr));
    _exit(98);
  }
  pty_.CloseSlave();
  EXPECT_EQ(ExitStatus(child), 0);
  std::string written(1 << 16, '\0');
  written.resize(static_cast<size_t>(pread(out, written.data(), written.size(), 0)));
  close(out);
  unlink(path);
  EXPECT_EQ(written.find(kPrompt), std::string::npos);
  EXPECT_NE(written.find(" 52  Files"), std::string::npos);
}

}  // namespace
}  // namespace tav::test
