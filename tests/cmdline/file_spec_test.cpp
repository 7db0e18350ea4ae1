/*
 * Runs command texts through ParseCommand and compares the remaining specification text and the
 * options that the switches imply. Each case gets its own FakeDos, whose stdoutDevice flag is the
 * one outside condition varied here. The cases carry no names, so GoogleTest numbers them by their
 * place in the table.
 */
#include "cmdline/file_spec.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "cmdline/fake_dos.h"

namespace tav {
namespace {

using testing_cmdline::FakeDos;
using testing_cmdline::ParseCommand;

struct SpecCase {
  const char* text;
  // The text after switches and blanks are removed, not yet split into drive, directory and name:
  // "*.* }C:" becomes "*.*}C:".
  const char* spec;
};
void PrintTo(const SpecCase& c, std::ostream* os) {
  *os << '"' << c.text << '"';
}

class StripSwitchesTest : public testing::TestWithParam<SpecCase> {};

TEST_P(StripSwitchesTest, LeavesTheSpecificationText) {
  FakeDos dos;
  const auto parsed = ParseCommand(dos, GetParam().text);
  // An end status would mean that ParseCommand stopped, and the specification would then say
  // nothing about the stripping.
  EXPECT_FALSE(parsed.endStatus.has_value());
  EXPECT_EQ(parsed.spec, GetParam().spec);
}

// "A+B-C" loses +B and then -C, leaving A. "/DT C:\DOS" shows why the longer switch is cut first:
// taking only the D along would leave a T in front of the path.
INSTANTIATE_TEST_SUITE_P(
    Texts, StripSwitchesTest,
    testing::Values(SpecCase{"", ""}, SpecCase{"  *.*   /P  /E ", "*.*"},
                    // A switch character takes the one character after it along.
                    SpecCase{"C:\\MY-DIR\\*.*", "C:\\MYIR\\*.*"}, SpecCase{"A+B-C", "A"},
                    SpecCase{"//XY", "Y"}, SpecCase{"*.* }C:", "*.*}C:"},
                    // The three-character switches are cut whole before the stripping.
                    SpecCase{"/DT C:\\DOS", "C:\\DOS"}, SpecCase{"/NDFOO", "FOO"},
                    SpecCase{"FOO/NHBAR", "FOOBAR"}, SpecCase{"/DFOO", "FOO"},
                    SpecCase{"\\DOS\\*.EXE /B /S", "\\DOS\\*.EXE"}));

struct ImpliedCase {
  const char* text;
  bool stdoutDevice;
  // Filled by position in the rows below, so the order of these members is part of the table's
  // meaning.
  bool includeSystem, includeHidden, showDecor, includeDirs, onlyDirs, searchSubdirs, fullPaths;
};
// The two "/B" rows print alike; their indexes 3 (device) and 4 (file) tell them apart.
void PrintTo(const ImpliedCase& c, std::ostream* os) {
  *os << '"' << c.text << '"';
}

class ImpliedSwitchesTest : public testing::TestWithParam<ImpliedCase> {};

TEST_P(ImpliedSwitchesTest, FollowFromTheSwitches) {
  FakeDos dos;
  // Must precede the parse, which decides showDecor from it.
  dos.stdoutDevice = GetParam().stdoutDevice;
  // Copies the options, as the parse result is a temporary that ends with this line.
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

// "/B" turns includeDirs off and fullPaths on for both kinds of output; just showDecor differs.
// With "/DT /B" the output is a file, so the decoration goes while onlyDirs and searchSubdirs stay
// on.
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
