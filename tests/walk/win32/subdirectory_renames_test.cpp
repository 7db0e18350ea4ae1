// A walk over a Windows directory whose directories are renamed between the walk's steps: the
// drive tells directories by identity, so that a directory found under another name is gone on
// in where the walk was, one walked already is not walked again under its new name, and one that
// now has a name the walk knew is walked as itself. The file system gives names in its own order
// (Wine's: by name), which the expected lines follow.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "drives/win32/drive.h"
#include "os/win32/system_error_text.h"
#include "support/case_name.h"
#include "support/hooked_drive.h"
#include "support/run_tav.h"
#include "support/walk_expect.h"
#include "support/walk_steps.h"
#include "support/win32/win_tree.h"

namespace tav::test {
namespace {

// Renames, from and to.
using RenameCase = WalkChangeCase<std::vector<std::pair<const char*, const char*>>>;

// In a case's errors, the drive's account of A gone, as the tree has it.
constexpr std::string_view kGone = "{gone}";

std::string ErrorsOn(const WinTree& tree, std::string errors) {
  const size_t at = errors.find(kGone);
  if (at == std::string::npos) return errors;
  return errors.replace(at, kGone.size(),
                        " (" + tree.root() + "A\\): " + SystemErrorText(ERROR_FILE_NOT_FOUND));
}

class Win32WalkRenameTest : public ::testing::TestWithParam<RenameCase> {};

TEST_P(Win32WalkRenameTest, TheWalkKnowsEachDirectoryWhateverItIsNamed) {
  WinTree tree;
  for (const char* dir : {"A", "A\\S1", "A\\S2", "A\\S3", "B", "B\\S1"}) tree.Dir(dir);
  // In the past, so that a rename, which sets it to now, is seen as a change whatever the grain
  // of the clock.
  tree.Stamp("", 1994, 3, 7, 14, 5, 8);
  const auto rename = [&tree] {
    for (const auto& [from, to] : GetParam().change) tree.Rename(from, to);
  };
  TestMachine machine;
  machine.SetDrive(
      'C', std::make_unique<HookedDrive>(std::make_unique<Win32Drive>(tree.root()),
                                         OnceBetween(GetParam().after, GetParam().at, rename)));
  machine.Drive('D').SetFigures(kWalkFigures);

  const RunResult result = RunTav(machine, "/DT }D:");

  EXPECT_EQ(result.bytes, TreeOf("C:\\", GetParam().treeLines));
  EXPECT_EQ(result.errors, ErrorsOn(tree, GetParam().errors));
  EXPECT_EQ(result.status, GetParam().errors.empty() ? 0 : 1);
}

INSTANTIATE_TEST_SUITE_P(
    Renames, Win32WalkRenameTest,
    ::testing::Values(
        // The way back up from A\S1 is gone: the rest of A is walked as Z, without its tree line
        // or S1 again.
        RenameCase{"AboveRenamed",
                   "\\A\\S1",
                   "\\A",
                   {{"A", "Z"}},
                   {"C:\\A", "C:\\A\\S1", "C:\\B", "C:\\B\\S1", "C:\\Z\\S2", "C:\\Z\\S3"},
                   "tav: cannot go on in C:\\A{gone}\n"},
        // A renamed after the walk was through it is not walked again under its new name.
        RenameCase{"WalkedRenamed",
                   "\\A",
                   "\\B",
                   {{"A", "Z"}},
                   {"C:\\A", "C:\\A\\S1", "C:\\A\\S2", "C:\\A\\S3", "C:\\B", "C:\\B\\S1"},
                   ""},
        // B takes A's name: the way back up leads into B, which is walked in full as A, and the
        // rest of A as X.
        RenameCase{"NameTakenByAnother",
                   "\\A\\S1",
                   "\\A",
                   {{"A", "X"}, {"B", "A"}},
                   {"C:\\A", "C:\\A\\S1", "C:\\A", "C:\\A\\S1", "C:\\X\\S2", "C:\\X\\S3"},
                   "tav: cannot go on in C:\\A: another directory has that name now\n"},
        // S2 cannot be entered as A is renamed at that moment: it is not told as left out, but
        // entered where A is found.
        RenameCase{"ParentRenamedAtEntry",
                   "\\A\\S1",
                   "\\A\\S2",
                   {{"A", "Z"}},
                   {"C:\\A", "C:\\A\\S1", "C:\\B", "C:\\B\\S1", "C:\\Z\\S2", "C:\\Z\\S3"},
                   "tav: cannot go on in C:\\A{gone}\n"}),
    CaseName());

}  // namespace
}  // namespace tav::test
