/*
 * Checks how the names of one directory become DOS names. Each case gives DosNamesOf a list of
 * long names with the volume's short names, empty where there is none, and expects one DOS name
 * per entry in the same order.
 */
#include "drives/win32/entry_names.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "support/case_name.h"

namespace tav {
namespace {

struct NamesCase {
  const char* name;
  std::vector<EntryNames> entries;
  std::vector<std::string> expected;
};
void PrintTo(const NamesCase& c, std::ostream* os) {
  *os << c.name << ":";
  for (const EntryNames& e : c.entries) *os << " " << e.longName << "/" << e.alternate;
}

class DosNamesTest : public ::testing::TestWithParam<NamesCase> {};

TEST_P(DosNamesTest, TakesTheVolumesNamesWhereItHasThemAndTavsRulesElsewhere) {
  EXPECT_EQ(DosNamesOf(GetParam().entries), GetParam().expected);
}

// Names that differ in case alone would both become README.TXT, so both get a number, and the
// numbers need not follow the order of the entries. In the last case the two UTF-8 bytes of a
// small e acute become the single byte 0x90, its capital in code page 437.
INSTANTIATE_TEST_SUITE_P(
    Directories, DosNamesTest,
    ::testing::Values(
        NamesCase{"VolumeNames",
                  {{"readme.txt", ""}, {"A long name.text", "ALONGN~1.TEX"}, {"DOCS", ""}},
                  {"README.TXT", "ALONGN~1.TEX", "DOCS"}},
        NamesCase{"VolumesOwnAliasesKept",
                  {{"Program Files", "PROGRA~2"}, {"Program Files (x86)", "PROGRA~1"}},
                  {"PROGRA~2", "PROGRA~1"}},
        NamesCase{"NoShortNamesOnTheVolume",
                  {{"zeta long name.txt", ""}, {"alpha long name.txt", ""}, {"plain.txt", ""}},
                  {"ZETALO~1.TXT", "ALPHAL~1.TXT", "PLAIN.TXT"}},
        NamesCase{"OneEntryWithoutItsShortName",
                  {{"first long name.doc", "FIRSTL~1.DOC"}, {"second long name.doc", ""}},
                  {"FIRSTL~1.DOC", "SECOND~1.DOC"}},
        NamesCase{"NamesThatDifferInCaseAlone",
                  {{"Readme.txt", ""}, {"README.TXT", ""}},
                  {"README~2.TXT", "README~1.TXT"}},
        NamesCase{"CodePageLetters", {{"\xc3\xa9t\xc3\xa9.txt", ""}}, {"\x90T\x90.TXT"}}),
    test::CaseName());

}  // namespace
}  // namespace tav
