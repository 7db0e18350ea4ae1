#include "cmdline/file_pattern.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "support/fake_dos.h"

namespace tav {
namespace {

using testing_cmdline::FakeDos;
using testing_cmdline::ParseCommand;

struct PatternCase {
  const char* text;
  const char* pattern;
};
void PrintTo(const PatternCase& c, std::ostream* os) {
  *os << '"' << c.text << '"';
}

class StripSwitchesTest : public testing::TestWithParam<PatternCase> {};

TEST_P(StripSwitchesTest, LeavesThePatternText) {
  FakeDos dos;
  const auto parsed = ParseCommand(dos, GetParam().text);
  EXPECT_FALSE(parsed.endStatus.has_value());
  EXPECT_EQ(parsed.pattern, GetParam().pattern);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, StripSwitchesTest,
    testing::Values(PatternCase{"", ""}, PatternCase{"  *.*   /P  /E ", "*.*"},
                    // A switch character takes the one character after it along.
                    PatternCase{"C:\\MY-DIR\\*.*", "C:\\MYIR\\*.*"}, PatternCase{"A+B-C", "A"},
                    PatternCase{"//XY", "Y"}, PatternCase{"*.* }C:", "*.*}C:"},
                    // The three-character switches are cut whole before the stripping.
                    PatternCase{"/DT C:\\DOS", "C:\\DOS"}, PatternCase{"/NDFOO", "FOO"},
                    PatternCase{"FOO/NHBAR", "FOOBAR"}, PatternCase{"/DFOO", "FOO"},
                    PatternCase{"\\DOS\\*.EXE /B /S", "\\DOS\\*.EXE"}));

struct ImpliedCase {
  const char* text;
  bool stdoutDevice;
  bool includeSystem, includeHidden, showDecor, includeDirs, onlyDirs, searchSubdirs, fullPaths;
};
void PrintTo(const ImpliedCase& c, std::ostream* os) {
  *os << '"' << c.text << '"';
}

class ImpliedSwitchesTest : public testing::TestWithParam<ImpliedCase> {};

TEST_P(ImpliedSwitchesTest, FollowFromTheSwitches) {
  FakeDos dos;
  dos.stdoutDevice = GetParam().stdoutDevice;
  const OptionState o = ParseCommand(dos, GetParam().text).options;
  const ImpliedCase& c = GetParam();
  EXPECT_EQ(o.includeSystem, c.includeSystem);
  EXPECT_EQ(o.includeHidden, c.includeHidden);
  EXPECT_EQ(o.showDecor, c.showDecor);
  EXPECT_EQ(o.includeDirs, c.includeDirs);
  EXPECT_EQ(o.onlyDirs, c.onlyDirs);
  EXPECT_EQ(o.searchSubdirs, c.searchSubdirs);
  EXPECT_EQ(o.fullPaths, c.fullPaths);
}

INSTANTIATE_TEST_SUITE_P(
    Switches, ImpliedSwitchesTest,
    testing::Values(ImpliedCase{"", false, false, false, true, true, false, false, false},
                    ImpliedCase{"/S", true, true, false, true, true, false, false, false},
                    ImpliedCase{"/H", true, false, true, true, true, false, false, false},
                    ImpliedCase{"/B", true, false, false, true, false, false, false, true},
                    ImpliedCase{"/B", false, false, false, false, false, false, false, true},
                    // "/DT" turns full paths on after the decoration was decided.
                    ImpliedCase{"/DT", false, false, false, true, false, true, true, true},
                    ImpliedCase{"/DT /B", false, false, false, false, false, true, true, true}));

}  // namespace
}  // namespace tav
