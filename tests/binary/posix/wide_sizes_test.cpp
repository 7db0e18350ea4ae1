// The built binary over a host directory of sparse files of today's sizes: entry lines with their
// sizes one blank apart, a summary of two lines within 80 columns, size bounds beyond 32 bits.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "support/posix/host_tree.h"
#include "support/posix/tav_process.h"

namespace tav::test {
namespace {

constexpr time_t kMay7th2024At0905Utc = 1'715'072'700;

// The lines of the stream, each without its CR LF.
std::vector<std::string> CrLfLines(const std::string& bytes) {
  std::vector<std::string> lines;
  for (size_t start = 0, end; (end = bytes.find("\r\n", start)) != std::string::npos;
       start = end + 2) {
    lines.push_back(bytes.substr(start, end - start));
  }
  return lines;
}

class WideSizesBinaryTest : public testing::Test {
 protected:
  void SetUp() override {
    for (const auto& [name, size] : {std::pair<const char*, off_t>{"HUGE.IMG", 5'368'709'120},
                                     {"SMALL.TXT", 1'234},
                                     {"VAST.VHD", 12'345'678'901}}) {
      tree_.File(name, size);  // sparse: no disk space taken
      tree_.Time(name, kMay7th2024At0905Utc);
    }
  }

  ProcessResult Run(std::vector<std::string> arguments) const {
    ProcessRun run;
    run.arguments = std::move(arguments);
    run.environment = {{"TAVDRIVE_C", tree_.root()}, {"TZ", "UTC"}, {"LC_ALL", "C"}};
    run.workingDirectory = tree_.root();
    run.stdoutKind = StdoutKind::kFile;
    return RunTavBinary(run);
  }

  HostTree tree_;
};

// The drive figures are the host's own: the summary is checked for its shape, the entries to the
// byte.
TEST_F(WideSizesBinaryTest, EntryLinesAndSummary) {
  const ProcessResult result = Run({"C:\\"});
  EXPECT_EQ(result.status, 0);
  EXPECT_EQ(result.err, "");
  const std::vector<std::string> lines = CrLfLines(result.out);
  ASSERT_EQ(lines.size(), 7u) << result.out;
  EXPECT_EQ(lines[2], "HUGE     IMG 5368709120   5-07-24  09:05   ARC             ");
  EXPECT_EQ(lines[3], "SMALL    TXT     1,234   5-07-24  09:05   ARC             ");
  EXPECT_EQ(lines[4], "VAST     VHD 12345678901   5-07-24  09:05   ARC             ");
  EXPECT_EQ(lines[5].rfind("17,714,389,255 (", 0), 0u) << lines[5];
  for (const std::string& line : {lines[5], lines[6]}) {
    EXPECT_LE(line.size(), 80u) << line;
    EXPECT_EQ(line.find('%'), std::string::npos) << line;
  }
  EXPECT_EQ(lines[6].rfind("       3  Files", 0), 0u) << lines[6];
}

// In two columns the decimal dump of a ten-digit size runs past column 80: the next cell begins
// a line of its own in the stream, as on the screen, rather than at the end of the wrapped part.
TEST_F(WideSizesBinaryTest, DecimalDumpInTwoColumnsGivesEachCellItsLine) {
  const ProcessResult result = Run({"C:\\", "/ND", "/2"});
  EXPECT_EQ(result.status, 0);
  const std::vector<std::string> lines = CrLfLines(result.out);
  ASSERT_EQ(lines.size(), 7u) << result.out;
  EXPECT_EQ(lines[2].rfind("HUGE     IMG 5368709120   5-07-24\xB3 72  85  71  69", 0), 0u);
  EXPECT_EQ(lines[2].size(), 81u);
  EXPECT_EQ(lines[3].rfind("SMALL    TXT     1,234   5-07-24\xB3 83  77  65  76  76", 0), 0u);
  EXPECT_EQ(lines[4].rfind("VAST     VHD 12345678901   5-07-24\xB3 86  65  83  84", 0), 0u);
}

TEST_F(WideSizesBinaryTest, SizeBoundsBeyondThirtyTwoBits) {
  const ProcessResult atLeast = Run({"/B", "C:\\", "/)5,000,000,000"});
  EXPECT_EQ(atLeast.status, 0);
  EXPECT_EQ(atLeast.out, "C:\\HUGE.IMG    \r\nC:\\VAST.VHD    \r\n");
  EXPECT_EQ(atLeast.err, "");

  const ProcessResult between = Run({"/B", "C:\\", "/)5,368,709,120", "/(12,345,678,900"});
  EXPECT_EQ(between.status, 0);
  EXPECT_EQ(between.out, "C:\\HUGE.IMG    \r\n");

  const ProcessResult tooLarge = Run({"C:\\", "/(1,234,567,890,123,456,789"});
  EXPECT_EQ(tooLarge.status, 2);
  EXPECT_EQ(tooLarge.out, "Number specified too large !\a\r\n");
  EXPECT_EQ(tooLarge.err, "tav: Number specified too large !\n");
}

}  // namespace
}  // namespace tav::test
