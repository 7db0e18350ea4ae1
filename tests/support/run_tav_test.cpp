/*
 * Checks that a run with an empty command line, started in \DOCS, returns 0, shows the file placed
 * there and writes no errors.
 */
#include "support/run_tav.h"

#include <gmock/gmock.h>

namespace tav::test {
namespace {

using testing::HasSubstr;

TEST(RunTavTest, RunsTheProgramOnTheTestMachine) {
  TestMachine machine;
  machine.Drive('C').AddFile("\\DOCS\\REPORT.TXT", 1234);
  machine.Start('C', "\\DOCS");
  const RunResult result = RunTav(machine, "");
  EXPECT_EQ(result.status, 0);
  EXPECT_THAT(result.bytes, HasSubstr("REPORT"));
  EXPECT_THAT(result.bytes, HasSubstr("\r\n"));
  EXPECT_EQ(result.errors, "");
}

}  // namespace
}  // namespace tav::test
