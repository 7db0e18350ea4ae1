/*
 * Feeds command texts to ParseCommand and compares what comes back with tables of expected
 * results. One suite checks how the file specification and the target drive are told apart from
 * the switches, and which leftover words are reported. The other checks options that follow from a
 * switch, such as full paths from "/B", and how the kind of standard output changes them. A test
 * body builds its own TestMachine, so cases share no state and a new case is just a new row.
 */
#include "cmdline/file_pattern.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "support/case_name.h"
#include "support/parse_command.h"
#include "support/test_machine.h"

namespace tav {
namespace {

using test::TestMachine;
using testing_cmdline::ParseCommand;

// One command text with the parse it should give. The pattern keeps the case it was typed in,
// while unused words are reported in capitals: "a.txt b.txt" gives the pattern "a.txt" and a
// report naming B.TXT.
struct PatternCase {
  const char* name;
  const char* text;
  const char* pattern;
  // Keeps its brace, as in "}C:", and is empty when the text names no target.
  const char* targetToken;
  const char* errors;  // standard error
};
// gtest finds this overload by argument-dependent lookup, so it has to stay in the namespace of
// PatternCase. Without it a failing case would show the struct's raw bytes.
void PrintTo(const PatternCase& c, std::ostream* os) {
  *os << '"' << c.text << '"';
}

class FileSpecTest : public testing::TestWithParam<PatternCase> {};

TEST_P(FileSpecTest, TakesTheSpecificationAndNamesWhatIsNotUsed) {
  TestMachine machine;
  const auto parsed = ParseCommand(machine.Machine(), GetParam().text);
  // An unused word does not end the command: no status is set and nothing is printed, even in the
  // rows that expect a report in errors.
  EXPECT_FALSE(parsed.endStatus.has_value());
  EXPECT_EQ(parsed.printed, "");
  EXPECT_EQ(parsed.pattern, GetParam().pattern);
  EXPECT_EQ(parsed.targetToken, GetParam().targetToken);
  EXPECT_EQ(parsed.errors, GetParam().errors);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, FileSpecTest,
    testing::Values(
        PatternCase{"Empty", "", "", "", ""},
        PatternCase{"BlanksAndSwitches", "  *.*   /P  /E ", "*.*", "", ""},
        PatternCase{"AsTyped", "c:\\Foo\\*.txt", "c:\\Foo\\*.txt", "", ""},
        // "-" and "+" inside a name are the name's.
        PatternCase{"DashInADirectoryName", "C:\\MY-DIR\\*.*", "C:\\MY-DIR\\*.*", "", ""},
        PatternCase{"PlusAndMinusInAName", "A+B-C", "A+B-C", "", ""},
        PatternCase{"DoubleSlash", "//XY", "Y", "", ""},
        PatternCase{"QuotedNameWithBlanks", "\"C:\\Program Files\" /B", "C:\\Program Files", "",
                    ""},
        PatternCase{"TargetDriveApart", "*.* }C:", "*.*", "}C:", ""},
        PatternCase{"SlashDTCutWhole", "/DT C:", "C:", "", ""},
        PatternCase{"SlashNDCutWhole", "/NDFOO", "FOO", "", ""},
        PatternCase{"SlashNHInsideAWord", "FOO/NHBAR", "FOOBAR", "", ""},
        PatternCase{"SlashDTakesOneCharacter", "/DFOO", "FOO", "", ""},
        PatternCase{"PathWithSwitches", "\\DOS\\*.EXE /B /S", "\\DOS\\*.EXE", "", ""},
        // A bare drive is the drive of the specification wherever it stands.
        PatternCase{"DriveBeforeThePattern", "A: *.TXT", "A:*.TXT", "", ""},
        PatternCase{"DriveAfterThePattern", "*.TXT A:", "A:*.TXT", "", ""},
        PatternCase{"SecondDrive", "C:\\DOS A:", "C:\\DOS", "", "tav: not used: A:\n"},
        // Words the listing does not use are named; names as a shell makes them of a pattern
        // get the hint, with a pattern that matches them all.
        PatternCase{"ShellsNames", "a.txt b.txt", "a.txt", "",
                    "tav: not used: B.TXT (quote a pattern so that the shell leaves it to tav: "
                    "tav '*.txt')\n"},
        PatternCase{"ShellsNamesWithSwitches", "/B report1.txt report2.txt report10.txt /E",
                    "report1.txt", "",
                    "tav: not used: REPORT2.TXT REPORT10.TXT (quote a pattern so that the shell "
                    "leaves it to tav: tav 'report*.txt')\n"},
        PatternCase{"ShellsNamesOfEveryKind", "Makefile notes.txt src", "Makefile", "",
                    "tav: not used: NOTES.TXT SRC (quote a pattern so that the shell leaves it "
                    "to tav: tav '*.*')\n"},
        PatternCase{"ShellsNameWithABlank", "a.txt \"my notes.txt\"", "a.txt", "",
                    "tav: not used: \"MY NOTES.TXT\" (quote a pattern so that the shell leaves "
                    "it to tav: tav '*.txt')\n"},
        PatternCase{"PathSplitAtABlank", "C:\\Program Files", "C:\\Program", "",
                    "tav: not used: FILES\n"},
        PatternCase{"SecondPattern", "*.TXT *.DOC", "*.TXT", "", "tav: not used: *.DOC\n"},
        // The tree starts at the root: a path given with it is not used.
        PatternCase{"TreeDropsThePath", "/DT C:\\DOS", "C:\\DOS", "", "tav: not used: \\DOS\n"},
        PatternCase{"TreeOfTheRoot", "/DT C:\\", "C:\\", "", ""},
        // A date that is not read: with "/=", the one of "/+"; the second of a kind.
        PatternCase{"DateOfPlusBesideEquals", "/=12-25-1991 /+01-01-1990", "", "",
                    "tav: not used: /+01-01-1990\n"},
        PatternCase{"SecondTime", "/:10:00 /:11:00", "", "", "tav: not used: /:11:00\n"}),
    test::CaseName());

// The rows fill these fields by position, and a bool in the wrong column still compiles, so the
// column header over the table has to follow the order here.
struct ImpliedCase {
  const char* name;
  const char* text;
  // An input like the text; the flags after it are expected results. "/B" expects decoration when
  // this is true and none when it is false.
  bool stdoutDevice;
  bool includeSystem, includeHidden, showDecor, includeDirs, onlyDirs, searchSubdirs, fullPaths;
};
void PrintTo(const ImpliedCase& c, std::ostream* os) {
  *os << '"' << c.text << (c.stdoutDevice ? "\" to a device" : "\" to a file");
}

class ImpliedSwitchesTest : public testing::TestWithParam<ImpliedCase> {};

TEST_P(ImpliedSwitchesTest, FollowFromTheSwitches) {
  TestMachine machine;
  // Has to be set before ParseCommand runs, because the decoration is decided during parsing.
  machine.platform.stdoutIsDevice = GetParam().stdoutDevice;
  // Copies the options out of the returned temporary, which is gone after this statement.
  const OptionState o = ParseCommand(machine.Machine(), GetParam().text).options;
  const ImpliedCase& c = GetParam();
  EXPECT_EQ(TakesWith(o.system), c.includeSystem);
  EXPECT_EQ(TakesWith(o.hidden), c.includeHidden);
  EXPECT_EQ(o.showDecor, c.showDecor);
  // Taking directories along with files and listing nothing but directories are separate answers:
  // "/DT" expects false here and true from ListsOnlyDirectories.
  EXPECT_EQ(TakesWith(o.directories), c.includeDirs);
  EXPECT_EQ(ListsOnlyDirectories(o), c.onlyDirs);
  EXPECT_EQ(o.searchSubdirs, c.searchSubdirs);
  EXPECT_EQ(o.fullPaths, c.fullPaths);
}

INSTANTIATE_TEST_SUITE_P(
    Switches, ImpliedSwitchesTest,
    testing::Values(
        // clang-format off
        //          name                    text      device system hidden decor  dirs   only   walk   paths
        ImpliedCase{"NoSwitches",           "",       false, false, false, true,  true,  false, false, false},
        ImpliedCase{"SlashSIncludesSystem", "/S",     true,  true,  false, true,  true,  false, false, false},
        ImpliedCase{"SlashHIncludesHidden", "/H",     true,  false, true,  true,  true,  false, false, false},
        ImpliedCase{"SlashBToADevice",      "/B",     true,  false, false, true,  false, false, false, true},
        ImpliedCase{"SlashBToAFile",        "/B",     false, false, false, false, false, false, false, true},
        // "/DT" turns full paths on after the decoration was decided.
        ImpliedCase{"SlashDT",              "/DT",    false, false, false, true,  false, true,  true,  true},
        ImpliedCase{"SlashDTWithSlashB",    "/DT /B", false, false, false, false, false, true,  true,  true}),
    // clang-format on
    test::CaseName());

}  // namespace
}  // namespace tav
