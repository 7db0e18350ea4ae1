#include "cmdline/switches.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "support/fake_dos.h"

namespace tav {
namespace {

using testing_cmdline::FakeDos;
using Flag = bool OptionState::*;

struct NamedFlag {
  const char* name;
  Flag flag;
};

const std::vector<NamedFlag>& AllFlags() {
  static const std::vector<NamedFlag> flags = {
      {"clock24", &OptionState::clock24},
      {"twoColumns", &OptionState::twoColumns},
      {"fourColumns", &OptionState::fourColumns},
      {"excludeArchive", &OptionState::excludeArchive},
      {"onlyArchive", &OptionState::onlyArchive},
      {"fullPaths", &OptionState::fullPaths},
      {"includeDirs", &OptionState::includeDirs},
      {"onlyDirs", &OptionState::onlyDirs},
      {"dirTree", &OptionState::dirTree},
      {"searchSubdirs", &OptionState::searchSubdirs},
      {"includeHidden", &OptionState::includeHidden},
      {"onlyHidden", &OptionState::onlyHidden},
      {"skipRemovable", &OptionState::skipRemovable},
      {"skipLogical", &OptionState::skipLogical},
      {"showHeadings", &OptionState::showHeadings},
      {"hideEntries", &OptionState::hideEntries},
      {"skipNetwork", &OptionState::skipNetwork},
      {"decimalDump", &OptionState::decimalDump},
      {"hexDump", &OptionState::hexDump},
      {"pausePages", &OptionState::pausePages},
      {"onlyReadOnly", &OptionState::onlyReadOnly},
      {"includeSystem", &OptionState::includeSystem},
      {"onlySystem", &OptionState::onlySystem},
      {"excludeReadOnly", &OptionState::excludeReadOnly},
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

OptionState Recognized(FakeDos& dos, const std::string& commandText) {
  StringSink sink;
  StreamRenderer renderer(sink);
  Console console(renderer);
  OptionState options;
  RecognizeSwitches(dos, commandText, options);
  return options;
}

TEST(RecognizeSwitchesTest, EmptyTextLeavesOnlyTheDefaultsThatAreTrue) {
  FakeDos dos;
  const OptionState options = Recognized(dos, "");
  for (const NamedFlag& f : AllFlags()) {
    const std::string name = f.name;
    const bool expected = name == "includeDirs" || name == "showHeadings" || name == "commas";
    EXPECT_EQ(options.*f.flag, expected) << name;
  }
  EXPECT_EQ(options.sizeMax, -1);
  EXPECT_EQ(options.sizeMin, -1);
}

struct SwitchCase {
  const char* text;
  std::vector<const char*> flipped;  // flags that differ from the empty text's
};
void PrintTo(const SwitchCase& c, std::ostream* os) {
  *os << '"' << c.text << '"';
}

class SwitchTableTest : public testing::TestWithParam<SwitchCase> {};

TEST_P(SwitchTableTest, FlipsExactlyItsFlags) {
  FakeDos dos;
  const OptionState empty = Recognized(dos, "");
  const OptionState options = Recognized(dos, GetParam().text);
  for (const NamedFlag& f : AllFlags()) {
    bool flips = false;
    for (const char* name : GetParam().flipped) flips = flips || std::string(name) == f.name;
    EXPECT_EQ(options.*f.flag, flips ? !(empty.*f.flag) : empty.*f.flag) << f.name;
  }
}

INSTANTIATE_TEST_SUITE_P(
    EachSwitch, SwitchTableTest,
    testing::Values(SwitchCase{"/2", {"twoColumns"}}, SwitchCase{"/4", {"fourColumns"}},
                    SwitchCase{"-A", {"excludeArchive"}}, SwitchCase{"/A", {"onlyArchive"}},
                    SwitchCase{"/B", {"fullPaths"}}, SwitchCase{"/C", {"clock24"}},
                    SwitchCase{"-D", {"includeDirs"}}, SwitchCase{"/D", {"onlyDirs"}},
                    SwitchCase{"/DT", {"onlyDirs", "dirTree"}}, SwitchCase{"/E", {"searchSubdirs"}},
                    SwitchCase{"+H", {"includeHidden"}}, SwitchCase{"/H", {"onlyHidden"}},
                    SwitchCase{"-F", {"skipRemovable"}}, SwitchCase{"-J", {"skipLogical"}},
                    SwitchCase{"/L", {"showHeadings"}}, SwitchCase{"-L", {"hideEntries"}},
                    SwitchCase{"-N", {"skipNetwork"}}, SwitchCase{"/ND", {"decimalDump"}},
                    SwitchCase{"/NH", {"hexDump"}}, SwitchCase{"/P", {"pausePages"}},
                    SwitchCase{"/R", {"onlyReadOnly"}}, SwitchCase{"+S", {"includeSystem"}},
                    SwitchCase{"/S", {"onlySystem"}}, SwitchCase{"-R", {"excludeReadOnly"}},
                    SwitchCase{"/Z", {"showAllocated"}}, SwitchCase{"/(", {"includeDirs"}},
                    SwitchCase{"/)", {"includeDirs"}}, SwitchCase{"/,", {"commas"}},
                    SwitchCase{"/:", {"timeAfter"}}, SwitchCase{"/;", {"timeBefore"}},
                    SwitchCase{"/=", {"dateOn"}}, SwitchCase{"/+", {"dateAfter"}},
                    SwitchCase{"/-", {"dateBefore"}}));

// Switches are substrings: names, paths and joined texts make switches of their own.
INSTANTIATE_TEST_SUITE_P(
    SubstringQuirks, SwitchTableTest,
    testing::Values(
        SwitchCase{"C:\\MY-DIR\\*.*", {"includeDirs"}}, SwitchCase{"C:\\X-NET", {"skipNetwork"}},
        SwitchCase{"A+HB.TXT", {"includeHidden"}}, SwitchCase{"C:/DOS", {"onlyDirs"}},
        SwitchCase{"/SYSTEM", {"onlySystem"}}, SwitchCase{"/ND/NH", {"decimalDump", "hexDump"}},
        SwitchCase{"/P/P", {"pausePages"}}, SwitchCase{"*.*/", {}},
        SwitchCase{"-D/D", {"includeDirs", "onlyDirs"}}, SwitchCase{"/(/)-D", {"includeDirs"}},
        SwitchCase{"/DTE", {"onlyDirs", "dirTree"}},
        SwitchCase{"/4/2/L-L", {"fourColumns", "twoColumns", "showHeadings", "hideEntries"}}));

TEST(RecognizeSwitchesTest, SizeSwitchesSetTheirProvisionalBounds) {
  FakeDos dos;
  const OptionState upper = Recognized(dos, "/(100");
  EXPECT_EQ(upper.sizeMax, 2147483647);
  EXPECT_EQ(upper.sizeMin, -1);
  const OptionState lower = Recognized(dos, "/)100");
  EXPECT_EQ(lower.sizeMax, -1);
  EXPECT_EQ(lower.sizeMin, 0);
}

struct CountryCase {
  int dateOrder;
  bool clock24;
  bool callFails;
  const char* text;
  int expectedOrder;
  bool expectedClock24;
};
void PrintTo(const CountryCase& c, std::ostream* os) {
  *os << '"' << c.text << '"';
}

class CountryTest : public testing::TestWithParam<CountryCase> {};

TEST_P(CountryTest, DateOrderAndClockComeFromTheCountryRequest) {
  FakeDos dos;
  dos.dateOrder = GetParam().dateOrder;
  dos.clock24 = GetParam().clock24;
  dos.countryFails = GetParam().callFails;
  const OptionState options = Recognized(dos, GetParam().text);
  EXPECT_EQ(options.dateOrder, GetParam().expectedOrder);
  EXPECT_EQ(options.clock24, GetParam().expectedClock24);
}

// The fake's memory starts as garbage: a failing call must leave the cleared buffer behind.
INSTANTIATE_TEST_SUITE_P(Countries, CountryTest,
                         testing::Values(CountryCase{0, false, false, "", 0, false},
                                         CountryCase{1, true, false, "", 1, true},
                                         CountryCase{2, true, false, "/C", 2, false},
                                         CountryCase{0, false, false, "/C", 0, true},
                                         CountryCase{1, true, true, "", 0, false},
                                         CountryCase{1, true, true, "/C", 0, true}));

}  // namespace
}  // namespace tav
