// During a walk a host directory's entries are described only as far as the walk can list or
// enter them: the pattern is matched against the 8.3 names, which the host names alone give.
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "dos/types.h"
#include "drives/host/drive.h"
#include "support/case_name.h"
#include "support/posix/host_tree.h"

namespace tav {
namespace {

using test::FindEntry;
using test::List;

struct NeedsCase {
  const char* name;
  WalkPlan plan;
  std::vector<std::string> described;  // the files among SUB's entries
};
void PrintTo(const NeedsCase& c, std::ostream* os) {
  *os << c.plan.pattern << (c.plan.directoriesOnly ? " directories only" : "");
}

class HostDriveWalkNeedsTest : public ::testing::TestWithParam<NeedsCase> {
 protected:
  void SetUp() override {
    tree_.Dir("sub");
    tree_.File("sub/a.txt", 1);
    tree_.File("sub/b.dat", 2);
    tree_.File("sub/long name one.txt", 3);  // LONGNA~1.TXT
    tree_.File("sub/long name two.txt", 4);  // LONGNA~2.TXT
    tree_.Dir("sub/inner");
    tree_.Link("inner", "sub/to-inner");
  }

  test::HostTree tree_;
};

const std::vector<std::string> kFiles = {"A.TXT", "B.DAT", "LONGNA~1.TXT", "LONGNA~2.TXT"};

// Directories and links are always described: the walk may enter them. A file the walk cannot
// list shows nothing but its name.
TEST_P(HostDriveWalkNeedsTest, OnlyWhatTheWalkListsOrEntersIsDescribed) {
  auto drive = OpenHostDrive(tree_.root());
  List(*drive, {});
  drive->AnnounceWalk({{}, GetParam().plan});
  const auto listing = List(*drive, {"SUB"});
  for (const std::string& name : kFiles) {
    const DirEntry* entry = FindEntry(*listing, name);
    ASSERT_NE(entry, nullptr) << name;
    const bool wanted = std::ranges::count(GetParam().described, name) != 0;
    EXPECT_EQ(entry->attributes != 0 && entry->size != 0, wanted) << name;
  }
  EXPECT_EQ(FindEntry(*listing, "INNER")->attributes, attr::kDirectory);
  EXPECT_EQ(FindEntry(*listing, "TO-INNER")->attributes, attr::kSystem);
  EXPECT_EQ(List(*drive, {"SUB"}), listing);  // read once during the walk

  // Once the walk is over, the directory is read again for what else asks.
  drive->EndWalk();
  const auto after = List(*drive, {"SUB"});
  EXPECT_EQ(FindEntry(*after, "B.DAT")->size, 2u);
  EXPECT_EQ(FindEntry(*after, "LONGNA~1.TXT")->size, 3u);
}

INSTANTIATE_TEST_SUITE_P(
    Plans, HostDriveWalkNeedsTest,
    ::testing::Values(NeedsCase{"Everything", {{}, "*.*", false}, kFiles},
                      NeedsCase{"ByExtension", {{}, "*.DAT", false}, {"B.DAT"}},
                      NeedsCase{"ByAlias", {{}, "LONGNA~2.*", false}, {"LONGNA~2.TXT"}},
                      NeedsCase{"NoName", {{}, "NONE.*", false}, {}},
                      NeedsCase{"DirectoriesOnly", {{}, "*.*", true}, {}}),
    test::CaseName());

}  // namespace
}  // namespace tav
