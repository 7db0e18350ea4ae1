#include "cmdline/switches.h"

#include <cstdint>
#include <string_view>

#include "dos/calls.h"

namespace tav {

namespace {

// The upper size bound that "/(" sets until ExtractFileSpec reads its field: the largest size a
// 32-bit DOS figure holds.
constexpr int64_t kLargestDosSize = 2'147'483'647;

// A switch that sets one flag: to `given` when the switch is there, to its opposite when not.
struct FlagSwitch {
  std::string_view text;
  bool OptionState::*flag;
  bool given = true;
};

// clang-format off
constexpr FlagSwitch kFlagSwitches[] = {
    {"/2", &OptionState::twoColumns},
    {"/4", &OptionState::fourColumns},
    {"/B", &OptionState::fullPaths},
    {"/DT", &OptionState::dirTree},
    {"/E", &OptionState::searchSubdirs},
    {"-F", &OptionState::skipRemovable},
    {"-J", &OptionState::skipLogical},
    {"/L", &OptionState::showHeadings, false},
    {"-L", &OptionState::hideEntries},
    {"-N", &OptionState::skipNetwork},
    {"/ND", &OptionState::decimalDump},
    {"/NH", &OptionState::hexDump},
    {"/P", &OptionState::pausePages},
    {"/Z", &OptionState::showAllocated},
    {"/,", &OptionState::commas, false},
    {"/:", &OptionState::timeAfter},
    {"/;", &OptionState::timeBefore},
    {"/=", &OptionState::dateOn},
    {"/+", &OptionState::dateAfter},
    {"/-", &OptionState::dateBefore},
};
// clang-format on

// An attribute's two switches: `first`, given, takes the entries with the attribute ("+H") when
// `firstTakes` or leaves them out ("-A"), and absent the opposite; `only`, given, leaves out the
// entries without it.
struct AttributeSwitches {
  AttributeRule OptionState::*rule;
  std::string_view first;
  bool firstTakes;
  std::string_view only;
};

// clang-format off
constexpr AttributeSwitches kAttributeSwitches[] = {
    {&OptionState::archive,     "-A", false, "/A"},
    {&OptionState::readOnly,    "-R", false, "/R"},
    {&OptionState::directories, "-D", false, "/D"},
    {&OptionState::hidden,      "+H", true,  "/H"},
    {&OptionState::system,      "+S", true,  "/S"},
};
// clang-format on

// The size switches come after "-D" so that either of them leaves directories out whatever
// "-D" said.
void RecognizeSizeSwitches(OptionState& o, const std::vector<CommandSwitch>& s) {
  o.sizeMax.reset();
  o.sizeMin.reset();
  if (HasSwitch(s, "/(")) {
    o.sizeMax = kLargestDosSize;
    o.directories = WithoutThem(o.directories);
  }
  if (HasSwitch(s, "/)")) {
    o.sizeMin = 0;
    o.directories = WithoutThem(o.directories);
  }
}

}  // namespace

void RecognizeSwitches(DosServices& dos, const CommandWords& words, OptionState& o) {
  const std::vector<CommandSwitch>& s = words.switches;
  for (const FlagSwitch& sw : kFlagSwitches) o.*sw.flag = HasSwitch(s, sw.text) == sw.given;
  for (const AttributeSwitches& sw : kAttributeSwitches) {
    o.*sw.rule = RuleOf(HasSwitch(s, sw.first) == sw.firstTakes, !HasSwitch(s, sw.only));
  }
  const CountryFormats country = CountrySettings(dos);
  o.dateOrder = country.dateOrder;
  o.clock24 = country.clock24;
  if (HasSwitch(s, "/C")) o.clock24 = !o.clock24;
  RecognizeSizeSwitches(o, s);
}

void ApplyImpliedSwitches(DosServices& dos, OptionState& o) {
  if (!TakesWithout(o.system)) o.system = AttributeRule::kOnly;
  if (!TakesWithout(o.hidden)) o.hidden = AttributeRule::kOnly;
  o.showDecor = true;
  if (o.fullPaths) {
    o.showDecor = StdoutIsDevice(dos);
    o.directories = WithoutThem(o.directories);
  }
  if (o.dirTree) {
    // The tree's lines are its directories: the search lists neither them nor any file.
    o.directories = AttributeRule::kNeither;
    o.searchSubdirs = true;
    o.fullPaths = true;
  }
}

}  // namespace tav
