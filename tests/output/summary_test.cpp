// The two summary lines and the notice, in every template choice.
#include <gtest/gtest.h>

#include <string>

#include "support/listing_fixture.h"

namespace tav::test {
namespace {

class SummaryTest : public testing::Test {
 protected:
  void SetUp() override {
    AddDocsTree(machine_);
    MemoryDrive& c = machine_.Drive('C');
    const uint16_t date = PackDosDate(2010, 6, 15), time = PackDosTime(23, 59, 0);
    c.AddDirectory("\\DATA", attr::kDirectory, date, time);
    c.AddFile("\\DATA\\NINE.BIN", 9'999'999, attr::kArchive, date, time);
    c.AddFile("\\DATA\\TEN.BIN", 10'000'000, attr::kArchive, date, time);
  }
  RunResult Run(const std::string& commandLine) { return RunTav(machine_, commandLine); }
  TestMachine machine_;
};

TEST_F(SummaryTest, NothingListed) {
  EXPECT_EQ(Run("*.XYZ").bytes,
            "                      Volume label of drive C: is : MYDISK                     \r\n"
            "                              Directory of C:\\DOCS                             \a\r\n"
            "                            No Matching Files Found                            \r\n"
            "                             20,000,000 disk bytes total  640K total DOS memory\r\n"
            "       0  Files               5,000,000 disk bytes free   570,624 bytes free \r\n");
  EXPECT_EQ(Run("*.XYZ /D").bytes,
            "                      Volume label of drive C: is : MYDISK                     \r\n"
            "                              Directory of C:\\DOCS                             \a\r\n"
            "                            No Matching Files Found                            \r\n"
            "                             20,000,000 disk bytes total  640K total DOS memory\r\n"
            "       0  Directories         5,000,000 disk bytes free   570,624 bytes free \r\n");
}

// The pattern names a subdirectory: its entry alone, then a pass over its contents.
TEST_F(SummaryTest, OneDirectoryThenItsContents) {
  const RunResult run = Run("SUB");
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.bytes,
            "                      Volume label of drive C: is : MYDISK                     \r\n"
            "                              Directory of C:\\DOCS                             \r\n"
            "SUB           {DIR}      1-02-01  5:40p *     DIR         \r\n"
            "                             20,000,000 disk bytes total  640K total DOS memory\r\n"
            "       1  Directory           5,000,000 disk bytes free   570,624 bytes free \r\n"
            "                      Volume label of drive C: is : MYDISK                     \r\n"
            "                            Directory of C:\\DOCS\\SUB                           \r\n"
            ".             {DIR}      1-02-01  5:40p *     DIR         \r\n"
            "..            {DIR}      1-02-01  5:40p *     DIR         \r\n"
            "                             20,000,000 disk bytes total  640K total DOS memory\r\n"
            "       2  Directories         5,000,000 disk bytes free   570,624 bytes free \r\n");
}

// Up to seven digits a byte figure is grouped; beyond, it takes nine positions, each figure
// judged on its own.
TEST_F(SummaryTest, EightDigitFileTotals) {
  EXPECT_EQ(Run("\\DATA\\NINE.BIN").bytes,
            "                      Volume label of drive C: is : MYDISK                     \r\n"
            "                              Directory of C:\\DATA                             \r\n"
            "NINE     BIN 9,999,999   6-15-10 11:59p   ARC             \r\n"
            "9,999,999 ( 10002432) Bytes  20,000,000 disk bytes total  640K total DOS memory\r\n"
            "       1  File                5,000,000 disk bytes free   570,624 bytes free \r\n");
  EXPECT_EQ(Run("\\DATA").bytes,
            "                      Volume label of drive C: is : MYDISK                     \r\n"
            "                              Directory of C:\\DATA                             \r\n"
            ".             {DIR}      6-15-10 11:59p *     DIR         \r\n"
            "..            {DIR}      6-15-10 11:59p *     DIR         \r\n"
            "NINE     BIN 9,999,999   6-15-10 11:59p   ARC             \r\n"
            "TEN      BIN  10000000   6-15-10 11:59p   ARC             \r\n"
            " 19999999 ( 20004864) Bytes  20,000,000 disk bytes total  640K total DOS memory\r\n"
            "       4  Files               5,000,000 disk bytes free   570,624 bytes free \r\n");
}

TEST_F(SummaryTest, WithoutSeparators) {
  EXPECT_EQ(Run("/,").bytes,
            "                      Volume label of drive C: is : MYDISK                     \r\n"
            "                              Directory of C:\\DOCS                             \r\n"
            ".             {DIR}      5-07-92  9:05a *     DIR         \r\n"
            "..            {DIR}      5-07-92  9:05a *     DIR         \r\n"
            "README   TXT      1234   5-07-92  9:05a   ARC             \r\n"
            "A        C           0  12-31-00 12:10a *                 \r\n"
            "SUB           {DIR}      1-02-01  5:40p *     DIR         \r\n"
            "RO       DAT      4096   3-04-99 12:00p * ARC             R-O\r\n"
            "     5330 (     8192) Bytes    20000000 disk bytes total  640K total DOS memory\r\n"
            "       6  Files                 5000000 disk bytes free   570624  bytes free \r\n");
}

}  // namespace

// The drive figures take the wide fields from nine digits on; the free figure follows the total.
TEST(SummaryDriveTest, NineDigitDrivesAndBeyondThirtyTwoBits) {
  const struct {
    int64_t total, free;
    const char* switches;
    std::string first, second;
  } cases[] = {
      {123'456'789, 12'345'678, "", "     123,456,789 disk bytes ", "      12,345,678 bytes free "},
      {123'456'789, 5'000'000, "", "     123,456,789 disk bytes ", "       5,000,000 bytes free "},
      {99'999'999, 99'999'999, "", "99,999,999 disk bytes total ", "99,999,999 disk bytes free "},
      {99'999'999, 100'000'000, "", "99,999,999 disk bytes total ", "     100,000,000 bytes free "},
      {123'456'789, 12'345'678, "/,", "       123456789 disk bytes ",
       "        12345678 bytes free "},
      {3'221'225'472, 2'147'483'648, "", "   3,221,225,472 disk bytes ",
       "   2,147,483,648 bytes free "},
  };
  for (const auto& c : cases) {
    TestMachine machine;
    AddDocsTree(machine);
    machine.Drive('C').SetFigures({8, 512, c.total, c.free});
    const RunResult run = RunTav(machine, std::string("README.TXT ") + c.switches);
    const std::string memory = c.switches[0] ? " 570624 " : " 570,624";
    const std::string readme = c.switches[0] ? "README   TXT      1234   5-07-92  9:05a" + kArcWords
                                             : kReadme.Line() + kArcWords;
    const std::string bytes =
        c.switches[0] ? "     1234 (     4096) Bytes" + Sp(2) : "1,234 (4,096) Bytes" + Sp(10);
    EXPECT_EQ(run.bytes, DocsHeadings() + kCrLf + readme + kCrLf + bytes + c.first +
                             " 640K total DOS memory\r\n" + Sp(6) + " 1  File" + Sp(15) + c.second +
                             (c.second.size() == 27 ? " " : "") + memory + " bytes free \r\n")
        << c.total << " " << c.free << " " << c.switches;
  }
}

// Grouped terabyte figures are wider than the field: they take the blank columns to its left, so
// the memory column stays at 58.
TEST(SummaryDriveTest, TerabyteDrivesKeepTheMemoryColumn) {
  TestMachine machine;
  AddDocsTree(machine);
  machine.Drive('C').SetFigures({8, 512, 2'000'398'934'016, 1'500'000'000'000});
  const RunResult run = RunTav(machine, "README.TXT");
  EXPECT_EQ(run.bytes,
            "                      Volume label of drive C: is : MYDISK                     \r\n"
            "                              Directory of C:\\DOCS                             \r\n"
            "README   TXT     1,234   5-07-92  9:05a   ARC             \r\n"
            "1,234 (4,096) Bytes         2,000,398,934,016 disk bytes  640K total DOS memory\r\n"
            "       1  File              1,500,000,000,000 bytes free  570,624 bytes free \r\n");
}

// A free-memory figure of seven digits overflows the grouped field, not the plain one.
TEST(SummaryMemoryTest, SevenDigitFreeMemory) {
  TestMachine machine;
  AddDocsTree(machine);
  machine.platform.freeMemory = 1'000'000;
  EXPECT_EQ(RunTav(machine, "README.TXT").bytes,
            "                      Volume label of drive C: is : MYDISK                     \r\n"
            "                              Directory of C:\\DOCS                             \r\n"
            "README   TXT     1,234   5-07-92  9:05a   ARC             \r\n"
            "1,234 (4,096) Bytes          20,000,000 disk bytes total  640K total DOS memory\r\n"
            "       1  File                5,000,000 disk bytes free  %1,070,624 bytes free \r\n");
  EXPECT_EQ(RunTav(machine, "README.TXT /,").bytes,
            "                      Volume label of drive C: is : MYDISK                     \r\n"
            "                              Directory of C:\\DOCS                             \r\n"
            "README   TXT      1234   5-07-92  9:05a   ARC             \r\n"
            "     1234 (     4096) Bytes    20000000 disk bytes total  640K total DOS memory\r\n"
            "       1  File                  5000000 disk bytes free  1070624  bytes free \r\n");
}

}  // namespace tav::test
