// A walk whose tree changes between its steps: a directory above it vanishes, is renamed, or its
// name comes to another directory; a subdirectory fails for a reason of its own or the drive
// fails. The walk goes on from what still stands, lists no directory twice, leaves out none it
// can still reach, tells each loss once and ends with its summary; only the drive's own failure
// stops it.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "dos/failure.h"
#include "support/case_name.h"
#include "support/run_tav.h"
#include "support/walk_expect.h"
#include "support/walk_steps.h"

namespace tav::test {
namespace {

using ChangeCase = WalkChangeCase<std::function<void(MemoryDrive&)>>;

class SubdirectoryChangeTest : public ::testing::TestWithParam<ChangeCase> {};

TEST_P(SubdirectoryChangeTest, TheWalkGoesOnFromWhatStandsAndListsNothingTwice) {
  TestMachine machine;
  MemoryDrive& c = machine.Drive('C');
  c.SetFigures(kWalkFigures);
  for (const char* dir : {"\\A\\S1", "\\A\\S2", "\\A\\S3", "\\B\\S1"}) c.AddDirectory(dir);
  c.OnAccess(OnceBetween(GetParam().after, GetParam().at, [&c] { GetParam().change(c); }));

  const RunResult result = RunTav(machine, "/DT");

  EXPECT_EQ(result.bytes, TreeOf("C:\\", GetParam().treeLines));
  EXPECT_EQ(result.errors, GetParam().errors);
  EXPECT_EQ(result.status, GetParam().errors.empty() ? 0 : 1);
}

const char* const kLostA = "tav: cannot go on in C:\\A: path not found\n";

INSTANTIATE_TEST_SUITE_P(
    Changes, SubdirectoryChangeTest,
    ::testing::Values(
        // The way back up from A\S1 is gone: told once, and the walk goes on with B.
        ChangeCase{"AboveRemoved",
                   "\\A\\S1",
                   "\\A",
                   [](MemoryDrive& c) { c.Remove("\\A"); },
                   {"C:\\A", "C:\\A\\S1", "C:\\B", "C:\\B\\S1"},
                   kLostA},
        // The rest of A is walked under its new name, without its tree line or S1 again.
        ChangeCase{"AboveRenamed",
                   "\\A\\S1",
                   "\\A",
                   [](MemoryDrive& c) { c.Rename("\\A", "\\Z"); },
                   {"C:\\A", "C:\\A\\S1", "C:\\B", "C:\\B\\S1", "C:\\Z\\S2", "C:\\Z\\S3"},
                   kLostA},
        // A renamed after the walk was through it is not walked again under its new name.
        ChangeCase{"WalkedRenamed",
                   "\\A",
                   "\\B",
                   [](MemoryDrive& c) { c.Rename("\\A", "\\Z"); },
                   {"C:\\A", "C:\\A\\S1", "C:\\A\\S2", "C:\\A\\S3", "C:\\B", "C:\\B\\S1"},
                   ""},
        // B takes A's name, as 8.3 aliases move when a sibling is renamed: the way back up leads
        // into B. The rest of A is walked as X, and B in full under its new name.
        ChangeCase{"NameTakenByAnother",
                   "\\A\\S1",
                   "\\A",
                   [](MemoryDrive& c) {
                     c.Rename("\\A", "\\X");
                     c.Rename("\\B", "\\A");
                   },
                   {"C:\\A", "C:\\A\\S1", "C:\\X\\S2", "C:\\X\\S3", "C:\\A", "C:\\A\\S1"},
                   "tav: cannot go on in C:\\A: another directory has that name now\n"},
        // S2 cannot be entered as A is renamed at that moment: it is not told as left out, but
        // entered where A is found.
        ChangeCase{"ParentRenamedAtEntry",
                   "\\A\\S1",
                   "\\A\\S2",
                   [](MemoryDrive& c) { c.Rename("\\A", "\\Z"); },
                   {"C:\\A", "C:\\A\\S1", "C:\\B", "C:\\B\\S1", "C:\\Z\\S2", "C:\\Z\\S3"},
                   kLostA}),
    CaseName());

class SubdirectoryRecoveryTest : public ::testing::Test {
 protected:
  SubdirectoryRecoveryTest() {
    c_.SetFigures(kWalkFigures);
    for (const char* dir : {"\\A\\S1", "\\A\\S2", "\\A\\S3", "\\B\\S1"}) c_.AddDirectory(dir);
  }

  TestMachine machine_;
  MemoryDrive& c_ = machine_.Drive('C');
};

// The listing goes on to its end too: B's entries and the one summary.
TEST_F(SubdirectoryRecoveryTest, AListingGoesOnToItsSummary) {
  c_.AddFile("\\A\\S1\\F.TXT", 10);
  c_.AddFile("\\B\\G.TXT", 20);
  c_.OnAccess(OnceBetween("\\A\\S1", "\\A", [this] { c_.Remove("\\A"); }));

  const RunResult result = RunTav(machine_, "/E /B");

  EXPECT_EQ(result.bytes, Lines({"C:\\A\\S1\\F.TXT       ", "C:\\B\\G.TXT       "}));
  EXPECT_EQ(result.errors, "tav: cannot go on in C:\\A: path not found\n");
  EXPECT_EQ(result.status, 1);
}

// The walk's own directory goes: nothing above it belongs to the walk, which ends with its summary.
TEST_F(SubdirectoryRecoveryTest, TheWalksOwnDirectoryGoneEndsTheWalk) {
  c_.AddFile("\\TOP\\H.TXT", 1);
  c_.AddFile("\\TOP\\S1\\F.TXT", 2);
  c_.AddFile("\\TOP\\S2\\G.TXT", 3);
  c_.OnAccess(OnceBetween("\\TOP\\S1", "\\TOP", [this] { c_.Remove("\\TOP"); }));

  const RunResult result = RunTav(machine_, "C:\\TOP\\ /E");

  std::vector<std::string> lines = {NoLabelLine(), Heading("\\TOP"),       DirRow("."),
                                    DirRow(".."),  FileRow("H", "TXT", 1), DirRow("S1"),
                                    DirRow("S2"),  Heading("\\TOP\\S1"),   DirRow("."),
                                    DirRow(".."),  FileRow("F", "TXT", 2)};
  for (const std::string& line : SummaryLines("3 (4,096) Bytes", 2, "Files")) {
    lines.push_back(line);
  }
  EXPECT_EQ(result.bytes, Lines(lines));
  EXPECT_EQ(result.errors, "tav: cannot go on in C:\\TOP: path not found\n");
  EXPECT_EQ(result.status, 1);
}

// A renamed back and forth at every look below it: each directory lost is told once, and the walk
// ends, since a directory that keeps going cannot hold it.
TEST_F(SubdirectoryRecoveryTest, ADirectoryRenamedAtEveryLookDoesNotHoldTheWalk) {
  bool renamed = false;
  c_.OnAccess([&](const DosPath& dir) {
    if (dir.size() < 2 || (dir[0] != "A" && dir[0] != "A2")) return;
    c_.Rename(renamed ? "\\A2" : "\\A", renamed ? "\\A" : "\\A2");
    renamed = !renamed;
  });

  const RunResult result = RunTav(machine_, "/DT");

  EXPECT_EQ(result.bytes, TreeOf("C:\\", {"C:\\A", "C:\\B", "C:\\B\\S1"}));
  EXPECT_EQ(result.errors, "tav: cannot go on in C:\\A: path not found\n");
  EXPECT_EQ(result.status, 1);
}

// What stops a walk is a property of the failure, whatever the drive: a directory's own failure
// (EINVAL from /proc, EIO, a stale handle) leaves that directory out; the drive's ends the run.
struct FailureCase {
  const char* name;
  DosFailure failed;
  std::string bytesEnd;
  std::string errors;
};

std::ostream& operator<<(std::ostream& out, const FailureCase& c) {
  return out << c.name;
}

class SubdirectoryFailureTest : public ::testing::TestWithParam<FailureCase> {};

TEST_P(SubdirectoryFailureTest, OnlyTheDrivesOwnFailureStopsTheWalk) {
  TestMachine machine;
  MemoryDrive& c = machine.Drive('C');
  c.SetFigures(kWalkFigures);
  for (const char* dir : {"\\A", "\\B\\S1", "\\C"}) c.AddDirectory(dir);
  c.ThrowAt("\\B", GetParam().failed);

  const RunResult result = RunTav(machine, "/DT");

  const std::string& end = GetParam().bytesEnd;
  ASSERT_GE(result.bytes.size(), end.size()) << result.bytes;
  EXPECT_EQ(result.bytes.substr(result.bytes.size() - end.size()), end);
  EXPECT_EQ(result.errors, GetParam().errors);
  EXPECT_EQ(result.status, 1);
}

const std::string kLeftOut = Lines({"C:\\A", "C:\\C", SummaryLines("", 3, "Directories")[0],
                                    SummaryLines("", 3, "Directories")[1]});

INSTANTIATE_TEST_SUITE_P(
    Reaches, SubdirectoryFailureTest,
    ::testing::Values(
        FailureCase{
            "InvalidArgument",
            DosFailure(failure::kGeneralFailure, FailureDetail{"/proc/9/net", "Invalid argument"},
                       FailureReach::kDirectory),
            kLeftOut, "tav: cannot list C:\\B (/proc/9/net): Invalid argument\n"},
        FailureCase{"StaleHandle",
                    DosFailure(failure::kNotReady, FailureDetail{"/nfs/b", "Stale file handle"},
                               FailureReach::kDirectory),
                    kLeftOut, "tav: cannot list C:\\B (/nfs/b): Stale file handle\n"},
        FailureCase{"WithoutTheHostsWords",
                    DosFailure(failure::kGeneralFailure, std::nullopt, FailureReach::kDirectory),
                    kLeftOut, "tav: cannot list C:\\B: general failure\n"},
        FailureCase{"DriveNotReady", DosFailure(failure::kNotReady),
                    Lines({"C:\\A", "Disk Drive not ready!"}), "tav: Disk Drive not ready!\n"},
        FailureCase{"DamagedDisk", DosFailure(failure::kGeneralFailure),
                    Lines({"C:\\A", "Fatal error: general failure (code 57)"}),
                    "tav: Fatal error: general failure (code 57)\n"}),
    CaseName());

}  // namespace
}  // namespace tav::test
