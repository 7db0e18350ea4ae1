// "/P" in every form of the listing, on terminals of several sizes: the binary runs on a
// pseudo-terminal over a host tree, and a model of the terminal's screen shows at every prompt
// that the page written since the prompt before stands whole above the prompt on the bottom row.
#include <gtest/gtest.h>

#include <cstdio>
#include <ostream>
#include <string>
#include <vector>

#include "support/case_name.h"
#include "support/page_watch.h"
#include "support/posix/host_tree.h"
#include "support/posix/tav_session.h"

namespace tav::test {
namespace {

constexpr char kPrompt[] = "Hit any key to continue";
// The most rows of a window that one item of these trees takes: a tree line of a deep path on
// 60 columns, its drive on a row of its own.
constexpr int kTallestItem = 4;

std::string Numbered(const char* format, int n) {
  char name[64];
  std::snprintf(name, sizeof name, format, n);
  return name;
}

enum class Tree {
  kEmptySubdirectories,    // EMPTY\D01 to D60, each holding nothing
  kDeep,                   // DEEP\LEVEL1\...\LEVEL16, each with F.TXT; headings of three rows
  kDirectories,            // thirty directories at the root beside the deep tree
  kMany,                   // MANY\F001.TXT to F200.TXT
  kWide,                   // WIDE\BIG01.IMG to BIG40.IMG, sparse, a gigabyte and more each
  kFilesInSubdirectories,  // SUBS\S01 to S30, each with three files
};

void AddDeep(const HostTree& tree) {
  std::string path = "DEEP";
  tree.Dir(path);
  for (int level = 1; level <= 16; ++level) {
    path += "/LEVEL" + std::to_string(level);
    tree.Dir(path);
    tree.File(path + "/F.TXT", 1);
  }
}

void Build(const HostTree& tree, Tree kind) {
  switch (kind) {
    case Tree::kEmptySubdirectories:
      tree.Dir("EMPTY");
      for (int i = 1; i <= 60; ++i) tree.Dir(Numbered("EMPTY/D%02d", i));
      return;
    case Tree::kDeep:
      AddDeep(tree);
      return;
    case Tree::kDirectories:
      AddDeep(tree);
      for (int i = 1; i <= 30; ++i) tree.Dir(Numbered("D%02d", i));
      return;
    case Tree::kMany:
      tree.Dir("MANY");
      for (int i = 1; i <= 200; ++i) tree.File(Numbered("MANY/F%03d.TXT", i), 1);
      return;
    case Tree::kWide:
      tree.Dir("WIDE");
      for (int i = 1; i <= 40; ++i) {
        tree.File(Numbered("WIDE/BIG%02d.IMG", i), 1'073'741'824 + off_t{i} * 1'000);
      }
      return;
    case Tree::kFilesInSubdirectories:
      tree.Dir("SUBS");
      for (int i = 1; i <= 30; ++i) {
        const std::string dir = Numbered("SUBS/S%02d", i);
        tree.Dir(dir);
        for (const char* file : {"/A.TXT", "/B.TXT", "/C.TXT"}) tree.File(dir + file, 1);
      }
      return;
  }
}

struct Form {
  const char* name;
  Tree tree;
  std::vector<std::string> args;
  // Every page but the last fills the window but for the rows of the item that did not fit; under
  // "-L" the counted entries end the pages.
  bool fillsPages;
};

struct PageFormCase {
  std::string name;
  Form form;
  TerminalSize window;
};

void PrintTo(const PageFormCase& c, std::ostream* os) {
  *os << c.form.name << " on " << c.window.columns << " x " << c.window.rows;
}

std::vector<PageFormCase> Cases() {
  const std::vector<Form> forms = {
      {"EmptySubdirectories", Tree::kEmptySubdirectories, {"C:\\EMPTY", "/P", "/E"}, true},
      {"DeepTree", Tree::kDeep, {"C:\\DEEP", "/P", "/E"}, true},
      {"DirectoryTree", Tree::kDirectories, {"C:\\", "/P", "/DT"}, true},
      {"TwoColumns", Tree::kMany, {"C:\\MANY", "/P", "/2"}, true},
      {"FourColumns", Tree::kMany, {"C:\\MANY", "/P", "/4"}, true},
      {"SpaceUsedOfGigabyteFiles", Tree::kWide, {"C:\\WIDE", "/P", "/Z"}, true},
      {"DecimalDumpOfTenDigitSizes", Tree::kWide, {"C:\\WIDE", "/P", "/ND"}, true},
      {"DecimalDumpInTwoColumns", Tree::kWide, {"C:\\WIDE", "/P", "/ND", "/2"}, true},
      {"CountedEntriesOnly", Tree::kFilesInSubdirectories, {"C:\\SUBS", "/P", "-L", "/E"}, false},
  };
  const struct {
    const char* name;
    TerminalSize size;
  } windows[] = {{"80x25", {25, 80}}, {"60x20", {20, 60}}, {"120x40", {40, 120}}};
  std::vector<PageFormCase> cases;
  for (const Form& form : forms) {
    for (const auto& window : windows) {
      cases.push_back({std::string(form.name) + "On" + window.name, form, window.size});
    }
  }
  return cases;
}

class PageFormsPtyTest : public testing::TestWithParam<PageFormCase> {};

TEST_P(PageFormsPtyTest, EveryPageStandsWholeAboveThePrompt) {
  const PageFormCase& c = GetParam();
  HostTree tree;
  Build(tree, c.form.tree);
  TavSession tav(c.form.args, {{"TAVDRIVE_C", tree.root()}, {"TERM", "xterm"}, {"LANG", "C.UTF-8"}},
                 tree.root(), c.window);
  ASSERT_TRUE(tav.started());
  PageWatch watch(c.window.rows, c.window.columns);
  size_t searchFrom = 0;
  int pauses = 0;
  while (tav.ReadUntil(kPrompt, searchFrom)) {
    searchFrom = tav.output().find(kPrompt, searchFrom) + 1;
    ++pauses;
    const PageWatch::Page page = watch.AtPrompt(tav.output());
    EXPECT_TRUE(page.whole) << "page " << pauses << " of " << page.rows << " rows";
    EXPECT_TRUE(page.promptAtBottom) << "page " << pauses;
    if (c.form.fillsPages) {
      EXPECT_GT(page.rows, c.window.rows - 1 - kTallestItem) << "page " << pauses;
    }
    tav.Type("x");
  }
  const int status = tav.Finish();
  ASSERT_TRUE(WIFEXITED(status)) << status;
  EXPECT_EQ(WEXITSTATUS(status), 0);
  EXPECT_GE(pauses, 1);
  watch.Feed(tav.output());
  EXPECT_TRUE(watch.screen().unknown().empty()) << watch.screen().unknown().front();
  EXPECT_NE(tav.output().find("bytes free"), std::string::npos) << "the summary";
}

INSTANTIATE_TEST_SUITE_P(Forms, PageFormsPtyTest, testing::ValuesIn(Cases()), CaseName());

}  // namespace
}  // namespace tav::test
