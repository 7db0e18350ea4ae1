// The "/P" pages on terminals of several sizes: the binary runs on a pseudo-terminal of that size,
// and a model of the terminal's screen shows what the user sees at every prompt.
#include <gtest/gtest.h>

#include <cstdio>
#include <ostream>
#include <string>

#include "support/case_name.h"
#include "support/posix/host_tree.h"
#include "support/posix/pty_pair.h"
#include "support/posix/tav_session.h"
#include "support/terminal_screen.h"

namespace tav::test {
namespace {

constexpr char kPrompt[] = "Hit any key to continue";
constexpr int kFiles = 100;
constexpr int kEntries = kFiles + 2;  // with "." and ".."
constexpr int kHeadingLines = 2;

// The first twelve columns of the line of entry `n` of C:\MANY: "." and ".." first, then the
// files F001.TXT to F100.TXT.
std::string EntryStart(int n) {
  if (n == 0) return ".           ";
  if (n == 1) return "..          ";
  char name[32];
  std::snprintf(name, sizeof name, "F%03d     TXT", n - 1);
  return name;
}

class ManyFiles {
 public:
  ManyFiles() {
    tree_.Dir("MANY");
    for (int i = 1; i <= kFiles; ++i) {
      char name[32];
      std::snprintf(name, sizeof name, "MANY/F%03d.TXT", i);
      tree_.File(name, 1);
    }
  }
  std::map<std::string, std::string> Env() const {
    return {{"TAVDRIVE_C", tree_.root()}, {"TERM", "xterm"}, {"LANG", "C.UTF-8"}};
  }
  const std::string& root() const { return tree_.root(); }

 private:
  HostTree tree_;
};

struct WindowCase {
  const char* name;
  TerminalSize window;
};

void PrintTo(const WindowCase& c, std::ostream* os) {
  *os << c.window.columns << " x " << c.window.rows;
}

class PageHeightPtyTest : public testing::TestWithParam<WindowCase> {
 protected:
  ManyFiles files_;
};

// At every prompt the window shows the whole page above it: on the first page the volume line and
// the heading, then the entries; on later pages a row of entries for every row but the prompt's.
// Nothing of a page has scrolled away, and the prompt stands in column 30 of the bottom row.
TEST_P(PageHeightPtyTest, EveryPageFillsTheWindowAboveThePrompt) {
  const TerminalSize window = GetParam().window;
  TavSession tav({"C:\\MANY", "/P"}, files_.Env(), files_.root(), window);
  ASSERT_TRUE(tav.started());
  TerminalScreen screen(window.rows, window.columns);
  size_t fed = 0;
  size_t searchFrom = 0;
  int pauses = 0;
  int nextEntry = 0;
  while (tav.ReadUntil(kPrompt, searchFrom)) {
    searchFrom = tav.output().find(kPrompt, searchFrom) + 1;
    ++pauses;
    screen.Feed(std::string_view(tav.output()).substr(fed));
    fed = tav.output().size();
    EXPECT_EQ(screen.Row(window.rows), std::string(29, ' ') + kPrompt) << "page " << pauses;
    int row = 1;
    if (pauses == 1) {
      EXPECT_TRUE(screen.scrolledAway().empty());
      EXPECT_EQ(screen.Row(1), std::string(26, ' ') + "Drive C: has no volume name");
      EXPECT_EQ(screen.Row(2), std::string(30, ' ') + "Directory of C:\\MANY");
      row = kHeadingLines + 1;
    }
    for (; row < window.rows; ++row, ++nextEntry) {
      EXPECT_EQ(screen.Row(row).substr(0, 12), EntryStart(nextEntry))
          << "row " << row << " of page " << pauses;
    }
    tav.Type("x");
  }
  const int status = tav.Finish();
  ASSERT_TRUE(WIFEXITED(status)) << status;
  EXPECT_EQ(WEXITSTATUS(status), 0);
  EXPECT_EQ(pauses, (kHeadingLines + kEntries) / (window.rows - 1));
  screen.Feed(std::string_view(tav.output()).substr(fed));
  EXPECT_TRUE(screen.unknown().empty()) << screen.unknown().front();
  EXPECT_NE(tav.output().find("F100     TXT"), std::string::npos);
  EXPECT_NE(tav.output().find("102  Files"), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(Windows, PageHeightPtyTest,
                         testing::Values(WindowCase{"Window80x25", {25, 80}},
                                         WindowCase{"Window60x20", {20, 60}},
                                         WindowCase{"Window120x40", {40, 120}}),
                         CaseName());

// The entries written between the prompt that begins at `from` and the next one.
std::string PageAfter(const std::string& output, size_t from) {
  const size_t start = output.find(kPrompt, from) + sizeof kPrompt - 1;
  return output.substr(start, output.find(kPrompt, start) - start);
}

// The window resized while the prompt waits: the signal does not end the wait, and the next page
// has the new height.
TEST(PageResizePtyTest, AResizedWindowCountsFromTheNextPage) {
  ManyFiles files;
  TavSession tav({"C:\\MANY", "/P"}, files.Env(), files.root());
  ASSERT_TRUE(tav.ReadUntil(kPrompt));
  tav.Resize({20, 60});
  EXPECT_TRUE(tav.QuietFor(300)) << "still waiting for a key";
  const size_t first = tav.output().find(kPrompt);
  tav.Type("x");
  ASSERT_TRUE(tav.ReadUntil(kPrompt, first + 1));
  const std::string second = PageAfter(tav.output(), first);
  EXPECT_NE(second.find("F021     TXT"), std::string::npos) << second;
  EXPECT_NE(second.find("F039     TXT"), std::string::npos) << "19 entries on 20 rows";
  EXPECT_EQ(second.find("F040     TXT"), std::string::npos);

  const size_t secondPrompt = tav.output().find(kPrompt, first + 1);
  tav.Resize({40, 120});
  EXPECT_TRUE(tav.QuietFor(300)) << "still waiting for a key";
  tav.Type("x");
  ASSERT_TRUE(tav.ReadUntil(kPrompt, secondPrompt + 1));
  const std::string third = PageAfter(tav.output(), secondPrompt);
  EXPECT_NE(third.find("F040     TXT"), std::string::npos) << third;
  EXPECT_NE(third.find("F078     TXT"), std::string::npos) << "39 entries on 40 rows";
  EXPECT_EQ(third.find("F079     TXT"), std::string::npos);

  tav.Type("\x1b");
  const int status = tav.Finish();
  ASSERT_TRUE(WIFEXITED(status)) << status;
  EXPECT_EQ(WEXITSTATUS(status), 130);
  EXPECT_TRUE(SameModes(tav.Modes(), tav.modesBefore()));
}

}  // namespace
}  // namespace tav::test
