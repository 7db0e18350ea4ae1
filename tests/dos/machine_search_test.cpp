/*
 * Checks how a DosMachine searches directories on a test drive C: that the fixture fills. A search
 * starts with FindFirst or FindFirstFrom, readers such as FoundName and FoundSize describe the
 * entry it stopped at, and FindNext moves on. That position lives in the machine between calls, so
 * the order of calls in a test matters. Some tests fix what becomes of the position when a later
 * FindFirst gets an empty pattern or the drive fails.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dos/failure.h"
#include "support/failure_of.h"
#include "support/test_machine.h"

namespace tav {
namespace {

using test::FailureOf;
using test::TestMachine;

class DosMachineSearchTest : public testing::Test {
 protected:
  DosMachineSearchTest() {
    test::MemoryDrive& c = machine_.Drive('C');
    c.AddFile("\\A.B", 3);
    c.AddFile("\\README.TXT", 1234);
    c.AddDirectory("\\LOCKED");
    c.FailPath("\\LOCKED", PathStatus::kAccessDenied);
    c.AddFile("\\SUB\\ONE.TXT", 1);
    c.AddFile("\\SUB\\TWO.TXT", 2);
    // Eleven characters without a dot; a search delivers them in 8.3 form as BACKUP20.24X.
    c.SetLabel("BACKUP2024X");
  }

  DosMachine& dos() { return machine_.Machine(); }
  // Twelve characters, for eight, a dot and three, are the least FoundName accepts, so the buffer
  // must not be shorter; the returned length then cuts off the blanks left over.
  std::string Found() {
    std::string text(12, ' ');
    const int length = dos().FoundName(text);
    return text.substr(0, static_cast<size_t>(length));
  }

  TestMachine machine_;
};

TEST_F(DosMachineSearchTest, FoundNameCopiesOverTheTextAndKeepsTheRest) {
  ASSERT_EQ(dos().FindFirst("A.B", 0), SearchStatus::kFound);
  std::string text = "README.TXT  ";
  EXPECT_EQ(dos().FoundName(text), 3);
  EXPECT_EQ(text, "A.BDME.TXT  ");
  std::string shortText = "12345678901";
  EXPECT_EQ(dos().FoundName(shortText), -1);
  EXPECT_EQ(shortText, "12345678901");
  std::string longText(20, '-');
  EXPECT_EQ(dos().FoundName(longText), 3);
  EXPECT_EQ(longText, "A.B-----------------");
}

TEST_F(DosMachineSearchTest, ReadersTakeTheStoredWordsApart) {
  struct Case {
    uint16_t date, time;
    FoundDateValue dateValue;  // month, day, year
    FoundTimeValue timeValue;  // hour, minute, second
  };
  // 001Dh holds 29 in its two-second field, hence 58 seconds. All bits set gives month 15, day 31
  // and year 1980 + 127 = 2107, so the readers unpack the fields without checking that they make a
  // real date.
  const std::vector<Case> cases = {
      {0x0000, 0x001D, {0, 0, 1980}, {0, 0, 58}},
      {0xFFFF, 0xFFFF, {15, 31, 2107}, {31, 63, 62}},
      {PackDosDate(1994, 3, 7), PackDosTime(14, 5, 8), {3, 7, 1994}, {14, 5, 8}},
  };
  for (size_t i = 0; i < cases.size(); ++i) {
    const std::string name = "\\F" + std::to_string(i);
    machine_.Drive('C').AddFile(name, 0, attr::kArchive, cases[i].date, cases[i].time);
    ASSERT_EQ(dos().FindFirst(name, 0), SearchStatus::kFound);
    const FoundDateValue date = dos().FoundDate();
    const FoundTimeValue time = dos().FoundTime();
    EXPECT_EQ(
        (std::vector<int>{date.month, date.day, date.year, time.hour, time.minute, time.second}),
        (std::vector<int>{cases[i].dateValue.month, cases[i].dateValue.day, cases[i].dateValue.year,
                          cases[i].timeValue.hour, cases[i].timeValue.minute,
                          cases[i].timeValue.second}))
        << name;
  }
}

TEST_F(DosMachineSearchTest, SizesAreSixtyFourBit) {
  for (uint64_t size : {uint64_t{0}, uint64_t{32768}, uint64_t{65536}, uint64_t{4294967296},
                        uint64_t{123456789012345}}) {
    // Seven digits at most keep the base name within eight characters, the S included: 4294967296
    // becomes S4294967.
    const std::string name = "\\S" + std::to_string(size).substr(0, 7);
    machine_.Drive('C').AddFile(name, size);
    ASSERT_EQ(dos().FindFirst(name, 0), SearchStatus::kFound);
    EXPECT_EQ(dos().FoundSize(), size);
  }
}

TEST_F(DosMachineSearchTest, LabelSearchDeliversTheLabelAlone) {
  ASSERT_EQ(dos().FindFirst("*.*", 0x08), SearchStatus::kFound);
  EXPECT_EQ(Found(), "BACKUP20.24X");
  EXPECT_EQ(dos().FoundAttribute(), attr::kVolume);
  EXPECT_EQ(dos().FindNext(), SearchStatus::kNoMoreFiles);
  EXPECT_EQ(dos().FindFirst("B*.*", 0x08), SearchStatus::kFound);
  EXPECT_EQ(dos().FindFirst("X*.*", 0x08), SearchStatus::kFileNotFound);
  // 08h alone asks for the label; joined with read-only (09h), directory (18h) or all six bits
  // (3Fh) it delivers ordinary entries and no label.
  for (int mask : {0x00, 0x09, 0x18, 0x3F}) {
    SCOPED_TRACE(mask);
    ASSERT_EQ(dos().FindFirst("*.*", mask), SearchStatus::kFound);
    do {
      EXPECT_EQ(dos().FoundAttribute() & attr::kVolume, 0);
    } while (dos().FindNext() == SearchStatus::kFound);
  }
}

// A refused directory is a failed access, as its change of directory is.
TEST_F(DosMachineSearchTest, RefusedDirectoryIsAnAccessError) {
  EXPECT_EQ(FailureOf([&] { dos().FindFirst("\\LOCKED\\*.*", 0x3F); }), failure::kAccessError);
  EXPECT_EQ(dos().FindNext(), SearchStatus::kNoMoreFiles);
}

TEST_F(DosMachineSearchTest, EmptyPatternLeavesTheSearchUnderWay) {
  ASSERT_EQ(dos().FindFirst("\\SUB\\*.TXT", 0), SearchStatus::kFound);
  EXPECT_EQ(dos().FindFirst("", 0), SearchStatus::kEmptyPattern);
  // The explicit length keeps the NUL in the view; the pattern ends there, so it counts as empty
  // although *.* follows.
  EXPECT_EQ(dos().FindFirst(std::string_view("\0*.*", 4), 0), SearchStatus::kEmptyPattern);
  EXPECT_EQ(Found(), "ONE.TXT");
  EXPECT_EQ(dos().FindNext(), SearchStatus::kFound);
  EXPECT_EQ(Found(), "TWO.TXT");
}

TEST_F(DosMachineSearchTest, CriticalErrorLeavesTheSearchUnderWay) {
  ASSERT_EQ(dos().FindFirst("\\SUB\\*.TXT", 0), SearchStatus::kFound);
  machine_.Drive('C').FailAll(failure::kGeneralFailure);
  EXPECT_THROW(dos().FindFirst("\\*.*", 0), DosFailure);
  // Zero switches the failure off again. The search in SUB goes on after ONE.TXT because the
  // failed FindFirst did not replace it.
  machine_.Drive('C').FailAll(0);
  EXPECT_EQ(dos().FindNext(), SearchStatus::kFound);
  EXPECT_EQ(Found(), "TWO.TXT");
}

TEST_F(DosMachineSearchTest, FindNextBeforeAnySearchFindsNothing) {
  EXPECT_EQ(dos().FindNext(), SearchStatus::kNoMoreFiles);
}

TEST_F(DosMachineSearchTest, MarkIsIgnoredOnAChangedOrOtherDirectory) {
  ASSERT_EQ(dos().FindFirst("\\SUB\\*.*", 0x3F), SearchStatus::kFound);
  ASSERT_EQ(dos().FindNext(), SearchStatus::kFound);
  ASSERT_EQ(dos().FindNext(), SearchStatus::kFound);
  // The two dot entries come first in a subdirectory, so the third hit is ONE.TXT, and the mark is
  // taken on it.
  ASSERT_EQ(Found(), "ONE.TXT");
  const DosServices::SearchMark mark = dos().MarkSearch();
  const int reads = machine_.Drive('C').reads();

  ASSERT_EQ(dos().FindFirstFrom("\\SUB\\*.*", 0x3F, mark), SearchStatus::kFound);
  EXPECT_EQ(Found(), "ONE.TXT");
  EXPECT_EQ(machine_.Drive('C').reads(), reads + 1);  // one read, no rescan from the start

  ASSERT_EQ(dos().FindFirstFrom("\\*.*", 0x3F, mark), SearchStatus::kFound);
  EXPECT_EQ(Found(), "A.B");

  // Adding a file makes the mark stale, so this has to come after the resume check above.
  machine_.Drive('C').AddFile("\\SUB\\THREE.TXT", 3);
  ASSERT_EQ(dos().FindFirstFrom("\\SUB\\*.*", 0x3F, mark), SearchStatus::kFound);
  EXPECT_EQ(Found(), ".");

  ASSERT_EQ(dos().FindFirstFrom("\\SUB\\*.*", 0x3F, DosServices::SearchMark{}),
            SearchStatus::kFound);
  EXPECT_EQ(Found(), ".");
}

TEST_F(DosMachineSearchTest, MarkAfterTheLastEntryResumesAtIt) {
  ASSERT_EQ(dos().FindFirst("\\SUB\\*.*", 0x3F), SearchStatus::kFound);
  while (dos().FindNext() == SearchStatus::kFound) {
  }
  // Running out does not move the position past TWO.TXT, so resuming from the mark delivers that
  // entry once more before the search ends.
  const DosServices::SearchMark mark = dos().MarkSearch();
  ASSERT_EQ(dos().FindFirstFrom("\\SUB\\*.*", 0x3F, mark), SearchStatus::kFound);
  EXPECT_EQ(Found(), "TWO.TXT");
  EXPECT_EQ(dos().FindNext(), SearchStatus::kNoMoreFiles);
}

}  // namespace
}  // namespace tav
