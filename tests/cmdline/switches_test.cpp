/*
 * Feeds command text through ReadCommandWords and RecognizeSwitches and checks the OptionState
 * that comes out. The table tests read the state through one list of named flags and compare it
 * with the state of the empty text, so a case lists just the flags that differ, and a flag that
 * changes unasked fails too. The country tests prepare the test machine before the recognition
 * runs, because the date order and the starting value of the 24-hour clock come from its country
 * request.
 */
#include "cmdline/switches.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "dos/function_numbers.h"
#include "support/case_name.h"
#include "support/test_machine.h"

namespace tav {
namespace {

using test::TestMachine;

// A flag of the options, or what an attribute's rule says of one half of its entries.
struct NamedFlag {
  const char* name;
  // Holds either a pointer to a bool member, which std::function calls by reading that member, or
  // a lambda that derives the answer from an attribute's rule.
  std::function<bool(const OptionState&)> value;
};

// An "only" flag is true when the rule refuses the entries without the attribute, an "exclude"
// flag when it refuses those with it. The two halves are independent: after /H alone onlyHidden
// turns true while includeHidden stays false, so the rule then takes neither half. An option
// missing from the list is watched by no table case.
const std::vector<NamedFlag>& AllFlags() {
  static const std::vector<NamedFlag> flags = {
      {"clock24", &OptionState::clock24},
      {"twoColumns", &OptionState::twoColumns},
      {"fourColumns", &OptionState::fourColumns},
      {"excludeArchive", [](const OptionState& o) { return !TakesWith(o.archive); }},
      {"onlyArchive", [](const OptionState& o) { return !TakesWithout(o.archive); }},
      {"fullPaths", &OptionState::fullPaths},
      {"includeDirs", [](const OptionState& o) { return TakesWith(o.directories); }},
      {"onlyDirs", [](const OptionState& o) { return !TakesWithout(o.directories); }},
      {"dirTree", &OptionState::dirTree},
      {"searchSubdirs", &OptionState::searchSubdirs},
      {"includeHidden", [](const OptionState& o) { return TakesWith(o.hidden); }},
      {"onlyHidden", [](const OptionState& o) { return !TakesWithout(o.hidden); }},
      {"skipRemovable", &OptionState::skipRemovable},
      {"skipLogical", &OptionState::skipLogical},
      {"showHeadings", &OptionState::showHeadings},
      {"hideEntries", &OptionState::hideEntries},
      {"skipNetwork", &OptionState::skipNetwork},
      {"decimalDump", &OptionState::decimalDump},
      {"hexDump", &OptionState::hexDump},
      {"pausePages", &OptionState::pausePages},
      {"onlyReadOnly", [](const OptionState& o) { return !TakesWithout(o.readOnly); }},
      {"includeSystem", [](const OptionState& o) { return TakesWith(o.system); }},
      {"onlySystem", [](const OptionState& o) { return !TakesWithout(o.system); }},
      {"excludeReadOnly", [](const OptionState& o) { return !TakesWith(o.readOnly); }},
      {"showAllocated", &OptionState::showAllocated},
      {"commas", &OptionState::commas},
      {"timeAfter", &OptionState::timeAfter},
      {"timeBefore", &OptionState::timeBefore},
      {"dateOn", &OptionState::dateOn},
      {"dateAfter", &OptionState::dateAfter},
      {"dateBefore", &OptionState::dateBefore},
  };
  return flags;
}

// Starts from a fresh OptionState, so two calls on one machine do not build on each other's
// switches. The machine is needed even for the empty text, because the recognition also makes the
// country request.
OptionState Recognized(DosServices& dos, const std::string& commandText) {
  OptionState options;
  RecognizeSwitches(dos, ReadCommandWords(commandText), options);
  return options;
}

TEST(RecognizeSwitchesTest, EmptyTextLeavesOnlyTheDefaultsThatAreTrue) {
  TestMachine machine;
  const OptionState options = Recognized(machine.Machine(), "");
  for (const NamedFlag& f : AllFlags()) {
    const std::string name = f.name;
    // clock24 is expected false too, which rests on the default test machine not reporting a
    // 24-hour clock.
    const bool expected = name == "includeDirs" || name == "showHeadings" || name == "commas";
    EXPECT_EQ(f.value(options), expected) << name;
  }
  EXPECT_EQ(options.sizeMax, std::nullopt);
  EXPECT_EQ(options.sizeMin, std::nullopt);
}

// A flag is listed for differing from its default, not for being on: "commas" beside "/," means
// that the commas go off, since they are on to begin with.
struct SwitchCase {
  const char* name;
  const char* text;
  std::vector<const char*> flipped;  // flags that differ from the empty text's
};
// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// SwitchCase; without it a failure shows the raw bytes of the case.
void PrintTo(const SwitchCase& c, std::ostream* os) {
  *os << '"' << c.text << '"';
}

class SwitchTableTest : public testing::TestWithParam<SwitchCase> {};

// A switch given twice must not undo itself: /P/P leaves pausePages on, and /(/)-D asks three
// times for includeDirs to be off and still gets it off. These switches set a value and do not
// toggle it.
TEST_P(SwitchTableTest, FlipsExactlyItsFlags) {
  TestMachine machine;
  const OptionState empty = Recognized(machine.Machine(), "");
  const OptionState options = Recognized(machine.Machine(), GetParam().text);
  for (const NamedFlag& f : AllFlags()) {
    bool flips = false;
    // The std::string makes this a comparison of characters; two const char pointers would compare
    // addresses.
    for (const char* name : GetParam().flipped) flips = flips || std::string(name) == f.name;
    EXPECT_EQ(f.value(options), flips ? !f.value(empty) : f.value(empty)) << f.name;
  }
}

// The sign is part of the switch: -A leaves out the entries with the archive attribute and /A
// those without it. /DT does what /D does and turns on dirTree besides. /( and /) turn includeDirs
// off just as -D does, and the bounds they set are checked in the size test below.
INSTANTIATE_TEST_SUITE_P(
    EachSwitch, SwitchTableTest,
    testing::Values(
        // clang-format off
        SwitchCase{"SlashTwo",        "/2",  {"twoColumns"}},
        SwitchCase{"SlashFour",       "/4",  {"fourColumns"}},
        SwitchCase{"MinusA",          "-A",  {"excludeArchive"}},
        SwitchCase{"SlashA",          "/A",  {"onlyArchive"}},
        SwitchCase{"SlashB",          "/B",  {"fullPaths"}},
        SwitchCase{"SlashC",          "/C",  {"clock24"}},
        SwitchCase{"MinusD",          "-D",  {"includeDirs"}},
        SwitchCase{"SlashD",          "/D",  {"onlyDirs"}},
        SwitchCase{"SlashDT",         "/DT", {"onlyDirs", "dirTree"}},
        SwitchCase{"SlashE",          "/E",  {"searchSubdirs"}},
        SwitchCase{"PlusH",           "+H",  {"includeHidden"}},
        SwitchCase{"SlashH",          "/H",  {"onlyHidden"}},
        SwitchCase{"MinusF",          "-F",  {"skipRemovable"}},
        SwitchCase{"MinusJ",          "-J",  {"skipLogical"}},
        SwitchCase{"SlashL",          "/L",  {"showHeadings"}},
        SwitchCase{"MinusL",          "-L",  {"hideEntries"}},
        SwitchCase{"MinusN",          "-N",  {"skipNetwork"}},
        SwitchCase{"SlashND",         "/ND", {"decimalDump"}},
        SwitchCase{"SlashNH",         "/NH", {"hexDump"}},
        SwitchCase{"SlashP",          "/P",  {"pausePages"}},
        SwitchCase{"SlashR",          "/R",  {"onlyReadOnly"}},
        SwitchCase{"PlusS",           "+S",  {"includeSystem"}},
        SwitchCase{"SlashS",          "/S",  {"onlySystem"}},
        SwitchCase{"MinusR",          "-R",  {"excludeReadOnly"}},
        SwitchCase{"SlashZ",          "/Z",  {"showAllocated"}},
        SwitchCase{"SlashOpenParen",  "/(",  {"includeDirs"}},
        SwitchCase{"SlashCloseParen", "/)",  {"includeDirs"}},
        SwitchCase{"SlashComma",      "/,",  {"commas"}},
        SwitchCase{"SlashColon",      "/:",  {"timeAfter"}},
        SwitchCase{"SlashSemicolon",  "/;",  {"timeBefore"}},
        SwitchCase{"SlashEquals",     "/=",  {"dateOn"}},
        SwitchCase{"SlashPlus",       "/+",  {"dateAfter"}},
        SwitchCase{"SlashMinus",      "/-",  {"dateBefore"}}),
    // clang-format on
    test::CaseName());

// "/" begins a switch wherever it stands, "-" and "+" only where a word or another switch ends;
// nothing in quotes is a switch.
INSTANTIATE_TEST_SUITE_P(
    Words, SwitchTableTest,
    testing::Values(SwitchCase{"DashInADirectoryName", "C:\\MY-DIR\\*.*", {}},
                    SwitchCase{"DashNInAName", "C:\\X-NET", {}},
                    SwitchCase{"PlusHInAName", "A+HB.TXT", {}},
                    SwitchCase{"DashesOfANameBesideSwitches",
                               "C:\\USR\\LIB\\X86_64-LINUX-GNU /E-L +H+S",
                               {"searchSubdirs", "hideEntries", "includeHidden", "includeSystem"}},
                    SwitchCase{"DashRightAfterASwitch", "-D-L", {"includeDirs", "hideEntries"}},
                    SwitchCase{"LowerCase", "/e-l", {"searchSubdirs", "hideEntries"}},
                    SwitchCase{"SlashDInAPath", "C:/DOS", {"onlyDirs"}},
                    SwitchCase{"SlashSOfAWord", "/SYSTEM", {"onlySystem"}},
                    SwitchCase{"QuotedSwitches", "\"/E -L +H\"", {}},
                    SwitchCase{"QuotedName", "\"My -Docs\"/P", {"pausePages"}},
                    SwitchCase{"BothDumps", "/ND/NH", {"decimalDump", "hexDump"}},
                    SwitchCase{"TwiceIsOnce", "/P/P", {"pausePages"}},
                    SwitchCase{"SlashAtTheEnd", "*.*/", {}},
                    SwitchCase{"MinusDAndSlashD", "-D/D", {"includeDirs", "onlyDirs"}},
                    SwitchCase{"SizeSwitchesAndMinusD", "/(/)-D", {"includeDirs"}},
                    SwitchCase{"SlashDTJoinedToE", "/DTE", {"onlyDirs", "dirTree"}},
                    SwitchCase{"JoinedSwitches",
                               "/4/2/L-L",
                               {"fourColumns", "twoColumns", "showHeadings", "hideEntries"}},
                    // A date's field is its switch's: its "-" begin no switch.
                    SwitchCase{"DateFieldHoldsNoSwitch", "/+01-01-1992", {"dateAfter"}}),
    test::CaseName());

// The digits do not reach the bounds at this stage: /(100 gives sizeMax 2147483647, the largest
// signed 32-bit value, and /)100 gives sizeMin 0. The opposite bound must stay unset, which is not
// the same as 0.
TEST(RecognizeSwitchesTest, SizeSwitchesSetTheirProvisionalBounds) {
  TestMachine machine;
  const OptionState upper = Recognized(machine.Machine(), "/(100");
  EXPECT_EQ(upper.sizeMax, 2147483647);
  EXPECT_EQ(upper.sizeMin, std::nullopt);
  const OptionState lower = Recognized(machine.Machine(), "/)100");
  EXPECT_EQ(lower.sizeMax, std::nullopt);
  EXPECT_EQ(lower.sizeMin, 0);
}

struct CountryCase {
  const char* name;
  int dateOrder;
  bool clock24;
  bool callFails;
  const char* text;
  DateOrder expectedOrder;
  bool expectedClock24;
};
void PrintTo(const CountryCase& c, std::ostream* os) {
  *os << '"' << c.text << "\" with date order " << c.dateOrder << (c.clock24 ? ", 24" : ", 12")
      << "-hour clock" << (c.callFails ? ", the country request failing" : "");
}

class CountryTest : public testing::TestWithParam<CountryCase> {};

TEST_P(CountryTest, DateOrderAndClockComeFromTheCountryRequest) {
  TestMachine machine;
  machine.platform.country.dateOrder = static_cast<DateOrder>(GetParam().dateOrder);
  machine.platform.country.clock24 = GetParam().clock24;
  if (GetParam().callFails) {
    // A DOS call reports failure through the carry flag, with the error code in AX. Filing this
    // answer under the request's function word makes the country call come back refused.
    InterruptRegistersEx refused;
    refused.ax = 2;
    refused.flags = kCarryFlag;
    machine.interruptAnswers[FunctionWord(DosFunction::kCountryInfo)] = refused;
  }
  DosServices& dos = machine.Machine();
  // 0xA5 is neither zero nor a date order of the table, so bytes left over in the buffer would
  // show in the result. The fill has to come before the recognition, and it covers the buffer from
  // offset 0 of the data segment.
  for (uint16_t offset = 0; offset < country_buffer::kBytes; ++offset) {
    dos.WriteByte(dos.DataSegment(), offset, 0xA5);
  }
  const OptionState options = Recognized(dos, GetParam().text);
  // A refused request must read as zeros: a country with day first and a 24-hour clock then comes
  // out month first with a 12-hour clock, the same result as date order 0 in the first case.
  EXPECT_EQ(options.dateOrder, GetParam().expectedOrder);
  // /C turns the country's clock round instead of setting it: a 24-hour country goes to false and
  // a 12-hour one to true. A refused request counts as 12-hour, so /C then gives true.
  EXPECT_EQ(options.clock24, GetParam().expectedClock24);
}

// The buffer holds garbage before the request: a failing call must leave it cleared behind.
INSTANTIATE_TEST_SUITE_P(Countries, CountryTest,
                         testing::Values(CountryCase{"MonthFirstTwelveHour", 0, false, false, "",
                                                     DateOrder::kMonthDayYear, false},
                                         CountryCase{"DayFirstTwentyFourHour", 1, true, false, "",
                                                     DateOrder::kDayMonthYear, true},
                                         CountryCase{"SlashCTurnsTwentyFourHourOff", 2, true, false,
                                                     "/C", DateOrder::kYearMonthDay, false},
                                         CountryCase{"SlashCTurnsTwentyFourHourOn", 0, false, false,
                                                     "/C", DateOrder::kMonthDayYear, true},
                                         CountryCase{"FailingCallLeavesTheClearedBuffer", 1, true,
                                                     true, "", DateOrder::kMonthDayYear, false},
                                         CountryCase{"FailingCallWithSlashC", 1, true, true, "/C",
                                                     DateOrder::kMonthDayYear, true}),
                         test::CaseName());

}  // namespace
}  // namespace tav
