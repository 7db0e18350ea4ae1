#include "platform/posix/keyboard.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <csignal>
#include <iterator>
#include <string>
#include <vector>

#include "support/posix/pty_pair.h"

namespace tav {
namespace {

using test::PtyPair;

// Polls as a listing does, until a key arrives (the poll is rate-limited, and the terminal
// delivers typed bytes a moment later).
int PollForKey(TerminalKeyboard& keyboard) {
  for (int tries = 0; tries < 5000; ++tries) {
    if (const int key = keyboard.ReadKeyNoWait(); key != 0) return key;
    usleep(1000);
  }
  return 0;
}

struct TypedCase {
  std::string typed;
  std::vector<int> keys;
};

TEST(TerminalKeyboardTest, DecodesWhatATerminalSends) {
  PtyPair pty;
  ASSERT_TRUE(pty.ok());
  const std::vector<TypedCase> cases = {
      {"a", {'a'}},
      {"\r", {13}},  // the terminal's own input mapping turns it into a line feed first
      {"\x1b[A\x1bOB", {328, 336}},
      {"\x1bOP\x1b[24~", {315, 390}},
      {"\x1b[15~z", {319, 'z'}},
      {"\xc3\xa9", {0x82}},
      {"\x1b", {27}},
      {"\x1b\x1b[D", {27, 331}},
  };
  TerminalKeyboard keyboard(pty.slave());
  for (const TypedCase& c : cases) {
    pty.Type(c.typed);
    std::vector<int> keys = {PollForKey(keyboard)};
    while (keys.size() < c.keys.size()) keys.push_back(keyboard.WaitForKey());
    EXPECT_EQ(keys, c.keys) << testing::PrintToString(c.typed);
  }
  EXPECT_EQ(keyboard.ReadKeyNoWait(), 0);
}

TEST(TerminalKeyboardTest, WaitForKeyBlocksUntilAKey) {
  PtyPair pty;
  ASSERT_TRUE(pty.ok());
  TerminalKeyboard keyboard(pty.slave());
  pty.Type("\x1b[3~");
  EXPECT_EQ(keyboard.WaitForKey(), 339);
  pty.Type("q");
  EXPECT_EQ(keyboard.WaitForKey(), 'q');
}

TEST(TerminalKeyboardTest, NonCanonicalWithoutEchoForItsLifetime) {
  PtyPair pty;
  ASSERT_TRUE(pty.ok());
  const termios before = pty.SlaveModes();
  ASSERT_TRUE((before.c_lflag & ICANON) && (before.c_lflag & ECHO));
  {
    TerminalKeyboard keyboard(pty.slave());
    const termios during = pty.SlaveModes();
    EXPECT_FALSE(during.c_lflag & ICANON);
    EXPECT_FALSE(during.c_lflag & ECHO);
    EXPECT_TRUE(during.c_lflag & ISIG);
    EXPECT_EQ(during.c_cc[VMIN], 1);
    EXPECT_EQ(during.c_oflag, before.c_oflag);
  }
  EXPECT_TRUE(test::SameModes(pty.SlaveModes(), before));
}

TEST(TerminalKeyboardTest, EndOfInputEndsTheWait) {
  PtyPair pty;
  ASSERT_TRUE(pty.ok());
  TerminalKeyboard keyboard(pty.slave());
  pty.CloseMaster();  // the terminal hung up
  EXPECT_EQ(keyboard.WaitForKey(), 13);
  EXPECT_EQ(keyboard.WaitForKey(), 13);
  EXPECT_EQ(keyboard.ReadKeyNoWait(), 0);
}

TEST(TerminalKeyboardTest, WithoutATerminalNoKeyIsWaiting) {
  int fds[2];
  ASSERT_EQ(pipe(fds), 0);
  ASSERT_EQ(write(fds[1], "x\x1b", 2), 2);
  TerminalKeyboard keyboard(fds[0]);
  EXPECT_EQ(keyboard.ReadKeyNoWait(), 0);
  EXPECT_EQ(keyboard.WaitForKey(), 13);
  close(fds[0]);
  close(fds[1]);
}

TEST(TerminalKeyboardTest, InterruptReadsAsCtrlC) {
  PtyPair pty;
  ASSERT_TRUE(pty.ok());
  const int devNull = open("/dev/null", O_RDONLY);
  for (const int fd : {pty.slave(), devNull}) {
    TerminalKeyboard keyboard(fd);
    raise(SIGINT);
    EXPECT_EQ(keyboard.ReadKeyNoWait(), 3) << fd;
    EXPECT_EQ(keyboard.ReadKeyNoWait(), 0) << fd;
    raise(SIGINT);
    EXPECT_EQ(keyboard.WaitForKey(), 3) << fd;
  }
  close(devNull);
}

// Without a terminal there is no mode to give back: only the interrupt is taken, and every other
// signal keeps the action it had.
TEST(TerminalKeyboardTest, WithoutATerminalOnlyTheInterruptIsTaken) {
  const int signals[] = {SIGTERM, SIGHUP, SIGTSTP, SIGCONT, SIGUSR1, SIGRTMIN};
  struct sigaction before[std::size(signals)];
  for (size_t i = 0; i < std::size(signals); ++i) sigaction(signals[i], nullptr, &before[i]);
  const int devNull = open("/dev/null", O_RDONLY);
  {
    TerminalKeyboard keyboard(devNull);
    for (size_t i = 0; i < std::size(signals); ++i) {
      struct sigaction during {};
      sigaction(signals[i], nullptr, &during);
      EXPECT_EQ(during.sa_handler, before[i].sa_handler) << signals[i];
    }
    raise(SIGINT);
    EXPECT_EQ(keyboard.ReadKeyNoWait(), 3);
  }
  close(devNull);
}

TEST(TerminalKeyboardDeathTest, SecondInterruptEndsTheProcess) {
  GTEST_FLAG_SET(death_test_style, "fast");  // the child shares the test's terminal
  EXPECT_EXIT(
      {
        TerminalKeyboard keyboard(-1);
        raise(SIGINT);
        raise(SIGINT);
      },
      testing::KilledBySignal(SIGINT), "");
}

// The signal is raised in a child that holds the terminal in its own mode; the terminal's modes
// are as before once the child has been ended by that signal.
TEST(TerminalKeyboardDeathTest, EndingSignalsRestoreTheTerminal) {
  GTEST_FLAG_SET(death_test_style, "fast");  // the child shares the test's terminal
  for (const int signal : {SIGTERM, SIGHUP, SIGQUIT}) {
    PtyPair pty;
    ASSERT_TRUE(pty.ok());
    const termios before = pty.SlaveModes();
    EXPECT_EXIT(
        {
          TerminalKeyboard keyboard(pty.slave());
          if (!(pty.SlaveModes().c_lflag & ICANON)) raise(signal);
          _exit(0);
        },
        testing::KilledBySignal(signal), "")
        << signal;
    EXPECT_TRUE(test::SameModes(pty.SlaveModes(), before)) << signal;
  }
}

}  // namespace
}  // namespace tav
