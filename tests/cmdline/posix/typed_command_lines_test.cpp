// Command lines as people type them, run in-process over a host tree: names with blanks, names
// beyond ASCII, names exactly as typed, dashes inside names and the words a listing leaves unused.
// The platform hands the machine UTF-8 with a word that holds blanks in quotes.
#include <gtest/gtest.h>

#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "drives/host/drive.h"
#include "support/case_name.h"
#include "support/locate_run.h"
#include "support/posix/host_tree.h"
#include "support/run_tav.h"
#include "support/walk_expect.h"

namespace tav {
namespace {

using testing_cmdline::ListedPaths;

constexpr char kUumlaut[] = "\xC3\x9C";   // U+00DC in UTF-8; 9Ah in code page 437
constexpr char kEuro[] = "\xE2\x82\xAC";  // U+20AC, which code page 437 does not hold

void MakeTree(const test::HostTree& tree) {
  const std::string umlaut = kUumlaut, euro = kEuro;
  for (const std::string& dir :
       {std::string("Documents"), std::string("Documents/Quarterly Reports"),
        std::string("My Documents"), std::string("My Documents/sub"), std::string("Foo"),
        std::string("FOO"), std::string("usr"), std::string("usr/lib"),
        std::string("usr/lib/x86_64-linux-gnu"), umlaut + "ber", umlaut + "mlaut Ordner",
        umlaut + "n\xC3\xAF" + "code", euro + "dir"}) {
    tree.Dir(dir);
  }
  for (const std::string& file :
       {std::string("Documents/Quarterly Reports/q1.txt"), std::string("My Documents/sub/s.txt"),
        std::string("Foo/lower.txt"), std::string("FOO/upper.txt"),
        std::string("usr/lib/x86_64-linux-gnu/libc.so"),
        std::string("usr/lib/x86_64-linux-gnu/.hidden"), umlaut + "ber/u.txt",
        umlaut + "mlaut Ordner/m.txt", euro + "uro.txt", std::string("a.txt"),
        std::string("b.txt")}) {
    tree.File(file, 1);
  }
}

struct TypedCase {
  const char* name;
  std::string line;  // as the platform hands it over
  std::map<std::string, std::string> environment;
  std::vector<std::string> listed;  // the "/B" lines, in code page 437
  std::string errors;               // "{root}" stands for the tree's host path
  int status;
};
void PrintTo(const TypedCase& c, std::ostream* os) {
  *os << '\'' << c.line << '\'';
  for (const auto& [name, value] : c.environment) *os << " with " << name << "='" << value << '\'';
}

class TypedCommandLineTest : public testing::TestWithParam<TypedCase> {};

TEST_P(TypedCommandLineTest, ListsWhatTheLineNames) {
  test::HostTree tree;
  MakeTree(tree);
  test::TestMachine machine;
  machine.SetDrive('C', OpenHostDrive(tree.root()));
  machine.Start('C', "\\");
  machine.platform.environment = GetParam().environment;
  const auto result = test::RunTav(machine, GetParam().line);
  EXPECT_EQ(ListedPaths(result.bytes), GetParam().listed);
  std::string errors = GetParam().errors;
  if (const size_t root = errors.find("{root}"); root != std::string::npos) {
    errors.replace(root, 6, tree.root());
  }
  EXPECT_EQ(result.errors, errors);
  EXPECT_EQ(result.status, GetParam().status);
}

// A word with blanks is one name: quoted as the platform quotes a shell's word, or by the user
// inside a word or in TAVCMD.
INSTANTIATE_TEST_SUITE_P(Blanks, TypedCommandLineTest,
                         testing::Values(TypedCase{"QuotedWordWithBlanks",
                                                   "/B \"C:\\Documents\\Quarterly Reports\\*.TXT\"",
                                                   {},
                                                   {"C:\\DOCUME~1\\QUARTE~1\\Q1.TXT"},
                                                   "",
                                                   0},
                                         TypedCase{"QuotesInsideAPath",
                                                   "C:\\\"My Documents\"\\sub /B",
                                                   {},
                                                   {"C:\\MYDOCU~1\\SUB\\S.TXT"},
                                                   "",
                                                   0},
                                         TypedCase{"QuotesInTavcmd",
                                                   "",
                                                   {{"TAVCMD", "\"C:\\My Documents\\sub\" /B"}},
                                                   {"C:\\MYDOCU~1\\SUB\\S.TXT"},
                                                   "",
                                                   0},
                                         TypedCase{"QuoteLeftOpenBeforeTavcmd",
                                                   "\"C:\\My Documents\\sub",
                                                   {{"TAVCMD", "/B"}},
                                                   {"C:\\MYDOCU~1\\SUB\\S.TXT"},
                                                   "",
                                                   0},
                                         TypedCase{"BlankOutsideQuotesEndsTheName",
                                                   "/B C:\\My Documents\\sub",
                                                   {},
                                                   {"\a"},
                                                   "tav: not used: DOCUMENTS\\SUB\n",
                                                   0}),
                         test::CaseName());

// UTF-8 is read as code page 437, with the same table the output uses; what the code page
// cannot hold is a "?", which matches only where a wildcard may stand, and is named.
INSTANTIATE_TEST_SUITE_P(
    Letters, TypedCommandLineTest,
    testing::Values(
        TypedCase{"HostName",
                  "/B C:\\" + std::string(kUumlaut) + "ber",
                  {},
                  {"C:\\\x9A"
                   "BER\\U.TXT"},
                  "",
                  0},
        TypedCase{"HostNameInAnotherCase",
                  "/B c:\\\xC3\xBC"
                  "BER",
                  {},
                  {"C:\\\x9A"
                   "BER\\U.TXT"},
                  "",
                  0},
        TypedCase{"AliasShownBefore",
                  "/B C:\\" + std::string(kUumlaut) + "MLAUT~1",
                  {},
                  {"C:\\\x9A"
                   "MLAUT~1\\M.TXT"},
                  "",
                  0},
        TypedCase{"InTavcmd",
                  "/B",
                  {{"TAVCMD", " C:\\" + std::string(kUumlaut) + "ber"}},
                  {"C:\\\x9A"
                   "BER\\U.TXT"},
                  "",
                  0},
        TypedCase{"NoFormInAPattern",
                  "/B C:\\" + std::string(kEuro) + "uro*.txt",
                  {},
                  {"C:\\_URO~1.TXT"},
                  "tav: U+20AC \"\xE2\x82\xAC\" has no code page 437 form: read as \"?\"\n",
                  0},
        TypedCase{"NoFormInADirectory",
                  "/B C:\\" + std::string(kEuro) + "dir\\*.*",
                  {},
                  {"Invalided Pathway.......\a"},
                  "tav: U+20AC \"\xE2\x82\xAC\" has no code page 437 form: read as \"?\"\n"
                  "tav: Invalided Pathway.......\n",
                  1},
        TypedCase{"NoFormInTavcmd",
                  "/B",
                  {{"TAVCMD", "C:\\A.TXT " + std::string(kEuro) + "\xE2\x86\x92"}},
                  {"C:\\A.TXT"},
                  "tav: U+20AC \"\xE2\x82\xAC\" has no code page 437 form: read as \"?\"\n"
                  "tav: U+2192 \"\xE2\x86\x92\" has no code page 437 form: read as \"?\"\n"
                  "tav: not used: ??\n",
                  0},
        TypedCase{"TavcmdLeftOutIsNotTold",
                  "/B C:\\A.TXT /O",
                  {{"TAVCMD", kEuro}},
                  {"C:\\A.TXT"},
                  "",
                  0}),
    test::CaseName());

// The host name exactly as typed comes before the look-ups that let case go.
INSTANTIATE_TEST_SUITE_P(
    Case, TypedCommandLineTest,
    testing::Values(TypedCase{"Foo", "/B C:\\Foo", {}, {"C:\\FOO~2\\LOWER.TXT"}, "", 0},
                    TypedCase{"FOO", "/B C:\\FOO", {}, {"C:\\FOO~1\\UPPER.TXT"}, "", 0},
                    TypedCase{
                        "FooAsAPattern", "/B C:\\Foo\\*.TXT", {}, {"C:\\FOO~2\\LOWER.TXT"}, "", 0},
                    TypedCase{"NeitherExactly",
                              "/B C:\\fOO\\",
                              {},
                              {"Invalided Pathway.......\a"},
                              "tav: Invalided Pathway.......: {root}/fOO: No such file or "
                              "directory\n",
                              1}),
    test::CaseName());

// A "-" or "+" inside a name is the name's; beside it, switches joined to switches still count.
INSTANTIATE_TEST_SUITE_P(
    Dashes, TypedCommandLineTest,
    testing::Values(
        TypedCase{"DashesInAName",
                  "C:\\USR\\LIB\\X86_64-LINUX-GNU /B",
                  {},
                  {"C:\\USR\\LIB\\X86_64~1\\LIBC.SO"},
                  "",
                  0},
        TypedCase{"BesidePlusHPlusS",
                  "C:\\usr\\lib\\x86_64-linux-gnu /B +H+S",
                  {},
                  {"C:\\USR\\LIB\\X86_64~1\\HIDDEN~1", "C:\\USR\\LIB\\X86_64~1\\LIBC.SO"},
                  "",
                  0},
        TypedCase{"BesideSlashEMinusL", "C:\\USR\\LIB\\X86_64-LINUX-GNU /B /E-L", {}, {}, "", 0},
        TypedCase{"MinusDMinusL", "-D-L /B C:\\USR\\LIB\\X86_64-LINUX-GNU", {}, {}, "", 0}),
    test::CaseName());

// A shell that expanded a pattern hands over names; those the listing does not use are named.
INSTANTIATE_TEST_SUITE_P(
    UnusedWords, TypedCommandLineTest,
    testing::Values(
        TypedCase{"ShellExpandedPattern",
                  "/B a.txt b.txt",
                  {},
                  {"C:\\A.TXT"},
                  "tav: not used: B.TXT (quote a pattern so that the shell leaves it to tav: tav "
                  "'*.txt')\n",
                  0},
        TypedCase{
            "QuotedPattern", "/B *.txt", {}, {"C:\\A.TXT", "C:\\B.TXT", "C:\\_URO~1.TXT"}, "", 0}),
    test::CaseName());

// The heading shows the directory as typed, upper-cased in code page 437 as DOS shows a path.
TEST(TypedCommandLineHeadingTest, ShowsTheTypedPathUpperCased) {
  test::HostTree tree;
  MakeTree(tree);
  for (const auto& [line, heading] : std::vector<std::pair<std::string, std::string>>{
           {"\"c:\\documents\\quarterly reports\"", "\\DOCUMENTS\\QUARTERLY REPORTS"},
           {std::string("C:\\") + kUumlaut + "n\xC3\xAF" + "code",
            "\\\x9AN\x8B"
            "CODE"}}) {
    test::TestMachine machine;
    machine.SetDrive('C', OpenHostDrive(tree.root()));
    machine.Start('C', "\\");
    const auto result = test::RunTav(machine, line);
    const std::string second = result.bytes.substr(result.bytes.find("\r\n") + 2);
    EXPECT_EQ(second.substr(0, second.find("\r\n")), test::Heading(heading)) << line;
    EXPECT_EQ(result.status, 0) << line;
  }
}

}  // namespace
}  // namespace tav
