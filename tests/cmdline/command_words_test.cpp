/*
 * Checks how a command line's text is split into switches, names and a target drive's token. Most
 * of the checking is table-driven: each case's text goes through ReadCommandWords once, and the
 * result is compared with the lists the case expects. The plain tests at the end cover what those
 * tables do not compare: the mark on a switch that ends the text, the lookup of switches by
 * prefix, the text with its quoted stretches removed, and the joining of the command tail with the
 * environment's text.
 */
#include "cmdline/command_words.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "support/case_name.h"

namespace tav {
namespace {

struct WordsCase {
  const char* name;
  std::string text;
  // In the order typed and upper-cased, so "/e-l" is expected as "/E" and "-L". A value switch
  // with no field stands alone, as "/=".
  std::vector<std::string> switches;  // each switch's text and field, as "/=12-25-1991"
  // The quotes themselves are gone from a name, and so are any switches or target token cut out of
  // the middle: "C:/DOS" leaves "C:OS" once "/D" is taken.
  std::vector<std::string> names;
  // Empty when the text has no target bracket outside quotes; the bracket alone when nothing
  // follows it.
  std::string targetToken;
};
// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// WordsCase. The quotes keep an empty text or outer blanks visible in a failure's message.
void PrintTo(const WordsCase& c, std::ostream* os) {
  *os << '\'' << c.text << '\'';
}

// Joins each switch with its field so that a case can list plain strings: "/:" with the field
// "10:30P" becomes "/:10:30P". An empty field adds nothing.
std::vector<std::string> SwitchTexts(const CommandWords& words) {
  std::vector<std::string> texts;
  for (const CommandSwitch& sw : words.switches) texts.push_back(sw.text + sw.field);
  return texts;
}

// The instantiated suites get a prefix, as in "Blanks/CommandWordsTest", so the plain tests below
// can use the same suite name without this fixture. A plain test must still not reuse the name
// ReadsSwitchesAndNames, since the generated class names would collide.
class CommandWordsTest : public testing::TestWithParam<WordsCase> {};

TEST_P(CommandWordsTest, ReadsSwitchesAndNames) {
  const CommandWords words = ReadCommandWords(GetParam().text);
  EXPECT_EQ(SwitchTexts(words), GetParam().switches);
  EXPECT_EQ(words.names, GetParam().names);
  EXPECT_EQ(words.targetToken, GetParam().targetToken);
}

// Names as typed; quotes group a name with blanks, and nothing inside them is a switch.
INSTANTIATE_TEST_SUITE_P(
    Blanks, CommandWordsTest,
    testing::Values(
        WordsCase{"Empty", "", {}, {}, ""},
        WordsCase{"WordsBetweenBlanks", "a.txt  b.txt", {}, {"a.txt", "b.txt"}, ""},
        WordsCase{"QuotedNameWithBlanks",
                  "\"Documents\\Quarterly Reports\\*.TXT\" /B",
                  {"/B"},
                  {"Documents\\Quarterly Reports\\*.TXT"},
                  ""},
        WordsCase{
            "QuotesInsideAWord", "D:\\\"My Documents\"\\sub", {}, {"D:\\My Documents\\sub"}, ""},
        WordsCase{"QuoteLeftOpen", "\"My Docs /E", {}, {"My Docs /E"}, ""},
        WordsCase{"NoSwitchInsideQuotes", "\"/E -L\" /P", {"/P"}, {"/E -L"}, ""},
        WordsCase{"EmptyQuotesAreNoName", "\"\" *.*", {}, {"*.*"}, ""},
        WordsCase{
            "QuotedBracketIsTheNames", "\"D:\\Report (1)\" }A:", {}, {"D:\\Report (1)"}, "}A:"}),
    test::CaseName());

// "/" begins a switch wherever it stands; "-" and "+" at the start of a word or right after a
// switch.
INSTANTIATE_TEST_SUITE_P(
    SwitchCharacters, CommandWordsTest,
    testing::Values(
        WordsCase{"DashesInsideAName",
                  "C:\\USR\\LIB\\X86_64-LINUX-GNU /E-L +H+S",
                  {"/E", "-L", "+H", "+S"},
                  {"C:\\USR\\LIB\\X86_64-LINUX-GNU"},
                  ""},
        WordsCase{"DashesRightAfterSwitches", "-D-L /e-l", {"-D", "-L", "/E", "-L"}, {}, ""},
        WordsCase{"PlusInsideAName", "A+HB.TXT", {}, {"A+HB.TXT"}, ""},
        WordsCase{"SlashInsideAName", "C:/DOS", {"/D"}, {"C:OS"}, ""},
        WordsCase{"SwitchAfterAName", "*.TXT/P", {"/P"}, {"*.TXT"}, ""},
        WordsCase{"NameAfterASwitch", "/P*.TXT", {"/P"}, {"*.TXT"}, ""},
        WordsCase{"ThreeCharacterSwitches", "/DTX /ND/NH", {"/DT", "/ND", "/NH"}, {"X"}, ""},
        WordsCase{"LongerWordOfASwitch", "/SYSTEM", {"/S"}, {"YSTEM"}, ""},
        WordsCase{"SwitchCharactersAlone",
                  "*.*/ - //E --D",
                  {"/", "-", "/", "/E", "-", "-D"},
                  {"*.*"},
                  ""},
        WordsCase{"DashAfterAQuotedName", "\"My Docs\"-L", {}, {"My Docs-L"}, ""},
        WordsCase{"CodePageLetterUpperCased", "/e +\x81", {"/E", "+\x9A"}, {}, ""}),
    test::CaseName());

// A value switch takes its field: a date with its blanks taken out, a time or a size directly.
INSTANTIATE_TEST_SUITE_P(
    Fields, CommandWordsTest,
    testing::Values(
        WordsCase{"DateThenPattern", "/=12-25-1991 *.TXT", {"/=12-25-1991"}, {"*.TXT"}, ""},
        WordsCase{"DateWithBlanks", "*.TXT /+ 01 - 01 - 1992", {"/+01-01-1992"}, {"*.TXT"}, ""},
        WordsCase{"DateRightBeforeAPattern", "/=**-01-*****.TXT", {"/=**-01-****"}, {"*.TXT"}, ""},
        WordsCase{"DateRightBeforeASwitch",
                  "/+01-01-1992-L/-12-31-1992",
                  {"/+01-01-1992", "-L", "/-12-31-1992"},
                  {},
                  ""},
        WordsCase{"DateWithLettersKept", "/=12-25-1991ABC", {"/=12-25-1991ABC"}, {}, ""},
        WordsCase{"NoDateBeforeASwitch", "/E /+ -L", {"/E", "/+", "-L"}, {}, ""},
        WordsCase{"NoDateBeforeAName", "/= DOCS", {"/="}, {"DOCS"}, ""},
        WordsCase{"TimeThenPattern", "/:10:30P *.EXE", {"/:10:30P"}, {"*.EXE"}, ""},
        WordsCase{"TimeRightBeforeAPattern", "/:10:30p*.EXE", {"/:10:30P"}, {"*.EXE"}, ""},
        WordsCase{"TimeWithLettersKept", "/;10:30PM", {"/;10:30PM"}, {}, ""},
        WordsCase{"NoTimeBeforeABlank", "/: 10:30", {"/:"}, {"10:30"}, ""},
        WordsCase{"SizeDigitsAndCommas", "/(1,000 /)5X", {"/(1,000", "/)5"}, {"X"}, ""}),
    test::CaseName());

// The target drive's token: the bracket and two characters, blanks not counted.
INSTANTIATE_TEST_SUITE_P(
    TargetDrive, CommandWordsTest,
    testing::Values(WordsCase{"BraceWord", "*.* }a:", {}, {"*.*"}, "}a:"},
                    WordsCase{"BraceInsideAWord", "*.*}C", {}, {"*.*"}, "}C"},
                    WordsCase{"BraceWinsOverParen", ")C:}A:", {}, {")C:"}, "}A:"},
                    WordsCase{"BlankAfterTheBrace", "} A: \\DOS", {}, {"\\DOS"}, "}A:"},
                    WordsCase{"BraceAtTheEnd", "*.* }", {}, {"*.*"}, "}"}),
    test::CaseName());

TEST(CommandWordsTest, TellsASwitchThatEndsTheText) {
  const CommandWords words = ReadCommandWords("/( /)");
  // An assertion that stops the test, because the lines after it index both elements.
  ASSERT_EQ(words.switches.size(), 2u);
  // The blank and the second switch follow this one, so it does not end the text.
  EXPECT_FALSE(words.switches[0].last);
  EXPECT_TRUE(words.switches[1].last);
}

TEST(CommandWordsTest, SwitchesAreFoundByTheirBeginning) {
  const std::vector<CommandSwitch> switches = ReadCommandWords("/DT /S").switches;
  // The string asked for must be a prefix of a switch that was typed: "/D" is found through "/DT".
  EXPECT_TRUE(HasSwitch(switches, "/D"));
  EXPECT_TRUE(HasSwitch(switches, "/DT"));
  EXPECT_FALSE(HasSwitch(switches, "/N"));
  // The prefix rule does not work the other way round: "/S" was typed, and it is shorter than
  // "/SX".
  EXPECT_FALSE(HasSwitch(switches, "/SX"));
}

TEST(CommandWordsTest, UnquotedTextIsUpperCasedWithoutTheQuotedStretches) {
  // A quoted stretch is replaced by one blank, so the "/info" inside it is not seen as a switch
  // and the letters on either side do not run together.
  EXPECT_EQ(UnquotedText("a\"/info\"b/?"), "A B/?");
  // A quote left open reaches to the end of the text, so all of it shrinks to the one blank.
  EXPECT_EQ(UnquotedText("\"/o"), " ");
}

// A tail that leaves a quote open has it closed, so that TAVCMD's switches stay switches.
TEST(CommandWordsTest, TheEnvironmentFollowsTheTailDirectly) {
  // No blank is needed between the two parts, because "/" begins a switch even right after a name.
  EXPECT_EQ(JoinedCommandText("*.*", "/P"), "*.*/P");
  EXPECT_EQ(JoinedCommandText("\"My Docs\"", "/P"), "\"My Docs\"/P");
  // Without the added quote the "/P" would become part of the name, as "/E" does in the
  // QuoteLeftOpen case.
  EXPECT_EQ(JoinedCommandText("\"My Docs", "/P"), "\"My Docs\"/P");
}

}  // namespace
}  // namespace tav
