// Whole listings of C:\DOCS in every entry form, compared byte for byte.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/listing_fixture.h"

namespace tav::test {
namespace {

// googletest builds the fixture anew for each test, so a country set on machine_ does not reach
// the next test. Runs within one test share the machine, and so keep whatever was set before.
class LineFormTest : public testing::Test {
 protected:
  void SetUp() override { AddDocsTree(machine_); }
  RunResult Run(const std::string& commandLine) { return RunTav(machine_, commandLine); }
  TestMachine machine_;
};

TEST_F(LineFormTest, AttributeWordsAtTheirColumns) {
  const RunResult run = Run("");
  EXPECT_EQ(run.status, 0);
  // The star stands on each row whose attributes are not the archive bit alone, so A.C, which
  // shows no attribute word, has one and README.TXT has none. The totals are 1,234 + 0 + 4,096 =
  // 5,330 bytes in two clusters of 4,096, and the 6 files include the three directories.
  EXPECT_EQ(run.bytes,
            "                      Volume label of drive C: is : MYDISK                     \r\n"
            "                              Directory of C:\\DOCS                             \r\n"
            ".             {DIR}      5-07-92  9:05a *     DIR         \r\n"
            "..            {DIR}      5-07-92  9:05a *     DIR         \r\n"
            "README   TXT     1,234   5-07-92  9:05a   ARC             \r\n"
            "A        C           0  12-31-00 12:10a *                 \r\n"
            "SUB           {DIR}      1-02-01  5:40p *     DIR         \r\n"
            "RO       DAT     4,096   3-04-99 12:00p * ARC             R-O\r\n"
            "5,330 (8,192) Bytes          20,000,000 disk bytes total  640K total DOS memory\r\n"
            "       6  Files               5,000,000 disk bytes free   570,624 bytes free \r\n");
}

// The dump has twelve cells of four columns, the first cut to three, or 47 in all: eight for the
// name, an empty one, three for the extension. The row without its time is 32 columns, so with the
// bar it comes to 80; the seven columns of the time would not fit. The marks of RO.DAT are a
// parameter because "/ND" alone leaves them blank.
std::string DecimalDumpListing(const std::string& roMarks) {
  return Listing({
      kDot.NoTime() + kBar + " 46" + Sp(44),
      kDotDot.NoTime() + kBar + " 46  46" + Sp(40),
      kReadme.NoTime() + kBar + " 82  69  65  68  77  69" + Sp(12) + "  84  88  84",
      kAc.NoTime(" N") + kBar + " 65" + Sp(32) + "  67" + Sp(8),
      kSub.NoTime() + kBar + " 83  85  66" + Sp(36),
      kRo.NoTime(roMarks) + kBar + " 82  79" + Sp(28) + "  68  65  84",
  });
}

// Twelve cells of two digits and a blank, after one blank behind the bar. They take 37 columns,
// which leaves room for the time that the decimal dump drops. In README.TXT the nine blanks are
// the two unused name cells and the one between name and extension.
std::string HexDumpListing() {
  const std::string bar = std::string(kBar) + " ";
  return Listing({
      kDot.Line() + bar + "2E " + Sp(33),
      kDotDot.Line() + bar + "2E 2E " + Sp(30),
      kReadme.Line() + bar + "52 45 41 44 4D 45 " + Sp(9) + "54 58 54 ",
      kAc.Line(" N") + bar + "41 " + Sp(24) + "43 " + Sp(6),
      kSub.Line() + bar + "53 55 42 " + Sp(27),
      kRo.Line("R ") + bar + "52 4F " + Sp(21) + "44 41 54 ",
  });
}

// The space is counted in whole clusters: README.TXT has 1,234 bytes but uses 4,096, while the
// empty A.C and the directories show 0. The figure is right-aligned in eleven columns.
std::string SpaceUsedListing() {
  const std::string bar = std::string(kBar) + " ->";
  const std::string drive = " Bytes used on drive C:";
  return Listing({
      kDot.Line() + bar + "          0" + drive,
      kDotDot.Line() + bar + "          0" + drive,
      kReadme.Line() + bar + "      4,096" + drive,
      kAc.Line(" N") + bar + "          0" + drive,
      kSub.Line() + bar + "          0" + drive,
      kRo.Line("R ") + bar + "      4,096" + drive,
  });
}

// Two cells a row: the left one closed by a bar, the right one 39 columns wide.
std::string TwoColumnListing() {
  // Entries go across before they go down, so the order of the plain listing reads left to right.
  return Listing({
      kDot.Line() + kBar + kDotDot.Line(),
      kReadme.Line() + kBar + kAc.Line(" N"),
      kSub.Line() + kBar + kRo.Line("R "),
  });
}

// Together the cases fix the order: the decimal dump, then two columns, then the hexadecimal dump,
// then the space used. "/Z /NH" gives the hexadecimal dump although "/Z" comes first, so the
// winner is not simply the first switch given.
TEST_F(LineFormTest, EachTailAndItsPrecedence) {
  const struct {
    const char* switches;
    std::string expected;
  } cases[] = {
      {"/ND", DecimalDumpListing("  ")},
      {"/NH", HexDumpListing()},
      {"/Z", SpaceUsedListing()},
      {"/2", TwoColumnListing()},
      // The decimal dump wins over every other tail; the others still set the marks.
      {"/ND /NH /Z", DecimalDumpListing("R ")},
      {"/2 /ND", DecimalDumpListing("R ")},
      {"/2 /NH /Z", TwoColumnListing()},
      {"/Z /NH", HexDumpListing()},
  };
  for (const auto& c : cases) {
    const RunResult run = Run(c.switches);
    EXPECT_EQ(run.status, 0) << c.switches;
    EXPECT_EQ(run.bytes, c.expected) << c.switches;
  }
}

// After the two counted heading lines the first row of four holds two cells.
TEST_F(LineFormTest, FourColumnCellsWinOverTheLineForm) {
  const std::string expected =
      "                      Volume label of drive C: is : MYDISK                     \r\n"
      "                              Directory of C:\\DOCS                             \r\n"
      ".           {DIR} ..          {DIR} \r\n"
      "README   TXT      A        C        SUB         {DIR} RO       DAT      \r\n"
      "5,330 (8,192) Bytes          20,000,000 disk bytes total  640K total DOS memory\r\n"
      "       6  Files               5,000,000 disk bytes free   570,624 bytes free \r\n";
  // The second set adds switches that would each choose another form; the same bytes must come
  // out.
  for (const char* switches : {"/4", "/4 /2 /ND /Z"}) {
    const RunResult run = Run(switches);
    EXPECT_EQ(run.status, 0) << switches;
    EXPECT_EQ(run.bytes, expected) << switches;
  }
}

TEST_F(LineFormTest, CountryClockAndDateOrder) {
  // The second member is the 24-hour clock. It prints noon as "  12:00" where the other prints "
  // 12:00p", both seven columns, so the star and the attribute words stay where they were.
  machine_.platform.country = {DateOrder::kDayMonthYear, true};
  EXPECT_EQ(Run("RO.DAT").bytes,
            "                      Volume label of drive C: is : MYDISK                     \r\n"
            "                              Directory of C:\\DOCS                             \r\n"
            "RO       DAT     4,096   4-03-99  12:00 * ARC             R-O\r\n"
            "4,096 (4,096) Bytes          20,000,000 disk bytes total  640K total DOS memory\r\n"
            "       1  File                5,000,000 disk bytes free   570,624 bytes free \r\n");

  // "/C" turns the country's 24-hour clock into the 12-hour one; order 2 is year first.
  machine_.platform.country = {DateOrder::kYearMonthDay, true};
  EXPECT_EQ(Run("RO.DAT /C").bytes,
            "                      Volume label of drive C: is : MYDISK                     \r\n"
            "                              Directory of C:\\DOCS                             \r\n"
            "RO       DAT     4,096  99-03-04 12:00p * ARC             R-O\r\n"
            "4,096 (4,096) Bytes          20,000,000 disk bytes total  640K total DOS memory\r\n"
            "       1  File                5,000,000 disk bytes free   570,624 bytes free \r\n");
}

// Codes below 10h take one hexadecimal digit; code-page bytes above 127 keep their own codes. The
// name is the bytes 01h and 81h; its row is split at B3h, the bar before the dump.
TEST(NameDumpTest, LowAndHighCharacterCodes) {
  TestMachine machine;
  AddDocsTree(machine);
  // No date is given, so the rows below show the one AddFile fills in, 3-07-94 2:05p.
  machine.Drive('C').AddFile("\\ODD\\\x01\x81.C", 3);
  // The code 1 is not padded to two digits, so 81 and all that follows stand one column further
  // left than after a two-digit code.
  const std::string hex =
      "                      Volume label of drive C: is : MYDISK                     \r\n"
      "                              Directory of C:\\ODD                              \r\n"
      "\x01\x81       C           3   3-07-94  2:05p"
      "\xB3 1 81                      43       \r\n"
      "3 (4,096) Bytes              20,000,000 disk bytes total  640K total DOS memory\r\n"
      "       1  File                5,000,000 disk bytes free   570,624 bytes free \r\n";
  // Here the codes are right-aligned, so 1 does not shift the row. Byte 81h must print as 129;
  // read as a signed char it would come out as -127.
  const std::string decimal =
      "                      Volume label of drive C: is : MYDISK                     \r\n"
      "                              Directory of C:\\ODD                              \r\n"
      "\x01\x81       C           3   3-07-94"
      "\xB3  1 129                              67        \r\n"
      "3 (4,096) Bytes              20,000,000 disk bytes total  640K total DOS memory\r\n"
      "       1  File                5,000,000 disk bytes free   570,624 bytes free \r\n";
  // The pattern *.C leaves the directory's own dot entries out, so the odd name is the only row.
  EXPECT_EQ(RunTav(machine, "\\ODD\\*.C /NH").bytes, hex);
  EXPECT_EQ(RunTav(machine, "\\ODD\\*.C /ND").bytes, decimal);
}

}  // namespace
}  // namespace tav::test
