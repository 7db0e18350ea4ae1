// The built tav on the terminals users have: dumb and monochrome ones, and the end of a run on any
// of them; and the terminal rendering forced into a pipe.
#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <regex>
#include <string>
#include <vector>

#include "support/posix/host_tree.h"
#include "support/posix/tav_process.h"
#include "support/posix/tav_session.h"
#include "support/terminal_screen.h"

namespace tav::test {
namespace {

constexpr char kPrompt[] = "Hit any key to continue";

bool EndsWith(const std::string& text, const std::string& end) {
  return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// The free space of the host's file system, which other processes change, as "#".
std::string WithoutFreeSpace(const std::string& out) {
  return std::regex_replace(out, std::regex("[0-9,]+ bytes free"), "# bytes free");
}

class TerminalKindsTest : public testing::Test {
 protected:
  void SetUp() override {
    tree_.Dir("MANY");
    for (int i = 1; i <= 50; ++i) {
      char name[32];
      std::snprintf(name, sizeof name, "MANY/F%02d.TXT", i);
      tree_.File(name, 1);
    }
  }
  std::map<std::string, std::string> Env(std::map<std::string, std::string> more) const {
    more.emplace("TAVDRIVE_C", tree_.root());
    more.emplace("LANG", "C.UTF-8");
    return more;
  }
  // Answers every prompt with a key until the listing has ended; gives the number of prompts.
  static int AnswerEveryPrompt(TavSession& tav) {
    int prompts = 0;
    for (size_t from = 0; tav.ReadUntil(kPrompt, from); ++prompts) {
      from = tav.output().find(kPrompt, from) + 1;
      tav.Type("x");
    }
    return prompts;
  }

  HostTree tree_;
};

// Text, line ends and the bell only: the prompt is a line of its own at its column, the listing
// goes on below it, and every page with its prompt fits the 25 rows.
TEST_F(TerminalKindsTest, DumbTerminalGetsNoEscapeAtAll) {
  const std::vector<std::map<std::string, std::string>> terms = {
      {{"TERM", "dumb"}}, {{"TERM", ""}}, {}};
  for (const auto& term : terms) {
    const std::string name = term.empty() ? "unset" : "\"" + term.at("TERM") + "\"";
    TavSession tav({"C:\\MANY", "/P"}, Env(term), tree_.root());
    ASSERT_TRUE(tav.started());
    EXPECT_EQ(AnswerEveryPrompt(tav), 2) << name;
    const int status = tav.Finish();
    ASSERT_TRUE(WIFEXITED(status)) << name;
    EXPECT_EQ(WEXITSTATUS(status), 0) << name;
    const std::string& out = tav.output();
    EXPECT_EQ(out.find('\x1b'), std::string::npos) << name << testing::PrintToString(out);
    const std::string promptLine = "\r\n" + std::string(29, ' ') + kPrompt + "\r\n";
    EXPECT_NE(out.find("ARC" + promptLine + "F21      TXT"), std::string::npos) << name << out;
    EXPECT_NE(out.find("ARC" + promptLine + "F45      TXT"), std::string::npos) << name << out;
    TerminalScreen screen(25, 80);
    screen.Feed(out.substr(0, out.find(kPrompt) + sizeof kPrompt - 1));
    EXPECT_TRUE(screen.scrolledAway().empty()) << name;
    EXPECT_EQ(screen.Row(25), std::string(29, ' ') + kPrompt) << name;
    screen.Feed(out.substr(out.find(kPrompt) + sizeof kPrompt - 1));
    EXPECT_TRUE(screen.unknown().empty()) << name;
    EXPECT_EQ(screen.cursorColumn(), 1) << name;
  }
}

// Every rendition code a monochrome terminal gets is bold, blink, their ends or the reset.
std::vector<std::string> RenditionParameters(const std::string& out) {
  std::vector<std::string> parameters;
  const std::regex code("\x1b\\[([0-9;]*)m");
  for (auto it = std::sregex_iterator(out.begin(), out.end(), code); it != std::sregex_iterator();
       ++it) {
    std::string list = (*it)[1];
    for (size_t from = 0; from <= list.size();) {
      const size_t end = std::min(list.find(';', from), list.size());
      parameters.push_back(list.substr(from, end - from));
      from = end + 1;
    }
  }
  return parameters;
}

TEST_F(TerminalKindsTest, MonochromeTerminalGetsBoldAndBlinkForColours) {
  TavSession tav({"C:\\MANY", "/P"}, Env({{"TERM", "xterm-mono"}}), tree_.root());
  ASSERT_TRUE(tav.ReadUntil(kPrompt));
  const std::string& atPrompt = tav.output();
  // The bright white volume line in bold; the blinking bright white prompt bold and blinking.
  EXPECT_EQ(atPrompt.rfind("\x1b[1m" + std::string(26, ' ') + "Drive C: has no volume name", 0), 0u)
      << atPrompt;
  EXPECT_NE(atPrompt.find("\x1b[999;30H\x1b[1;5mHit any key"), std::string::npos) << atPrompt;
  AnswerEveryPrompt(tav);
  tav.Finish();
  const std::vector<std::string> parameters = RenditionParameters(tav.output());
  ASSERT_FALSE(parameters.empty());
  for (const std::string& parameter : parameters) {
    EXPECT_TRUE(parameter == "0" || parameter == "1" || parameter == "22" || parameter == "5" ||
                parameter == "25")
        << parameter;
  }
}

// The shell's prompt comes on a fresh line however the run ends.
TEST_F(TerminalKindsTest, TheRunEndsOnAFreshLine) {
  {
    TavSession tav({"C:\\MANY", "/L"}, Env({{"TERM", "xterm"}}), tree_.root());
    const int status = tav.Finish();
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    const std::string& out = tav.output();
    EXPECT_TRUE(EndsWith(out, "ARC\r\n\x1b[0m")) << testing::PrintToString(out);
    TerminalScreen screen(25, 80);
    screen.Feed(out);
    EXPECT_EQ(screen.cursorColumn(), 1);
    EXPECT_EQ(screen.Row(screen.cursorRow() - 1).substr(0, 12), "F50      TXT");
  }
  // Enough entries that the listing is held in a write to the terminal until the key is read.
  for (int i = 1; i <= 8000; ++i) tree_.File("MANY/G" + std::to_string(10000 + i), 0);
  for (const char* switches : {"/2", "/L"}) {
    TavSession tav({"C:\\MANY", switches}, Env({{"TERM", "xterm"}}), tree_.root());
    ASSERT_TRUE(tav.ReadUntil("G1"));
    tav.Type("\x1b");
    const int status = tav.Finish();
    ASSERT_TRUE(WIFEXITED(status)) << switches;
    EXPECT_EQ(WEXITSTATUS(status), 130) << switches;
    const std::string& out = tav.output();
    EXPECT_EQ(out.find("Files"), std::string::npos) << switches << ": the listing was broken";
    EXPECT_TRUE(EndsWith(out, "\r\n\x1b[0m")) << switches << testing::PrintToString(out);
    TerminalScreen screen(25, 80);
    screen.Feed(out);
    EXPECT_EQ(screen.cursorColumn(), 1) << switches;
  }
}

bool HasEscape(const std::string& text) {
  return text.find('\x1b') != std::string::npos;
}

struct ForcedCase {
  const char* what;
  std::map<std::string, std::string> env;
  bool terminalRendering;
};

// CLICOLOR_FORCE and FORCE_COLOR give a pipe the terminal's glyphs and colours, but no pause; the
// stream is unchanged when they are not set or set to "0".
TEST_F(TerminalKindsTest, ForcedColourIntoAPipe) {
  ProcessRun plain{{"C:\\MANY", "/P", "/2"}, Env({{"TERM", "xterm"}}), tree_.root()};
  const ProcessResult stream = RunTavBinary(plain);
  ASSERT_EQ(stream.status, 0);
  ASSERT_NE(stream.out.find('\xB3'), std::string::npos);
  const std::vector<ForcedCase> cases = {
      {"CLICOLOR_FORCE=1", {{"CLICOLOR_FORCE", "1"}}, true},
      {"FORCE_COLOR=1", {{"FORCE_COLOR", "1"}}, true},
      {"FORCE_COLOR set empty", {{"FORCE_COLOR", ""}}, true},
      {"FORCE_COLOR=0", {{"FORCE_COLOR", "0"}}, false},
      {"CLICOLOR_FORCE=0", {{"CLICOLOR_FORCE", "0"}}, false},
  };
  for (const ForcedCase& c : cases) {
    ProcessRun run = plain;
    run.environment.insert(c.env.begin(), c.env.end());
    const ProcessResult result = RunTavBinary(run);
    EXPECT_EQ(result.status, 0) << c.what;
    if (!c.terminalRendering) {
      EXPECT_EQ(WithoutFreeSpace(result.out), WithoutFreeSpace(stream.out)) << c.what;
      continue;
    }
    EXPECT_NE(result.out.find("\x1b[93mF01      TXT"), std::string::npos) << c.what << result.out;
    EXPECT_NE(result.out.find("│"), std::string::npos) << c.what;
    EXPECT_EQ(result.out.find('\xB3'), std::string::npos) << c.what;
    EXPECT_EQ(result.out.find(kPrompt), std::string::npos) << c.what << ": no pause";
    EXPECT_EQ(result.out.find("\x1b"
                              "7"),
              std::string::npos)
        << c.what;
    EXPECT_TRUE(EndsWith(result.out, "\r\n\x1b[0m")) << c.what;
  }
  // "/B" writes the bare full names, as into any file.
  ProcessRun bare{
      {"C:\\MANY", "/B"}, Env({{"TERM", "xterm"}, {"CLICOLOR_FORCE", "1"}}), tree_.root()};
  const ProcessResult names = RunTavBinary(bare);
  EXPECT_EQ(names.out.rfind("\x1b[37mC:\\MANY\\\x1b[93mF01.TXT\r\n", 0), 0u) << names.out;
  EXPECT_EQ(names.out.find("Directory of"), std::string::npos);
}

TEST_F(TerminalKindsTest, NoColorWinsOverForcedColour) {
  for (const char* force : {"CLICOLOR_FORCE", "FORCE_COLOR"}) {
    ProcessRun run{{"C:\\MANY", "/2"},
                   Env({{"TERM", "xterm"}, {force, "1"}, {"NO_COLOR", "1"}}),
                   tree_.root()};
    const ProcessResult result = RunTavBinary(run);
    EXPECT_EQ(result.status, 0) << force;
    EXPECT_FALSE(HasEscape(result.out)) << force << testing::PrintToString(result.out);
    EXPECT_NE(result.out.find("│"), std::string::npos) << force << ": still the terminal's glyphs";
  }
}

// A line as a pager shows it that resets the colour at every line's start, as less -R does: its
// text without the escapes, and the foreground code in force at its first glyph that is not a
// blank ("" for the terminal's own colour).
struct PagerLine {
  std::string text;
  std::string color;
};

std::vector<PagerLine> AsAPagerShowsIt(const std::string& bytes) {
  std::vector<PagerLine> lines(1);
  std::string color;
  for (size_t at = 0; at < bytes.size(); ++at) {
    const char c = bytes[at];
    if (c == '\n') {
      lines.emplace_back();
      color.clear();
    } else if (c == '\x1b' && at + 1 < bytes.size() && bytes[at + 1] == '[') {
      const size_t end = bytes.find('m', at);
      const std::string codes = bytes.substr(at + 2, end - at - 2);
      const std::string last =
          codes.substr(codes.rfind(';') == std::string::npos ? 0 : codes.rfind(';') + 1);
      color = last == "0" ? "" : last;
      at = end;
    } else if (c != '\r') {
      PagerLine& line = lines.back();
      if (c != ' ' && line.text.find_first_not_of(' ') == std::string::npos) line.color = color;
      line.text += c;
    }
  }
  return lines;
}

// CLICOLOR_FORCE=1 tav | less -R: every line that shows something sets its colour at its start,
// so the second of two directory lines in a row is as bright as the first.
TEST(ForcedColourPagerTest, EveryLineKeepsItsColour) {
  HostTree tree;
  tree.File("A.TXT", 1);
  tree.Dir("DOCS");
  tree.Dir("SRC");
  const ProcessRun run{{"C:\\"},
                       {{"TAVDRIVE_C", tree.root()},
                        {"LANG", "C.UTF-8"},
                        {"TERM", "xterm"},
                        {"CLICOLOR_FORCE", "1"}},
                       tree.root()};
  const ProcessResult result = RunTavBinary(run);
  ASSERT_EQ(result.status, 0);
  std::map<std::string, std::string> colorOfLine;
  for (const PagerLine& line : AsAPagerShowsIt(result.out)) {
    const size_t first = line.text.find_first_not_of(' ');
    if (first == std::string::npos) continue;
    EXPECT_NE(line.color, "") << line.text;
    colorOfLine[line.text.substr(first, 5)] = line.color;
  }
  EXPECT_EQ(colorOfLine["Drive"], "97");
  EXPECT_EQ(colorOfLine["Direc"], "95");
  EXPECT_EQ(colorOfLine["A    "], "93");
  EXPECT_EQ(colorOfLine["DOCS "], "97");
  EXPECT_EQ(colorOfLine["SRC  "], "97");
}

}  // namespace
}  // namespace tav::test
