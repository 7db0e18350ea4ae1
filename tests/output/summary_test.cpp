// The two summary lines and the notice, in every template choice.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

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

// One file of `size` bytes in C:\W on a drive of `total` bytes (4,096-byte clusters, a quarter
// free); the summary lines of its listing, the entry itself not shown.
std::vector<std::string> SummaryOfOneFile(int64_t size, int64_t total,
                                          const std::string& switches) {
  TestMachine machine;
  AddDocsTree(machine);
  machine.Drive('C').SetFigures({8, 512, total, total / 4});
  machine.Drive('C').AddFile("\\W\\F.BIN", static_cast<uint64_t>(size));
  const RunResult run = RunTav(machine, "\\W\\F.BIN -L " + switches);
  EXPECT_EQ(run.status, 0);
  std::vector<std::string> lines;
  for (size_t start = 0, end; (end = run.bytes.find(kCrLf, start)) != std::string::npos;
       start = end + 2) {
    lines.push_back(run.bytes.substr(start, end - start));
  }
  // The volume line and the heading, then the summary.
  EXPECT_EQ(lines.size(), 4u) << run.bytes;
  lines.erase(lines.begin(), lines.begin() + std::min<size_t>(lines.size(), 2));
  return lines;
}

// Totals of ten digits and more are written in full, the drive figure one blank after them; the
// memory total moves with it while the line holds it. The second line is the one a small file
// gives: only the line whose figures need it moves.
TEST(SummaryWideTotalsTest, WrittenInFullOnTheirLine) {
  const struct {
    int64_t size, total;
    const char* switches;
    std::string first;
  } cases[] = {
      // Nine digits fit their nine positions: as they always were.
      {999'997'440, 20'000'000, "",
       "999997440 (999997440) Bytes  20,000,000 disk bytes total  640K total DOS memory"},
      {3'000'000'000, 20'000'000, "/,",
       "3000000000 (3000000512) Bytes  20000000 disk bytes total  640K total DOS memory"},
      // The drive figure moves one column, the memory total one more: the line is 80 columns.
      {12'345'678'901, 20'000'000, "/,",
       "12345678901 (12345679872) Bytes 20000000 disk bytes total  640K total DOS memory"},
      {12'345'678'901, 20'000'000, "",
       "12,345,678,901 (12,345,679,872) Bytes 20,000,000 disk bytes total "},
      // A walk's totals on a terabyte disk.
      {1'234'567'890'123, 2'000'398'934'016, "",
       "1,234,567,890,123 (1,234,567,892,992) Bytes 2,000,398,934,016 disk bytes "},
  };
  for (const auto& c : cases) {
    const std::vector<std::string> lines = SummaryOfOneFile(c.size, c.total, c.switches);
    const std::vector<std::string> small = SummaryOfOneFile(1, c.total, c.switches);
    ASSERT_EQ(lines.size(), 2u) << c.size;
    EXPECT_EQ(lines[0], c.first) << c.size << " " << c.switches;
    EXPECT_EQ(lines[1], small.at(1)) << c.size << " " << c.switches;
  }
}

std::string InFull(int64_t figure, bool commas) {
  std::string digits = std::to_string(figure);
  if (!commas) return digits;
  for (int i = static_cast<int>(digits.size()) - 3; i > 0; i -= 3) {
    digits.insert(static_cast<size_t>(i), ",");
  }
  return digits;
}

// From a gigabyte to a hundred terabytes of files, on drives from 20 megabytes to a petabyte: two
// lines within 80 columns, every figure in full, no "%", the items one blank apart at least, and
// the memory total left out only where the line has no room for it.
TEST(SummaryWideTotalsTest, TwoLinesWithinEightyColumns) {
  const std::string memory = " 640K total DOS memory";
  for (const int64_t total : {int64_t{20'000'000}, int64_t{999'999'999'999},
                              int64_t{2'000'398'934'016}, int64_t{999'999'999'999'999}}) {
    for (int64_t power = 1'000'000'000; power <= 10'000'000'000'000; power *= 10) {
      for (const int64_t size : {power, power * 10 - 1}) {
        for (const bool commas : {true, false}) {
          const std::vector<std::string> lines = SummaryOfOneFile(size, total, commas ? "" : "/,");
          const std::vector<std::string> small = SummaryOfOneFile(1, total, commas ? "" : "/,");
          const std::string what =
              std::to_string(size) + " on " + std::to_string(total) + (commas ? "" : " /,");
          ASSERT_EQ(lines.size(), 2u) << what;
          const std::string& first = lines[0];
          const int64_t used = (size + 4095) / 4096 * 4096;
          EXPECT_EQ(first.rfind(InFull(size, commas) + " (" + InFull(used, commas) + ") Bytes ", 0),
                    0u)
              << what << ": " << first;
          EXPECT_NE(first.find(" " + InFull(total, commas) + " disk bytes "), std::string::npos)
              << what << ": " << first;
          const bool memoryShown =
              first.size() >= memory.size() &&
              first.compare(first.size() - memory.size(), memory.size(), memory) == 0;
          if (!memoryShown) {
            EXPECT_GT(first.size() + memory.size(), 80u) << what << ": " << first;
          }
          EXPECT_LE(first.size(), 80u) << what << ": " << first;
          EXPECT_EQ(first.find('%'), std::string::npos) << what << ": " << first;
          EXPECT_EQ(lines[1], small.at(1)) << what;
        }
      }
    }
  }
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
