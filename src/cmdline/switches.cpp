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
    {"-A", &OptionState::excludeArchive},
    {"/A", &OptionState::onlyArchive},
    {"/B", &OptionState::fullPaths},
    {"-D", &OptionState::includeDirs, false},
    {"/D", &OptionState::onlyDirs},
    {"/DT", &OptionState::dirTree},
    {"/E", &OptionState::searchSubdirs},
    {"+H", &OptionState::includeHidden},
    {"/H", &OptionState::onlyHidden},
    {"-F", &OptionState::skipRemovable},
    {"-J", &OptionState::skipLogical},
    {"/L", &OptionState::showHeadings, false},
    {"-L", &OptionState::hideEntries},
    {"-N", &OptionState::skipNetwork},
    {"/ND", &OptionState::decimalDump},
    {"/NH", &OptionState::hexDump},
    {"/P", &OptionState::pausePages},
    {"/R", &OptionState::onlyReadOnly},
    {"+S", &OptionState::includeSystem},
    {"/S", &OptionState::onlySystem},
    {"-R", &OptionState::excludeReadOnly},
    {"/Z", &OptionState::showAllocated},
    {"/,", &OptionState::commas, false},
    {"/:", &OptionState::timeAfter},
    {"/;", &OptionState::timeBefore},
    {"/=", &OptionState::dateOn},
    {"/+", &OptionState::dateAfter},
    {"/-", &OptionState::dateBefore},
};
// clang-format on

// The size switches come after "-D" so that either of them leaves directories out whatever
// "-D" said.
void RecognizeSizeSwitches(OptionState& o, const std::vector<CommandSwitch>& s) {
  o.sizeMax.reset();
  o.sizeMin.reset();
  if (HasSwitch(s, "/(")) {
    o.sizeMax = kLargestDosSize;
    o.includeDirs = false;
  }
  if (HasSwitch(s, "/)")) {
    o.sizeMin = 0;
    o.includeDirs = false;
  }
}

}  // namespace

void RecognizeSwitches(DosServices& dos, const CommandWords& words, OptionState& o) {
  const std::vector<CommandSwitch>& s = words.switches;
  for (const FlagSwitch& sw : kFlagSwitches) o.*sw.flag = HasSwitch(s, sw.text) == sw.given;
  const CountryFormats country = CountrySettings(dos);
  o.dateOrder = country.dateOrder;
  o.clock24 = country.clock24;
  if (HasSwitch(s, "/C")) o.clock24 = !o.clock24;
  RecognizeSizeSwitches(o, s);
}

void ApplyImpliedSwitches(DosServices& dos, OptionState& o) {
  if (o.onlySystem) o.includeSystem = true;
  if (o.onlyHidden) o.includeHidden = true;
  o.showDecor = true;
  if (o.fullPaths) {
    o.showDecor = StdoutIsDevice(dos);
    o.includeDirs = false;
  }
  if (o.dirTree) {
    o.onlyDirs = true;
    o.searchSubdirs = true;
    o.fullPaths = true;
    o.includeDirs = false;
  }
}

}  // namespace tav
