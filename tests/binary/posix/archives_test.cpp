// The built binary on the archive fixtures that tools/make-archive-fixtures.sh made with zip,
// each mapped as drive Z:. What zipinfo says of them is what the listings show: the names (code
// page 437 of the UTF-8 names, aliases for the long ones), sizes, DOS dates and times, the
// read-only bit, and the compressed sizes as the space used.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "support/case_name.h"
#include "support/posix/tav_process.h"

namespace tav::test {
namespace {

// Ends every row with CR and LF, the last one too, so that the result can be compared byte for
// byte with the whole of standard output. An empty vector gives an empty string. Nothing is
// trimmed or padded here, so the blanks around a centred heading and at the end of a row are part
// of what is checked.
std::string Rows(const std::vector<std::string>& rows) {
  std::string text;
  for (const std::string& row : rows) text += row + "\r\n";
  return text;
}

// One run and what it must print. The test body makes the TAVDRIVE_Z variable from the mapping,
// passes the arguments on unchanged and compares the output as a whole. Exit status and standard
// error have no field, because the body demands 0 and silence of every case; a run that is meant
// to fail needs a test of its own, as the missing member has below.
struct ListingCase {
  // Must differ from the other names and hold nothing but letters, digits and underscores, which
  // is all gtest accepts in the name of a parameterised test.
  const char* name;
  // Each "#" goes one level deeper: "disks.zip" lists the archive's members, and
  // "disks.zip#HD.IMG#5" lists partition 5 of the disk image HD.IMG inside it.
  std::string mapping;  // the fixture, and a suffix
  std::vector<std::string> arguments;
  // Holds code page 437 bytes, not UTF-8. A hex escape takes in every hex digit that follows it,
  // so the literal is split after "\x9A" where the name goes on with "BE"; joined, the two letters
  // would become part of the escape.
  std::string out;
};
// gtest finds this by argument-dependent lookup, so it has to stay in the namespace of
// ListingCase. Without it, a failure would show the struct as raw bytes.
void PrintTo(const ListingCase& c, std::ostream* os) {
  *os << c.mapping;
}

// Adds nothing to the gtest base but the parameter type. The plain TESTs further down use the same
// suite name without deriving from this class; they do not clash with it, because the
// parameterised tests are registered under the prefix "Fixtures/".
class ArchiveBinaryTest : public testing::TestWithParam<ListingCase> {};

TEST_P(ArchiveBinaryTest, ListsTheArchiveAsZipinfoDescribesIt) {
  ProcessRun run;
  run.arguments = GetParam().arguments;
  // The macro is a string literal, so it is made a std::string before anything is appended. The
  // fixed time zone and locale keep the settings of the host out of the run, since the expected
  // dates, times and bytes are literals.
  run.environment = {{"TAVDRIVE_Z", std::string(TAV_FIXTURE_IMAGES) + "/" + GetParam().mapping},
                     {"TZ", "UTC"},
                     {"LC_ALL", "C"}};
  const ProcessResult result = RunTavBinary(run);
  // The checks do not stop at the first failure, so one run reports status, messages and listing
  // together; the status check adds standard error to say why the binary failed.
  EXPECT_EQ(result.status, 0) << result.err;
  EXPECT_EQ(result.err, "");
  EXPECT_EQ(result.out, GetParam().out);
}

// Under "/E" the last line counts files alone: MadeAsOnDos has four, of 1,000 + 300 + 5,000 + 0 =
// 6,300 bytes, without DOCS. With no "/E" a directory counts too, so ZippedFloppy has six. The
// parentheses hold the space used: 167 + 19 = 186 compressed bytes in Zip64, but five clusters of
// 512 bytes, 2,560, in ZippedFloppy, whose files lie in a FAT volume. A size has nine columns:
// 1,474,560 just fits, while 16777216 goes without commas.
INSTANTIATE_TEST_SUITE_P(
    Fixtures, ArchiveBinaryTest,
    testing::Values(
        // zip -k: the DOS attribute byte, of which zip sets the read-only bit alone.
        ListingCase{
            "MadeAsOnDos",
            "dosattr.zip",
            {"Z:\\", "/E", "+H", "+S"},
            Rows(
                {"                   Volume label of drive Z: is : DOS SOFTWAR                   ",
                 "                                Directory of Z:\\                               ",
                 "README   TXT     1,000   3-01-94  09:15 *                 ",
                 "FROZEN   TXT       300   3-02-94  10:20 *                 R-O",
                 "DOCS          {DIR}      3-05-94  13:35 *     DIR         ",
                 "                              Directory of Z:\\DOCS                             ",
                 ".             {DIR}      3-05-94  13:35 *     DIR         ",
                 "..            {DIR}      3-05-94  13:35 *     DIR         ",
                 "GUIDE    DOC     5,000   3-03-94  11:25 *                 ",
                 "NOTES    TXT         0   3-04-94  12:30 *                 ",
                 "6,300 (85) Bytes                    630 disk bytes total  640K total DOS memory",
                 "       4  Files                       0 disk bytes free   589,824 bytes free "})},
        // Ü is 9Ah in code page 437, É 90h, ï 8Bh (which has no capital there); "naïve/deep"
        // has no directory entry of its own.
        ListingCase{
            "Utf8Names",
            "utf8names.zip",
            {"Z:\\", "/E"},
            Rows(
                {"                          Drive Z: has no volume name                          ",
                 "                                Directory of Z:\\                               ",
                 "\x9A"
                 "BERSI~1 TXT       120   5-06-01  07:08   ARC             ",
                 "LONGFI~1 TEX     2,048   5-06-01  07:08   ARC             ",
                 "CAF\x90          {DIR}      5-06-01  07:08 *     DIR         ",
                 "NA\x8BVE         {DIR}      5-06-01  07:08 *     DIR         ",
                 "                              Directory of Z:\\CAF\x90                           "
                 "  ",
                 ".             {DIR}      5-06-01  07:08 *     DIR         ",
                 "..            {DIR}      5-06-01  07:08 *     DIR         ",
                 "MENUDU~1 TXT        64   5-06-01  07:08   ARC             ",
                 "                             Directory of Z:\\NA\x8BVE                           "
                 "  ",
                 ".             {DIR}      5-06-01  07:08 *     DIR         ",
                 "..            {DIR}      5-06-01  07:08 *     DIR         ",
                 "DEEP          {DIR}      5-06-01  07:08 *     DIR         ",
                 "                           Directory of Z:\\NA\x8BVE\\DEEP                       "
                 "   ",
                 ".             {DIR}      5-06-01  07:08 *     DIR         ",
                 "..            {DIR}      5-06-01  07:08 *     DIR         ",
                 "LEAF     TXT        10   5-06-01  07:08   ARC             ",
                 "2,242 (97) Bytes                    661 disk bytes total  640K total DOS memory",
                 "       4  Files                       0 disk bytes free   589,824 bytes free "})},
        // zip -fz: every size and offset in ZIP64 fields.
        ListingCase{
            "Zip64",
            "zip64.zip",
            {"Z:\\", "/E", "/Z"},
            Rows(
                {"                      Volume label of drive Z: is : ZIP64                      ",
                 "                                Directory of Z:\\                               ",
                 "DATA     BIN    70,000  10-10-10  10:10\xB3 ->        167 Bytes used on drive Z:",
                 "SUB           {DIR}     10-10-10  10:10\xB3 ->          0 Bytes used on drive Z:",
                 "                              Directory of Z:\\SUB                              ",
                 ".             {DIR}     10-10-10  10:10\xB3 ->          0 Bytes used on drive Z:",
                 "..            {DIR}     10-10-10  10:10\xB3 ->          0 Bytes used on drive Z:",
                 "SMALL    TXT        33  10-10-10  10:10\xB3 ->         19 Bytes used on drive Z:",
                 "70,033 (186) Bytes                  587 disk bytes total  640K total DOS memory",
                 "       2  Files                       0 disk bytes free   589,824 bytes free "})},
        // The floppy of floppy12.img, zipped: its own listing.
        ListingCase{
            "ZippedFloppy",
            "floppy.imz",
            {"Z:\\"},
            Rows(
                {"                     Volume label of drive Z: is : FLOPPY12                    ",
                 "                                Directory of Z:\\                               ",
                 "README   TXT         6   3-04-91  05:06   ARC             ",
                 "RDONLY   DAT     1,000   2-29-00  12:00 * ARC             R-O",
                 "LONGFI~1 TEX        33   7-01-24  08:30   ARC             ",
                 "PLAIN                0   1-01-80  00:00 *                 ",
                 "LOWER    TXT         7  12-31-07  23:58   ARC             ",
                 "DOCS          {DIR}      6-15-93  10:40 *     DIR         ",
                 "1,046 (2,560) Bytes           1,457,664 disk bytes total  640K total DOS memory",
                 "       6  Files               1,452,032 disk bytes free   589,824 bytes free "})},
        // An archive is a fixed local drive: "-N" and "-F" list it.
        ListingCase{
            "ImagesListedAsFiles",
            "disks.zip",
            {"Z:\\", "-N", "-F"},
            Rows(
                {"                          Drive Z: has no volume name                          ",
                 "                                Directory of Z:\\                               ",
                 "README   TXT        50   1-02-98  03:04   ARC             ",
                 "DISK1    IMG 1,474,560   1-02-98  03:04   ARC             ",
                 "HD       IMG  16777216   1-02-98  03:04   ARC             ",
                 " 18251826 (19,737) Bytes         20,037 disk bytes total  640K total DOS memory",
                 "       3  Files                       0 disk bytes free   589,824 bytes free "})},
        ListingCase{
            "LogicalDriveOfAMember",
            "disks.zip#HD.IMG#5",
            {"Z:\\"},
            Rows(
                {"                     Volume label of drive Z: is : LOGICAL5                    ",
                 "                                Directory of Z:\\                               ",
                 "FIVE     TXT       500   5-05-95  05:05   ARC             ",
                 "500 (512) Bytes               1,025,536 disk bytes total  640K total DOS memory",
                 "       1  File                1,025,024 disk bytes free   589,824 bytes "
                 "free "})}),
    test::CaseName());

// With another drive as the target, the space is that drive's clusters, not the compressed sizes.
TEST(ArchiveBinaryTest, TheSpaceOnAnotherTargetDriveIsItsClusters) {
  const std::string fixtures = TAV_FIXTURE_IMAGES;
  ProcessRun run;
  run.arguments = {"Z:\\", "}A:"};
  // Both drives need a mapping: Z: supplies the entries, A: the cluster size and the totals of the
  // last lines.
  run.environment = {{"TAVDRIVE_Z", fixtures + "/dosattr.zip"},
                     {"TAVDRIVE_A", fixtures + "/floppy12.img"},
                     {"TZ", "UTC"},
                     {"LC_ALL", "C"}};
  const ProcessResult result = RunTavBinary(run);
  EXPECT_EQ(result.status, 0) << result.err;
  // The 1,000 bytes of README.TXT take two clusters of 512 and the 300 of FROZEN.TXT one, which
  // makes 1,536. DOCS adds no bytes but is the third of the "3 Files", as there is no "/E". The
  // disk totals are those that the zipped floppy shows above.
  EXPECT_EQ(
      result.out,
      Rows({"                   Volume label of drive Z: is : DOS SOFTWAR                   ",
            "                                Directory of Z:\\                               ",
            "README   TXT     1,000   3-01-94  09:15 *                 ",
            "FROZEN   TXT       300   3-02-94  10:20 *                 R-O",
            "DOCS          {DIR}      3-05-94  13:35 *     DIR         ",
            "1,300 (1,536) Bytes           1,457,664 disk bytes total  640K total DOS memory",
            "       3  Files               1,452,032 disk bytes free   589,824 bytes free "}));
}

// A member that is not there: the media error on standard output, the reason on standard error.
TEST(ArchiveBinaryTest, AMissingMemberIsAMediaErrorWithItsReason) {
  // The archive itself exists, and only the member after the "#" does not, so the run gets as far
  // as looking the name up. The mapping is kept in a variable because the message repeats it
  // whole, suffix included.
  const std::string mapping = std::string(TAV_FIXTURE_IMAGES) + "/disks.zip#DISK9.IMG";
  ProcessRun run;
  run.arguments = {"Z:\\"};
  run.environment = {{"TAVDRIVE_Z", mapping}, {"TZ", "UTC"}, {"LC_ALL", "C"}};
  const ProcessResult result = RunTavBinary(run);
  EXPECT_EQ(result.status, 1);
  EXPECT_EQ(result.out, "Check your disk!!!!  Media Error reported!\r\n");
  // Standard error repeats the text of standard output between the program's name and the mapping,
  // then gives the reason. It ends in a bare LF, while the line on standard output ends in CR and
  // LF.
  EXPECT_EQ(result.err, "tav: Check your disk!!!!  Media Error reported!: " + mapping +
                            ": the archive has no member DISK9.IMG\n");
}

}  // namespace
}  // namespace tav::test
