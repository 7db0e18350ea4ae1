// The built binary with its arguments as a shell hands them over: a word with blanks, the
// locale's characters, a pattern the shell expanded.
#include <gtest/gtest.h>

#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "support/case_name.h"
#include "support/posix/host_tree.h"
#include "support/posix/latin1_locale.h"
#include "support/posix/tav_process.h"

namespace tav::test {
namespace {

struct ArgumentsCase {
  const char* name;
  std::vector<std::string> arguments;
  const char* locale;  // LC_ALL
  std::string out;
  std::string err;
};
void PrintTo(const ArgumentsCase& c, std::ostream* os) {
  for (const std::string& argument : c.arguments) *os << '\'' << argument << "' ";
  *os << "in " << c.locale;
}

// C: the tree: Documents holds "Quarterly Reports"; "My Documents", "Über" (in UTF-8), Foo and FOO
// beside it, and a.txt and b.txt in its root, where the run starts.
class BinaryCommandLineTest : public testing::TestWithParam<ArgumentsCase> {
 protected:
  void SetUp() override {
    tree_.Dir("Documents");
    tree_.Dir("Documents/Quarterly Reports");
    tree_.File("Documents/Quarterly Reports/q1.txt", 1);
    tree_.Dir("My Documents");
    tree_.File("My Documents/s.txt", 1);
    tree_.Dir(
        "\xC3\x9C"
        "ber");
    tree_.File(
        "\xC3\x9C"
        "ber/u.txt",
        1);
    tree_.Dir("Foo");
    tree_.Dir("FOO");
    tree_.File("Foo/lower.txt", 1);
    tree_.File("FOO/upper.txt", 1);
    tree_.File("a.txt", 1);
    tree_.File("b.txt", 1);
  }

  ProcessResult Run(const std::vector<std::string>& arguments, const std::string& locale,
                    const std::map<std::string, std::string>& more = {}) {
    ProcessRun run;
    run.arguments = arguments;
    run.environment = {{"TAVDRIVE_C", tree_.root()}, {"LC_ALL", locale}};
    run.environment.insert(more.begin(), more.end());
    run.workingDirectory = tree_.root();
    run.stdoutKind = StdoutKind::kFile;
    return RunTavBinary(run);
  }

  HostTree tree_;
};

TEST_P(BinaryCommandLineTest, ListsWhatTheArgumentsName) {
  const ProcessResult result = Run(GetParam().arguments, GetParam().locale);
  EXPECT_EQ(result.out, GetParam().out);
  EXPECT_EQ(result.err, GetParam().err);
  EXPECT_EQ(result.status, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Words, BinaryCommandLineTest,
    testing::Values(
        ArgumentsCase{"WordWithBlanks",
                      {"/B", "C:\\Documents\\Quarterly Reports\\*.TXT"},
                      "C",
                      "C:\\DOCUME~1\\QUARTE~1\\Q1.TXT      \r\n",
                      ""},
        // Quotes of the argument's own group its name as typed.
        ArgumentsCase{"WordWithItsOwnQuotes",
                      {"/B", "C:\\\"My Documents\"\\*.TXT"},
                      "C",
                      "C:\\MYDOCU~1\\S.TXT       \r\n",
                      ""},
        ArgumentsCase{"Utf8Locale",
                      {"/b",
                       "c:\\\xC3\x9C"
                       "ber"},
                      "C.UTF-8",
                      "C:\\\x9A"
                      "BER\\U.TXT       \r\n",
                      ""},
        // The "C" locale's ASCII says nothing of other bytes: they are read as UTF-8.
        ArgumentsCase{"CLocale",
                      {"/B",
                       "C:\\\xC3\x9C"
                       "ber"},
                      "C",
                      "C:\\\x9A"
                      "BER\\U.TXT       \r\n",
                      ""},
        ArgumentsCase{"NameAsTyped", {"/B", "C:\\Foo"}, "C", "C:\\FOO~2\\LOWER.TXT   \r\n", ""},
        ArgumentsCase{
            "OtherNameAsTyped", {"/B", "C:\\FOO"}, "C", "C:\\FOO~1\\UPPER.TXT   \r\n", ""},
        // What `tav *.txt` hands over in the tree's root.
        ArgumentsCase{"ShellExpandedPattern",
                      {"/B", "a.txt", "b.txt"},
                      "C",
                      "C:\\A.TXT       \r\n",
                      "tav: not used: B.TXT (quote a pattern so that the shell leaves it to tav: "
                      "tav '*.txt')\n"},
        ArgumentsCase{"NoCodePageForm",
                      {"/B", "C:\\\xE2\x82\xAC"},
                      "C.UTF-8",
                      "\a\r\n",
                      "tav: U+20AC \"\xE2\x82\xAC\" has no code page 437 form: read as \"?\"\n"}),
    CaseName());

// A Latin-1 terminal sends "Ü" as the byte DCh; it reaches the machine as 9Ah all the same, in the
// command line and in TAVCMD.
TEST_F(BinaryCommandLineTest, ALatin1LocalesArgumentsAreReadInItsCharacterSet) {
  const Latin1Locale latin1;
  if (!latin1.available()) GTEST_SKIP() << "no locale sources to make a Latin-1 locale from";
  const std::map<std::string, std::string> path = {{"LOCPATH", latin1.path()}};
  const ProcessResult result = Run({"/B",
                                    "C:\\\xDC"
                                    "ber"},
                                   Latin1Locale::kName, path);
  EXPECT_EQ(result.out,
            "C:\\\x9A"
            "BER\\U.TXT       \r\n");
  EXPECT_EQ(result.err, "");
  EXPECT_EQ(result.status, 0);
  std::map<std::string, std::string> withTavcmd = path;
  withTavcmd["TAVCMD"] =
      "C:\\\xFC"
      "ber";
  EXPECT_EQ(Run({"/B"}, Latin1Locale::kName, withTavcmd).out,
            "C:\\\x9A"
            "BER\\U.TXT       \r\n");
}

}  // namespace
}  // namespace tav::test
