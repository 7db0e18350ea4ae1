/*
 * Turns the command text into option flags by plain substring searches, so a switch counts
 * wherever it stands and a repeated one changes nothing. RecognizeSwitches fills one OptionState,
 * taking the date order and clock from the country's settings before the command text can alter
 * the clock. The size, time and date switches come last.
 */
#include "cmdline/switches.h"

#include <cstdint>

#include "dos/calls.h"

namespace tav {

namespace {

// The search is case-sensitive: "/d" does not match "/D".
bool Has(const std::string& text, const char* sw) {
  return text.find(sw) != std::string::npos;
}

void RecognizeFlags(OptionState& o, const std::string& t) {
  o.includeDirs = !Has(t, "-D");
  o.onlyDirs = Has(t, "/D");
  // "/DT" contains "/D", so it sets onlyDirs as well.
  o.dirTree = Has(t, "/DT");
  o.searchSubdirs = Has(t, "/E");
  o.includeHidden = Has(t, "+H");
  o.onlyHidden = Has(t, "/H");
  o.skipRemovable = Has(t, "-F");
  o.skipLogical = Has(t, "-J");
  o.showHeadings = !Has(t, "/L");
  o.hideEntries = Has(t, "-L");
  o.skipNetwork = Has(t, "-N");
  o.decimalDump = Has(t, "/ND");
  o.hexDump = Has(t, "/NH");
  o.pausePages = Has(t, "/P");
  o.onlyReadOnly = Has(t, "/R");
  o.includeSystem = Has(t, "+S");
  o.onlySystem = Has(t, "/S");
  o.excludeReadOnly = Has(t, "-R");
  o.showAllocated = Has(t, "/Z");
}

// The size switches come after "-D" so that either of them leaves directories out whatever
// "-D" said.
void RecognizeValueSwitches(OptionState& o, const std::string& t) {
  if (Has(t, "/(")) {
    o.sizeMax = 2147483647;
    o.includeDirs = false;
  } else {
    // -1 marks an absent switch, which keeps it apart from the bound 0 that "/)" sets below.
    o.sizeMax = -1;
  }
  if (Has(t, "/)")) {
    o.sizeMin = 0;
    o.includeDirs = false;
  } else {
    o.sizeMin = -1;
  }
  o.commas = !Has(t, "/,");
  o.timeAfter = Has(t, "/:");
  o.timeBefore = Has(t, "/;");
  o.dateOn = Has(t, "/=");
  o.dateAfter = Has(t, "/+");
  o.dateBefore = Has(t, "/-");
}

}  // namespace

void RecognizeSwitches(DosServices& dos, const std::string& commandText, OptionState& o) {
  const std::string& t = commandText;
  o.twoColumns = Has(t, "/2");
  o.fourColumns = Has(t, "/4");
  o.excludeArchive = Has(t, "-A");
  o.onlyArchive = Has(t, "/A");
  o.fullPaths = Has(t, "/B");
  const CountryFormats country = CountrySettings(dos);
  o.dateOrder = country.dateOrder;
  o.clock24 = country.clock24;
  // "/C" inverts the country's clock instead of naming one, so the country must be read first.
  if (Has(t, "/C")) o.clock24 = !o.clock24;
  RecognizeFlags(o, t);
  RecognizeValueSwitches(o, t);
}

}  // namespace tav
