/*
 * Reduces the command text to a file pattern in stages that each cut text out: sizes and times
 * first, then blanks, then dates and two-letter switches, and last the remaining switch
 * characters. Stripping must come last, since the value parsers find their fields by those
 * characters. A bad value ends the run inside its parser.
 */
#include "cmdline/file_pattern.h"

#include "cmdline/filter_args.h"
#include "dos/calls.h"
#include "text/trim.h"

namespace tav {

namespace {

bool IsSwitchChar(char c) {
  return c == '/' || c == '-' || c == '+';
}

std::string WithoutBlanks(const std::string& text) {
  std::string compact;
  for (char c : text) {
    if (c != ' ') compact += c;
  }
  return compact;
}

void CutFirst(std::string& text, const char* sw) {
  const size_t p = text.find(sw);
  if (p != std::string::npos) text.erase(p, std::char_traits<char>::length(sw));
}

// Sizes and times are read from the text with its blanks, dates from the compact text.
void ParseBlankedValues(RunState& run, OptionState& o, std::string& text) {
  // A bound of 0 or more marks the switch as given. Blanks still matter here: "/)500 1.TXT" gives
  // 500, where compact text would give 5001.
  if (o.sizeMin >= 0) ParseSizeSwitch(run, text, "/)", o.sizeMin);
  if (o.sizeMax >= 0) ParseSizeSwitch(run, text, "/(", o.sizeMax);
  if (o.timeAfter) {
    ParseTimeSwitch(run, text, "/:", o.timeTo);
    // Copied before "/;" is read, so that "/;" then moves the upper end alone.
    o.timeFrom = o.timeTo;
  }
  if (o.timeBefore) ParseTimeSwitch(run, text, "/;", o.timeTo);
}

void ParseCompactValues(RunState& run, OptionState& o, std::string& compact) {
  // Cut whole, because StripSwitches drops one letter after the slash and would leave the "T" of
  // "/DT" in the pattern.
  if (o.dirTree) CutFirst(compact, "/DT");
  if (o.decimalDump) CutFirst(compact, "/ND");
  if (o.hexDump) CutFirst(compact, "/NH");
  if (o.dateOn || o.dateAfter) {
    ParseDateSwitch(run, compact, o.dateOn ? "/=" : "/+", o.dateTo);
    o.dateFrom = o.dateTo;
  }
  if (o.dateBefore) ParseDateSwitch(run, compact, "/-", o.dateTo);
}

// Every switch character goes, and with a run of them the one character that follows.
std::string StripSwitches(const std::string& compact) {
  std::string result;
  bool skip = false;
  for (char c : compact) {
    if (IsSwitchChar(c)) {
      skip = true;
      continue;
    }
    if (!skip) result += c;
    skip = false;
  }
  return result;
}

void ApplyImpliedSwitches(DosServices& dos, OptionState& o) {
  if (o.onlySystem) o.includeSystem = true;
  if (o.onlyHidden) o.includeHidden = true;
  o.showDecor = true;
  if (o.fullPaths) {
    o.showDecor = StdoutIsDevice(dos);
    o.includeDirs = false;
  }
  // Comes after the fullPaths test, so a tree without that switch keeps showDecor true even when
  // standard output is not a device.
  if (o.dirTree) {
    o.onlyDirs = true;
    o.searchSubdirs = true;
    o.fullPaths = true;
    o.includeDirs = false;
  }
}

}  // namespace

std::string ExtractFileSpec(RunState& run, OptionState& options, std::string commandText) {
  ParseBlankedValues(run, options, commandText);
  std::string compact = WithoutBlanks(TrimSpaces(commandText));
  ParseCompactValues(run, options, compact);
  std::string pattern = StripSwitches(compact);
  ApplyImpliedSwitches(run.dos, options);
  return pattern;
}

}  // namespace tav
