#include "cmdline/switches.h"

#include <cstdint>

#include "dos/calls.h"

namespace tav {

namespace {

// The upper size bound that "/(" sets until ExtractFileSpec reads its field: the largest size a
// 32-bit DOS figure holds.
constexpr int64_t kLargestDosSize = 2'147'483'647;

void RecognizeFlags(OptionState& o, const std::vector<CommandSwitch>& s) {
  o.includeDirs = !HasSwitch(s, "-D");
  o.onlyDirs = HasSwitch(s, "/D");
  o.dirTree = HasSwitch(s, "/DT");
  o.searchSubdirs = HasSwitch(s, "/E");
  o.includeHidden = HasSwitch(s, "+H");
  o.onlyHidden = HasSwitch(s, "/H");
  o.skipRemovable = HasSwitch(s, "-F");
  o.skipLogical = HasSwitch(s, "-J");
  o.showHeadings = !HasSwitch(s, "/L");
  o.hideEntries = HasSwitch(s, "-L");
  o.skipNetwork = HasSwitch(s, "-N");
  o.decimalDump = HasSwitch(s, "/ND");
  o.hexDump = HasSwitch(s, "/NH");
  o.pausePages = HasSwitch(s, "/P");
  o.onlyReadOnly = HasSwitch(s, "/R");
  o.includeSystem = HasSwitch(s, "+S");
  o.onlySystem = HasSwitch(s, "/S");
  o.excludeReadOnly = HasSwitch(s, "-R");
  o.showAllocated = HasSwitch(s, "/Z");
}

// The size switches come after "-D" so that either of them leaves directories out whatever
// "-D" said.
void RecognizeValueSwitches(OptionState& o, const std::vector<CommandSwitch>& s) {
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
  o.commas = !HasSwitch(s, "/,");
  o.timeAfter = HasSwitch(s, "/:");
  o.timeBefore = HasSwitch(s, "/;");
  o.dateOn = HasSwitch(s, "/=");
  o.dateAfter = HasSwitch(s, "/+");
  o.dateBefore = HasSwitch(s, "/-");
}

}  // namespace

void RecognizeSwitches(DosServices& dos, const CommandWords& words, OptionState& o) {
  const std::vector<CommandSwitch>& s = words.switches;
  o.twoColumns = HasSwitch(s, "/2");
  o.fourColumns = HasSwitch(s, "/4");
  o.excludeArchive = HasSwitch(s, "-A");
  o.onlyArchive = HasSwitch(s, "/A");
  o.fullPaths = HasSwitch(s, "/B");
  const CountryFormats country = CountrySettings(dos);
  o.dateOrder = country.dateOrder;
  o.clock24 = country.clock24;
  if (HasSwitch(s, "/C")) o.clock24 = !o.clock24;
  RecognizeFlags(o, s);
  RecognizeValueSwitches(o, s);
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
