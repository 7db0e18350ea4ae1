/*
 * Checks what is left of the command text once the switches are taken out, and which options
 * follow from switches and the kind of standard output. Both tables go through ParseCommand with a
 * new FakeDos for each case, so no setting carries over. One test reads the remaining pattern, the
 * other the resulting options.
 */
#include "cmdline/file_pattern.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "support/case_name.h"
#include "support/fake_dos.h"

namespace tav {
namespace {

using testing_cmdline::FakeDos;
using testing_cmdline::ParseCommand;

struct PatternCase {
  const char* name;
  const char* text;
  // Blanks are gone from it as well: "*.* }C:" is expected as "*.*}C:", with the target drive
  // still in place for later handling.
  const char* pattern;
};
void PrintTo(const PatternCase& c, std::ostream* os) {
  *os << '"' << c.text << '"';
}

class StripSwitchesTest : public testing::TestWithParam<PatternCase> {};

TEST_P(StripSwitchesTest, LeavesThePatternText) {
  FakeDos dos;
  const auto parsed = ParseCommand(dos, GetParam().text);
  // Checked first because a stopped parse would make the pattern meaningless.
  EXPECT_FALSE(parsed.endStatus.has_value());
  EXPECT_EQ(parsed.pattern, GetParam().pattern);
}

// In "C:\MY-DIR\*.*" the dash takes the D along, which leaves MYIR. Cutting "/ND" whole matters in
// "/NDFOO": the one-character rule alone would leave DFOO. In "//XY" both slashes and the X go.
INSTANTIATE_TEST_SUITE_P(
    Texts, StripSwitchesTest,
    testing::Values(PatternCase{"Empty", "", ""},
                    PatternCase{"BlanksAndSwitches", "  *.*   /P  /E ", "*.*"},
                    // A switch character takes the one character after it along.
                    PatternCase{"DashTakesTheNextCharacter", "C:\\MY-DIR\\*.*", "C:\\MYIR\\*.*"},
                    PatternCase{"PlusAndMinusTakeTheirCharacters", "A+B-C", "A"},
                    PatternCase{"DoubleSlash", "//XY", "Y"},
                    PatternCase{"TargetDriveKept", "*.* }C:", "*.*}C:"},
                    // The three-character switches are cut whole before the stripping.
                    PatternCase{"SlashDTCutWhole", "/DT C:\\DOS", "C:\\DOS"},
                    PatternCase{"SlashNDCutWhole", "/NDFOO", "FOO"},
                    PatternCase{"SlashNHInsideAWord", "FOO/NHBAR", "FOOBAR"},
                    PatternCase{"SlashDTakesOneCharacter", "/DFOO", "FOO"},
                    PatternCase{"PathWithSwitches", "\\DOS\\*.EXE /B /S", "\\DOS\\*.EXE"}),
    test::CaseName());

struct ImpliedCase {
  const char* name;
  const char* text;
  bool stdoutDevice;
  // The rows give these flags by position, so a change of order here silently changes the meaning
  // of each row.
  bool includeSystem, includeHidden, showDecor, includeDirs, onlyDirs, searchSubdirs, fullPaths;
};
void PrintTo(const ImpliedCase& c, std::ostream* os) {
  *os << '"' << c.text << (c.stdoutDevice ? "\" to a device" : "\" to a file");
}

class ImpliedSwitchesTest : public testing::TestWithParam<ImpliedCase> {};

TEST_P(ImpliedSwitchesTest, FollowFromTheSwitches) {
  FakeDos dos;
  // Has to be set before ParseCommand, since the decoration depends on it: "/B" keeps showDecor on
  // for a device and turns it off for a file.
  dos.stdoutDevice = GetParam().stdoutDevice;
  // The options are copied out of the temporary result, which is gone after this statement.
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

// "/DT" expects onlyDirs together with includeDirs off, so the two flags are not a subset of each
// other. "/S" and "/H" each set just their own include flag and leave the rest as without
// switches.
INSTANTIATE_TEST_SUITE_P(
    Switches, ImpliedSwitchesTest,
    testing::Values(
        ImpliedCase{"NoSwitches", "", false, false, false, true, true, false, false, false},
        ImpliedCase{"SlashSIncludesSystem", "/S", true, true, false, true, true, false, false,
                    false},
        ImpliedCase{"SlashHIncludesHidden", "/H", true, false, true, true, true, false, false,
                    false},
        ImpliedCase{"SlashBToADevice", "/B", true, false, false, true, false, false, false, true},
        ImpliedCase{"SlashBToAFile", "/B", false, false, false, false, false, false, false, true},
        // "/DT" turns full paths on after the decoration was decided.
        ImpliedCase{"SlashDT", "/DT", false, false, false, true, false, true, true, true},
        ImpliedCase{"SlashDTWithSlashB", "/DT /B", false, false, false, false, false, true, true,
                    true}),
    test::CaseName());

}  // namespace
}  // namespace tav
