// The built binary on FAT and CD images whose subdirectories lead back into their own path: the
// walk ends with the trap and status 1 at once, where it had gone on without end.
#include <gtest/gtest.h>

#include <string>

#include "support/case_name.h"
#include "support/directory_cycles.h"
#include "support/posix/tav_process.h"

namespace tav::test {
namespace {

const std::string kTrapLine = "Fatal error: general failure (code 57)";

class DirectoryCycleBinaryTest : public DirectoryCycleTest {};

TEST_P(DirectoryCycleBinaryTest, TheBinaryEndsWithTheMediaError) {
  for (const std::string option : {"/E", "/DT"}) {
    ProcessRun run;
    run.arguments = {"A:\\", option};
    run.environment = {{"TAVDRIVE_A", image_.path()}, {"TZ", "UTC"}, {"LC_ALL", "C"}};
    const ProcessResult result = RunTavBinary(run);
    EXPECT_EQ(result.status, 1) << option;
    EXPECT_TRUE(result.out.ends_with(kTrapLine + "\r\n")) << option << "\n" << result.out;
    EXPECT_EQ(result.err, "tav: " + kTrapLine + "\n") << option;
  }
}

INSTANTIATE_TEST_SUITE_P(Images, DirectoryCycleBinaryTest, testing::ValuesIn(DirectoryCycleCases()),
                         CaseName());

}  // namespace
}  // namespace tav::test
