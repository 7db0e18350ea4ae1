/*
 * Checks the POSIX side of the platform: joining argv into one command tail, and the facts that
 * PosixPlatform reports about standard output, the screen size, the environment, free memory and
 * the clock. The tests on standard output replace descriptor 1 for the length of a block through
 * StdoutSwap, and query the platform while the swap is alive.
 */
#include "platform/posix/platform.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "support/posix/pty_pair.h"

namespace tav {
namespace {

// The tests run in the "C" locale, whose text is read as UTF-8.
TEST(JoinArgumentsTest, SingleBlanksAfterTheProgramNameAndQuotesAroundAWordWithBlanks) {
  // A word with a blank gains quotes unless it already holds some, as C:\"My Documents"\sub does.
  // An empty argument still gets its separating blank, so "" and "x" give " x".
  const struct {
    std::vector<std::string> argv;
    std::string line;
  } cases[] = {
      {{"tav"}, ""},
      {{"tav", "/P"}, "/P"},
      {{"tav", "c:\\dos", "/e", "*.TXT"}, "c:\\dos /e *.TXT"},
      {{"tav", "", "x"}, " x"},
      {{"tav", "two words"}, "\"two words\""},
      {{"tav", "Documents\\Quarterly Reports\\*.TXT", "/B"},
       "\"Documents\\Quarterly Reports\\*.TXT\" /B"},
      {{"tav", "C:\\\"My Documents\"\\sub"}, "C:\\\"My Documents\"\\sub"},
      {{"tav",
        "A:\\\xC3\x9C"
        "ber"},
       "A:\\\xC3\x9C"
       "ber"},
  };
  for (const auto& c : cases) {
    std::vector<char*> argv;
    // The pointers borrow from the row's strings, which outlive the call. No null entry is added,
    // so the count alone bounds the array.
    for (const std::string& arg : c.argv) argv.push_back(const_cast<char*>(arg.c_str()));
    EXPECT_EQ(JoinArguments(static_cast<int>(argv.size()), argv.data()), c.line);
  }
}

// Standard output is swapped for the test's own file descriptors, then put back.
class StdoutSwap {
 public:
  // The old descriptor is duplicated before dup2 replaces it, or there would be nothing to put
  // back. O_NOCTTY keeps a terminal opened here from becoming the test's controlling one.
  explicit StdoutSwap(const char* path) : saved_(dup(STDOUT_FILENO)) {
    const int fd = open(path, O_WRONLY | O_NOCTTY | O_CLOEXEC);
    dup2(fd, STDOUT_FILENO);
    // Descriptor 1 now refers to the same open file, so the first descriptor is no longer needed.
    close(fd);
  }
  ~StdoutSwap() {
    dup2(saved_, STDOUT_FILENO);
    close(saved_);
  }

 private:
  int saved_;
};

TEST(PosixPlatformTest, StdoutIsACharacterDeviceOnlyForDevices) {
  char name[] = "/tmp/tav_stdout_XXXXXX";
  const int file = mkstemp(name);
  ASSERT_GE(file, 0);
  // Just the name of the regular file is wanted; StdoutSwap opens it again by path.
  close(file);
  char arg0[] = "tav";
  char* argv[] = {arg0, nullptr};
  PosixPlatform platform(1, argv);
  {
    StdoutSwap swap("/dev/null");
    EXPECT_TRUE(platform.StdoutIsCharacterDevice());
  }
  {
    StdoutSwap swap(name);
    EXPECT_FALSE(platform.StdoutIsCharacterDevice());
  }
  unlink(name);
}

// The terminal's size as it is at each call; no size for what is not a terminal.
TEST(PosixPlatformTest, ScreenRowsOfTheTerminalOnStdout) {
  test::PtyPair pty(20, 60);
  ASSERT_TRUE(pty.ok());
  char arg0[] = "tav";
  char* argv[] = {arg0, nullptr};
  PosixPlatform platform(1, argv);
  {
    StdoutSwap swap(ttyname(pty.slave()));
    EXPECT_EQ(platform.ScreenRows(), 20);
    EXPECT_EQ(platform.ScreenColumns(), 60);
    // The same platform object must report the new size, so a size remembered from the first call
    // would fail here.
    pty.Resize(40, 120);
    EXPECT_EQ(platform.ScreenRows(), 40);
    EXPECT_EQ(platform.ScreenColumns(), 120);
  }
  StdoutSwap swap("/dev/null");
  EXPECT_EQ(platform.ScreenRows(), 0);
  EXPECT_EQ(platform.ScreenColumns(), 0);
}

TEST(PosixPlatformTest, ProcessFacts) {
  char arg0[] = "tav";
  char arg1[] = "/W";
  char* argv[] = {arg0, arg1, nullptr};
  PosixPlatform platform(2, argv);
  EXPECT_EQ(platform.CommandLine(), "/W");
  setenv("TAV_PLATFORM_TEST", "a=b", 1);
  EXPECT_EQ(platform.EnvironmentValue("TAV_PLATFORM_TEST"), "a=b");
  unsetenv("TAV_PLATFORM_TEST");
  EXPECT_EQ(platform.EnvironmentValue("TAV_PLATFORM_TEST"), "");
  // The summary adds 70,624 and prints seven digits.
  EXPECT_EQ(platform.FreeMemoryBytes(), platform.FreeMemoryBytes());
  // The sum must fit in seven digits, so the most that may be reported is 9,999,999 - 70,624 =
  // 9,929,375 bytes.
  EXPECT_LE(platform.FreeMemoryBytes() + 70'624u, 9'999'999u);
  const LocalTime now = platform.Now();
  EXPECT_GE(now.year, 2024);
  EXPECT_TRUE(now.hundredths >= 0 && now.hundredths <= 99) << now.hundredths;
  EXPECT_TRUE(now.weekday >= 0 && now.weekday <= 6) << now.weekday;
}

}  // namespace
}  // namespace tav
