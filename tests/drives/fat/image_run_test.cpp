// Whole runs of the program on image drives: what the image drive delivers reaches the listing,
// and its media faults reach the failure trap.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "drives/fat/image_drive.h"
#include "support/fat_image_file.h"
#include "support/run_tav.h"

namespace tav::test {
namespace {

// Where each text first occurs in the output at or after the previous one; npos when missing.
std::vector<size_t> InOrder(const std::string& output, const std::vector<std::string>& texts) {
  std::vector<size_t> found;
  size_t from = 0;
  for (const std::string& text : texts) {
    size_t at = output.find(text, from);
    found.push_back(at);
    if (at != std::string::npos) from = at + text.size();
  }
  return found;
}

TEST(FatRunTest, ATreeListingShowsTheImageInDiskOrderWithItsFigures) {
  FatImageFile image("floppy12");
  TestMachine machine;
  machine.SetDrive('A', OpenFatImageDrive(image.path()));
  RunResult run = RunTav(machine, "A:\\*.* /E");
  EXPECT_EQ(run.status, 0);
  std::vector<size_t> found =
      InOrder(run.bytes,
              {"FLOPPY12", "README   TXT", "RDONLY   DAT", "LONGFI~1 TEX", "PLAIN", "LOWER    TXT",
               "DOCS", "Directory of A:\\DOCS", "NOTE     TXT", "1,457,664", "1,452,032"});
  for (size_t i = 0; i < found.size(); ++i) EXPECT_NE(found[i], std::string::npos) << i;
  EXPECT_EQ(run.bytes.find("HIDDEN"), std::string::npos);
  EXPECT_EQ(run.bytes.find("INNER"), std::string::npos);
}

// A damaged disk may store lower-case letters in an 8.3 name: the walk enters the directory by
// the name it lists.
TEST(FatRunTest, AWalkEntersADirectoryStoredWithLowerCaseLetters) {
  FatImageFile image("floppy12");
  image.Patch(0x2740, {'D', 'o', 'c', 's'});  // the root's entry of DOCS
  TestMachine machine;
  machine.SetDrive('A', OpenFatImageDrive(image.path()));
  const RunResult run = RunTav(machine, "A:\\ /DT +H");
  EXPECT_EQ(run.status, 0) << run.bytes;
  EXPECT_NE(run.bytes.find("A:\\Docs\r\nA:\\Docs\\INNER\r\n"), std::string::npos) << run.bytes;
}

struct FaultCase {
  std::string what;
  std::function<void(FatImageFile&)> damage;
  std::string commandLine;
  std::string message;
};
void PrintTo(const FaultCase& c, std::ostream* os) {
  *os << '"' << c.commandLine << "\" on a damaged floppy12";
}

class FatRunFaultTest : public testing::TestWithParam<FaultCase> {};

TEST_P(FatRunFaultTest, EndsWithTheTrapsMessage) {
  FatImageFile image("floppy12");
  GetParam().damage(image);
  TestMachine machine;
  machine.SetDrive('A', OpenFatImageDrive(image.path()));
  RunResult run = RunTav(machine, GetParam().commandLine);
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.bytes.find(GetParam().message), std::string::npos) << run.bytes;
}

INSTANTIATE_TEST_SUITE_P(
    Images, FatRunFaultTest,
    testing::Values(FaultCase{"UnusableBootSector", [](FatImageFile& i) { i.PatchLe16(0x0B, 0); },
                              "A:", "Check your disk!!!!  Media Error reported!"},
                    // The FAT12 entry of DOCS (cluster 9) names cluster 9 again.
                    FaultCase{"LoopingChain",
                              [](FatImageFile& i) {
                                i.Patch(0x200 + 13, {0x99, 0x00});
                              },
                              "A:\\*.* /E", "Fatal error: general failure (code 57)"},
                    FaultCase{"MissingImage", [](FatImageFile& i) { i.Remove(); },
                              "A:", "Disk Drive not ready!"}),
    [](const testing::TestParamInfo<FaultCase>& info) { return info.param.what; });

}  // namespace
}  // namespace tav::test
