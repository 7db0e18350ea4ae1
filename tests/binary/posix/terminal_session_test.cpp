// The built tav on a pseudo-terminal: colours, characters, the pause prompt, the keyboard and
// the terminal's modes through every way out.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/resource.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

#include "support/fat_image_file.h"
#include "support/posix/pty_pair.h"
#include "support/posix/tav_session.h"

namespace tav {
namespace {

namespace fs = std::filesystem;
using test::SameModes;
using test::TavSession;

bool HasSgr(const std::string& text) {
  return std::regex_search(text, std::regex("\x1b\\[[0-9;]*m"));
}

// A temporary tree that becomes drive C: and the working directory.
class Tree {
 public:
  explicit Tree(int files, const std::vector<std::string>& extraNames = {}) {
    char name[] = "/tmp/tav_session_XXXXXX";
    root_ = mkdtemp(name);
    for (int i = 0; i < files; ++i) {
      std::ofstream(root_ / ("F" + std::to_string(10000 + i) + ".TXT")) << "data";
    }
    for (const std::string& extra : extraNames) std::ofstream(root_ / extra) << "x";
  }
  ~Tree() { fs::remove_all(root_); }
  std::string path() const { return root_.string(); }
  std::map<std::string, std::string> Env(std::map<std::string, std::string> more = {}) const {
    more.emplace("TAVDRIVE_C", path());
    more.emplace("TERM", "xterm");
    more.emplace("LANG", "C.UTF-8");
    return more;
  }

 private:
  fs::path root_;
};

const std::string kEsc = "\x1b";

const std::map<std::string, std::string> kColourTerminal = {{"TERM", "xterm"}, {"LANG", "C.UTF-8"}};

TEST(TerminalSessionTest, HelpPageInColour) {
  TavSession tav({"/?"}, kColourTerminal);
  ASSERT_TRUE(tav.started());
  const int status = tav.Finish();
  ASSERT_TRUE(WIFEXITED(status)) << status;
  EXPECT_EQ(WEXITSTATUS(status), 0);
  const std::string& out = tav.output();
  EXPECT_EQ(out.rfind("\r\n\r\n\x1b[93mTAV [d:][\\path\\][filename.ext]", 0), 0u) << out;
  EXPECT_NE(out.find("\x1b[97mShows all files"), std::string::npos) << out;
  EXPECT_NE(out.find("\x1b[95m    -A = Do not include"), std::string::npos) << out;
  EXPECT_EQ(out.substr(out.size() - 6), "\r\n\x1b[0m");
  EXPECT_EQ(out.find('\n'), out.find("\r\n") + 1);
  EXPECT_TRUE(SameModes(tav.Modes(), tav.modesBefore()));
}

// The help page on a dumb terminal, on a monochrome one (yellow in bold, white plain) and without
// colour.
TEST(TerminalSessionTest, DumbMonochromeAndNoColour) {
  {
    TavSession tav({"/?"}, {{"TERM", "dumb"}, {"LANG", "C.UTF-8"}});
    tav.Finish();
    EXPECT_EQ(tav.output().find('\x1b'), std::string::npos) << tav.output();
    EXPECT_NE(tav.output().find("\r\nShows all files"), std::string::npos) << tav.output();
  }
  {
    TavSession tav({"/?"}, {{"TERM", "vt100-mono"}, {"LANG", "C.UTF-8"}});
    tav.Finish();
    EXPECT_FALSE(std::regex_search(tav.output(), std::regex("\x1b\\[[0-9;]*[39][0-7]m")))
        << tav.output();
    EXPECT_NE(tav.output().find("\x1b[1mTAV [d:]"), std::string::npos) << tav.output();
    EXPECT_NE(tav.output().find("\r\n\x1b[22mShows all files"), std::string::npos) << tav.output();
  }
  {
    TavSession tav({"/?"}, {{"TERM", "xterm"}, {"LANG", "C.UTF-8"}, {"NO_COLOR", "1"}});
    tav.Finish();
    EXPECT_FALSE(HasSgr(tav.output())) << tav.output();
    EXPECT_NE(tav.output().find("\r\nShows all files"), std::string::npos) << tav.output();
  }
}

TEST(TerminalSessionTest, CodePageAsUtf8OrAscii) {
  Tree tree(3);
  {
    TavSession tav({"/2"}, tree.Env(), tree.path());  // columns parted by B3h
    tav.Finish();
    EXPECT_NE(tav.output().find("│"), std::string::npos) << tav.output();
    EXPECT_EQ(tav.output().find('\xB3'), std::string::npos);
  }
  {
    TavSession tav({"/2"}, tree.Env({{"LANG", "C"}}), tree.path());
    tav.Finish();
    EXPECT_NE(tav.output().find("F10000"), std::string::npos) << tav.output();
    for (char c : tav.output()) ASSERT_LT(static_cast<unsigned char>(c), 0x80) << tav.output();
  }
}

// Every escape on the screen is one of tav's own colour or cursor codes, and no other byte
// below 20h but the line ends and the bell is there.
void ExpectNoRawControls(const std::string& out) {
  const std::string withoutOwnCodes =
      std::regex_replace(out, std::regex("\x1b\\[[0-9;]*[mGHK]|\x1b[78]|\r\n|\a"), std::string());
  for (char c : withoutOwnCodes) {
    ASSERT_FALSE(static_cast<unsigned char>(c) < 0x20 || c == 0x7F)
        << static_cast<int>(c) << " in " << testing::PrintToString(out);
  }
  EXPECT_EQ(out.find("\x1b[2J"), std::string::npos);
  EXPECT_EQ(out.find("\x1b]"), std::string::npos);
}

// Host names with control characters, escape sequences and invalid UTF-8 are shown, never
// obeyed.
TEST(TerminalSessionTest, HostileHostNamesNeverReachTheTerminalRaw) {
  Tree tree(0, {"\x1b[2J\x1b]0;owned\a.TXT", "new\nline", "del\x7f", "bad\xff\xfe.txt",
                std::string(200, 'L')});
  TavSession tav({"+H", "+S"}, tree.Env(), tree.path());
  const int status = tav.Finish();
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_NE(tav.output().find("5  Files"), std::string::npos) << tav.output();
  ExpectNoRawControls(tav.output());
}

// A disk image holds whatever bytes its directory entries were given: here a label and a name
// made of control codes, which the image drive delivers as they are.
TEST(TerminalSessionTest, HostileImageNamesNeverReachTheTerminalRaw) {
  test::FatImageFile image("floppy12");
  const uint64_t root = 19 * 512;  // boot sector and two FATs of nine sectors
  image.Patch(root, {0x1B, ']', '0', ';', 'x', 0x07, 0x1B, '[', '2', 'J', 0x0A});
  image.Patch(root + 32, {0x1B, '[', '2', 'J', 0x07, 0x0D, 0x7F, 0x9B, 0x1B, '[', 'm'});
  for (const bool utf8 : {true, false}) {
    TavSession tav(
        {"+H", "+S", "/2"},
        {{"TAVDRIVE_C", image.path()}, {"TERM", "xterm"}, {"LANG", utf8 ? "C.UTF-8" : "C"}});
    const int status = tav.Finish();
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_NE(tav.output().find("Files"), std::string::npos) << tav.output();
    ExpectNoRawControls(tav.output());
    if (utf8) {
      EXPECT_NE(tav.output().find("←[2J"), std::string::npos) << tav.output();
    }
  }
}

// Runs tav with "/P" on a tree of several pages and stops at the first prompt.
class PauseSession {
 public:
  static constexpr std::string_view kPrompt = "Hit any key to continue";

  explicit PauseSession(std::map<std::string, std::string> more = {})
      : tree_(80), tav_({"/P"}, tree_.Env(std::move(more)), tree_.path()) {}
  TavSession& tav() { return tav_; }
  bool AtPrompt() { return tav_.ReadUntil(kPrompt); }
  // Answers this prompt and every later one with a key, until the listing has ended.
  void AnswerEveryPrompt() {
    size_t from = 0;
    do {
      from = tav_.output().size();  // the next prompt can only follow the key
      tav_.Type("x");
    } while (tav_.ReadUntil(kPrompt, from));
  }

 private:
  Tree tree_;
  TavSession tav_;
};

TEST(TerminalSessionTest, PromptOnTheBottomRowThenTheListingGoesOn) {
  PauseSession session;
  TavSession& tav = session.tav();
  ASSERT_TRUE(session.AtPrompt()) << tav.output();
  const termios during = tav.Modes();
  EXPECT_FALSE(during.c_lflag & ICANON);
  EXPECT_FALSE(during.c_lflag & ECHO);
  session.AnswerEveryPrompt();
  const int status = tav.Finish();
  ASSERT_TRUE(WIFEXITED(status)) << status;
  EXPECT_EQ(WEXITSTATUS(status), 0);
  const std::string& out = tav.output();
  const std::string prompt = "\r\n" + kEsc + "7" + kEsc + "[999;30H" + kEsc +
                             "[5;97mHit any key to continue" + kEsc + "[999;30H" +
                             std::string(23, ' ') + kEsc + "8";
  EXPECT_NE(out.find(prompt), std::string::npos) << testing::PrintToString(out);
  EXPECT_EQ(out.find("\r\n\r\n" + kEsc + "7"), std::string::npos) << "no empty line before it";
  // After the prompt the next entry is written on the clean line.
  EXPECT_NE(out.find(kEsc + "8" + kEsc + "["), std::string::npos) << testing::PrintToString(out);
  EXPECT_TRUE(SameModes(tav.Modes(), tav.modesBefore()));
}

struct SignalCase {
  int signal;
  bool exits130;  // Ctrl-C ends the listing; the others end the process by their signal
};

// Every catchable signal whose default action ends the process.
const std::vector<SignalCase> kSignals = {
    {SIGINT, true},     {SIGTERM, false},  {SIGHUP, false},  {SIGQUIT, false},   {SIGUSR1, false},
    {SIGUSR2, false},   {SIGALRM, false},  {SIGPROF, false}, {SIGVTALRM, false}, {SIGXCPU, false},
    {SIGXFSZ, false},   {SIGPOLL, false},  {SIGPWR, false},  {SIGSYS, false},    {SIGTRAP, false},
    {SIGABRT, false},   {SIGBUS, false},   {SIGFPE, false},  {SIGILL, false},    {SIGSEGV, false},
    {SIGSTKFLT, false}, {SIGRTMIN, false}, {SIGRTMAX, false}};

// The signals sent here are not faults: no core is wanted, and a sanitizer's own handlers of the
// crash signals must leave them to the program.
const std::map<std::string, std::string> kSignalsToTheProgram = {
    {"ASAN_OPTIONS",
     "handle_segv=0:handle_sigbus=0:handle_sigfpe=0:handle_sigill=0:handle_abort=0"}};

void NoCoreFiles() {
  const rlimit none{0, 0};
  ::setrlimit(RLIMIT_CORE, &none);
}

void ExpectEnding(TavSession& tav, const SignalCase& c) {
  const int status = tav.Finish();
  if (c.exits130) {
    ASSERT_TRUE(WIFEXITED(status)) << status;
    EXPECT_EQ(WEXITSTATUS(status), 130);
  } else {
    ASSERT_TRUE(WIFSIGNALED(status)) << status;
    EXPECT_EQ(WTERMSIG(status), c.signal);
  }
  EXPECT_TRUE(SameModes(tav.Modes(), tav.modesBefore())) << c.signal;
}

TEST(TerminalSessionTest, SignalsWhilePausingRestoreTheModes) {
  NoCoreFiles();
  for (const SignalCase& c : kSignals) {
    PauseSession session(kSignalsToTheProgram);
    TavSession& tav = session.tav();
    ASSERT_TRUE(session.AtPrompt()) << tav.output();
    ASSERT_FALSE(tav.Modes().c_lflag & ICANON);
    tav.Signal(c.signal);
    ExpectEnding(tav, c);
  }
}

TEST(TerminalSessionTest, CtrlCTypedAtThePromptEndsTheListing) {
  PauseSession session;
  TavSession& tav = session.tav();
  ASSERT_TRUE(session.AtPrompt()) << tav.output();
  tav.Type("\x03");  // the terminal turns it into SIGINT for the foreground
  ExpectEnding(tav, {SIGINT, true});
}

// Polls the terminal's modes until tav has set its own again after being continued.
bool ModesSetAgain(TavSession& tav) {
  for (int tries = 0; tries < 2000; ++tries) {
    if (!(tav.Modes().c_lflag & ICANON)) return true;
    usleep(5000);
  }
  return false;
}

TEST(TerminalSessionTest, StoppedWithTheModesRestoredAndSetAgainOnContinue) {
  PauseSession session;
  TavSession& tav = session.tav();
  ASSERT_TRUE(session.AtPrompt()) << tav.output();
  tav.Signal(SIGTSTP);
  ASSERT_TRUE(tav.WaitStopped());
  EXPECT_TRUE(SameModes(tav.Modes(), tav.modesBefore()));
  tav.Continue();
  ASSERT_TRUE(ModesSetAgain(tav));
  EXPECT_FALSE(tav.Modes().c_lflag & ECHO);
  session.AnswerEveryPrompt();
  const int status = tav.Finish();
  ASSERT_TRUE(WIFEXITED(status)) << status;
  EXPECT_EQ(WEXITSTATUS(status), 0);
  EXPECT_TRUE(SameModes(tav.Modes(), tav.modesBefore()));
}

// Modes the user set while tav was stopped ("stty" at the shell) are the ones it leaves.
TEST(TerminalSessionTest, ModesChangedWhileStoppedAreKept) {
  PauseSession session;
  TavSession& tav = session.tav();
  ASSERT_TRUE(session.AtPrompt()) << tav.output();
  tav.Signal(SIGTSTP);
  ASSERT_TRUE(tav.WaitStopped());
  termios changed = tav.Modes();
  changed.c_iflag ^= IXANY;
  changed.c_cc[VERASE] = 8;
  tav.SetModes(changed);
  tav.Continue();
  ASSERT_TRUE(ModesSetAgain(tav));
  session.AnswerEveryPrompt();
  const int status = tav.Finish();
  ASSERT_TRUE(WIFEXITED(status)) << status;
  EXPECT_EQ(WEXITSTATUS(status), 0);
  EXPECT_TRUE(SameModes(tav.Modes(), changed));
  EXPECT_FALSE(SameModes(tav.Modes(), tav.modesBefore()));
}

TEST(TerminalSessionTest, EscAtThePromptEndsTheListing) {
  PauseSession session;
  TavSession& tav = session.tav();
  ASSERT_TRUE(session.AtPrompt()) << tav.output();
  tav.Type("\x1b");
  ExpectEnding(tav, {SIGINT, true});
  EXPECT_EQ(tav.output().find("disk bytes"), std::string::npos) << "no summary after a break";
  const std::string end = kEsc + "[2K" + kEsc + "8" + kEsc + "[0m";  // the prompt taken away
  EXPECT_EQ(tav.output().substr(tav.output().size() - end.size()), end);
}

// While the listing is written: tav is held in a write to the terminal, which the test does not
// read until the signal is sent.
TEST(TerminalSessionTest, SignalsWhileListingRestoreTheModes) {
  NoCoreFiles();
  Tree tree(6000);
  for (const SignalCase& c : kSignals) {
    TavSession tav({}, tree.Env(kSignalsToTheProgram), tree.path());
    ASSERT_TRUE(tav.ReadSomething());
    ASSERT_FALSE(tav.Modes().c_lflag & ICANON);
    tav.Signal(c.signal);
    ExpectEnding(tav, c);
    EXPECT_EQ(tav.output().find("F15999"), std::string::npos) << "the listing was cut short";
  }
}

}  // namespace
}  // namespace tav
