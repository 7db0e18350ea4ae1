// The colours of every form and of the summary, seen through the marking renderer: "{n}" stands
// before a glyph whose colour differs from the glyph before it.
#include <gtest/gtest.h>

#include <string>

#include "support/listing_fixture.h"
#include "support/marked_stream.h"

namespace tav::test {
namespace {

// With Sp(n) as n blanks, 22 + 36 + 21 fills 79 columns, as does the directory line below with 30
// + 20 + 29.
const std::string kVolumeLine =
    "{15}" + Sp(22) + "Volume label of drive C: is : MYDISK" + Sp(21) + kCrLf;
// Left without a line end, because the notice for no matches puts a bell before it.
const std::string kHeadings = kVolumeLine + "{13}" + Sp(30) + "Directory of C:\\DOCS" + Sp(29);
const std::string kMemoryTotal = "{6} 640K total DOS memory\r\n";
// Begins without a colour mark, so it fits only behind text that is already in colour 15.
const std::string kFreeLine = " 5,000,000 disk bytes free {6}  570,624 bytes free \r\n";

class EntryColorsTest : public testing::Test {
 protected:
  void SetUp() override { AddDocsTree(machine_); }
  TestMachine machine_;
};

// Only a number in braces is a colour mark; "{DIR}" is text that the listing prints.
TEST_F(EntryColorsTest, LineFormOnAColourDisplay) {
  const MarkedRun run = RunMarked(machine_, "S* +H");
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.marked, kHeadings + kCrLf +
                            "{15}SUB           {DIR}     {11} 1-02-01{12}  5:40p {14}*" + Sp(5) +
                            "{15}DIR" + Sp(9) + kCrLf +
                            "{6}SECRET      {13}        10  {11}10-20-95{12}  1:05p" + " {14}*" +
                            Sp(13) + "HID " + kCrLf + "{7}10 (4,096){15} Bytes{7}" + Sp(13) +
                            "20,000,000 disk bytes total " + kMemoryTotal + "{15}" + Sp(6) +
                            " 2  Files" + Sp(14) + kFreeLine);
}

// Size, date and time take the base colours; the marks and words keep theirs.
TEST_F(EntryColorsTest, LineFormOnAMonochromeDisplay) {
  // The size, date and time colours 13, 11 and 12 each drop by 8, to 5, 3 and 4.
  machine_.platform.display = 0;
  // Shared by both RO.DAT runs, since the form of the entry line does not change the totals.
  const std::string summary = "{7}4,096 (4,096){15} Bytes{7}" + Sp(10) +
                              "20,000,000 disk bytes total " + kMemoryTotal + "{15}" + Sp(6) +
                              " 1  File" + Sp(15) + kFreeLine;
  EXPECT_EQ(RunMarked(machine_, "RO.DAT").marked,
            kHeadings + kCrLf +
                "{14}RO       DAT{5}     4,096  {3} 3-04-99{4} 12:00p {14}* {5}ARC" + Sp(13) +
                "{12}R-O" + kCrLf + summary);
  // The hex columns spell the name in ASCII: 52 4F is RO and 44 41 54 is DAT.
  EXPECT_EQ(RunMarked(machine_, "RO.DAT /NH").marked,
            kHeadings + kCrLf +
                "{14}RO       DAT{5}     4,096{12}R {3} 3-04-99{4} 12:00p{12}\xB3 52 4F " + Sp(21) +
                "44 41 54 " + kCrLf + summary);
  // An empty file takes no disk space, so both figures in the summary are 0.
  EXPECT_EQ(RunMarked(machine_, "A.C /Z").marked,
            kHeadings + kCrLf + "{14}A        C  {5}         0 {13}N{3}12-31-00{4} 12:10a" +
                "{12}\xB3 ->          0 Bytes used on drive C:" + kCrLf + "{7}0 (0){15} Bytes{7}" +
                Sp(18) + "20,000,000 disk bytes total " + kMemoryTotal + "{15}" + Sp(6) +
                " 1  File" + Sp(15) + kFreeLine);
}

TEST_F(EntryColorsTest, FourColumnCells) {
  // Each cell is 18 columns wide: 12 for the name, then "{DIR}" and a blank, or six blanks in
  // colour 15.
  EXPECT_EQ(RunMarked(machine_, "S* +H /4").marked,
            kHeadings + kCrLf + "{15}SUB         {DIR} {6}SECRET      {15}      " + kCrLf +
                "{7}10 (4,096){15} Bytes{7}" + Sp(13) + "20,000,000 disk bytes total " +
                kMemoryTotal + "{15}" + Sp(6) + " 2  Files" + Sp(14) + kFreeLine);
}

TEST_F(EntryColorsTest, FullPathForm) {
  machine_.platform.stdoutIsDevice = true;
  // Only the volume line comes first, as this form puts the directory before the name on the
  // entry's own line.
  EXPECT_EQ(RunMarked(machine_, "/B README.TXT").marked,
            kVolumeLine + "{7}C:\\DOCS\\{14}README.TXT  " + Sp(19) + "   5-07-92{13}     1,234" +
                kCrLf + "{7}1,234 (4,096){15} Bytes{7}" + Sp(10) + "20,000,000 disk bytes total " +
                kMemoryTotal + "{15}" + Sp(6) + " 1  File" + Sp(15) + kFreeLine);
}

TEST_F(EntryColorsTest, NoticeWhenNothingMatches) {
  // With no files the byte figures give way to 29 blanks, the width they fill elsewhere: "10
  // (4,096) Bytes" is 16 and 13 blanks follow. The count of 0 takes the plural.
  EXPECT_EQ(RunMarked(machine_, "*.XYZ").marked,
            kHeadings + "\a\r\n{4}" + Sp(28) + "No Matching Files Found" + Sp(28) + kCrLf + "{7}" +
                Sp(29) + "20,000,000 disk bytes total " + kMemoryTotal + "{15}" + Sp(6) +
                " 0  Files" + Sp(14) + kFreeLine);
}

}  // namespace
}  // namespace tav::test
