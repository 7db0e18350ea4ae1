#include "platform/win32/command_line.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "support/case_name.h"

namespace tav {
namespace {

struct TailCase {
  const char* name;
  std::wstring line;
  std::string tail;
};
// GoogleTest finds this overload through the namespace and prints the case name rather than the
// raw bytes of the struct.
void PrintTo(const TailCase& c, std::ostream* os) {
  *os << c.name;
}

class CommandTailTest : public ::testing::TestWithParam<TailCase> {};

// What follows the program's name, as typed: a name with blanks keeps the quotes that make it one.
TEST_P(CommandTailTest, IsWhatFollowsTheProgramsNameInUtf8) {
  EXPECT_EQ(CommandTailOf(GetParam().line), GetParam().tail);
}

INSTANTIATE_TEST_SUITE_P(
    Lines, CommandTailTest,
    ::testing::Values(
        TailCase{"ProgramAlone", L"tav.exe", ""},
        TailCase{"BlanksAfterTheProgramAlone", L"tav.exe   ", ""},
        TailCase{"Switches", L"tav.exe /E   +H  *.TXT", "/E   +H  *.TXT"},
        TailCase{"QuotedProgramAndPath", L"\"C:\\Tools\\tav.exe\" \"C:\\Program Files\" /B",
                 "\"C:\\Program Files\" /B"},
        TailCase{"QuotedProgramWithBlanks", L"\"C:\\My Tools\\tav.exe\"/E", "/E"},
        TailCase{"TabAfterTheProgram", L"tav.exe\t\"D:\\My Documents\\sub\"",
                 "\"D:\\My Documents\\sub\""},
        // The backslash before a closing quote is the path's, as DOS reads it.
        TailCase{"BackslashBeforeAQuote", L"tav \"C:\\Program Files\\\" /E",
                 "\"C:\\Program Files\\\" /E"},
        TailCase{"Letters", L"tav \u00e9t\u00e9 \u4e2d", "\xc3\xa9t\xc3\xa9 \xe4\xb8\xad"}),
    test::CaseName());

}  // namespace
}  // namespace tav
