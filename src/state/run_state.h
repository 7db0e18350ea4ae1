#pragma once

#include <cstdint>
#include <optional>
#include <ostream>
#include <string>

#include "console/console.h"
#include "dos/platform.h"
#include "dos/services.h"

namespace tav {

// -1 in a field means "any": the predicate puts the entry's own value in its place.
struct FilterDate {
  int16_t year = 0, month = 0, day = 0;
};

struct FilterTime {
  int16_t hour = 0, minute = 0;
};

// Which entries an attribute's switches let through: those with the attribute and those without
// it (kInclude), only those with it (kOnly), only those without it (kLeaveOut), or neither, when a
// "leave out" and a "list only" switch of one attribute are both given (kNeither).
enum class AttributeRule : uint8_t { kInclude, kOnly, kLeaveOut, kNeither };

constexpr AttributeRule RuleOf(bool takesWith, bool takesWithout) {
  if (takesWith) return takesWithout ? AttributeRule::kInclude : AttributeRule::kOnly;
  return takesWithout ? AttributeRule::kLeaveOut : AttributeRule::kNeither;
}
constexpr bool TakesWith(AttributeRule rule) {
  return rule == AttributeRule::kInclude || rule == AttributeRule::kOnly;
}
constexpr bool TakesWithout(AttributeRule rule) {
  return rule == AttributeRule::kInclude || rule == AttributeRule::kLeaveOut;
}
// The rule with the entries that have the attribute left out, whatever it said of them.
constexpr AttributeRule WithoutThem(AttributeRule rule) {
  return RuleOf(false, TakesWithout(rule));
}

// Every choice the user makes through switches, with the display kind and the country's
// formats. Written while the command text is read, then only read.
struct OptionState {
  bool colorDisplay = false;  // else monochrome
  DateOrder dateOrder = DateOrder::kMonthDayYear;
  bool clock24 = false;
  bool twoColumns = false;
  bool fourColumns = false;
  // "-A" and "/A", "-R" and "/R", "-D" and "/D"; "+H" and "/H", "+S" and "/S". The search finds
  // directories, hidden and system files only where their rule takes them.
  AttributeRule archive = AttributeRule::kInclude;
  AttributeRule readOnly = AttributeRule::kInclude;
  AttributeRule directories = AttributeRule::kInclude;
  AttributeRule hidden = AttributeRule::kLeaveOut;
  AttributeRule system = AttributeRule::kLeaveOut;
  bool fullPaths = false;
  bool dirTree = false;
  bool searchSubdirs = false;
  bool skipRemovable = false;
  bool skipLogical = false;
  bool showHeadings = false;
  bool hideEntries = false;
  bool skipNetwork = false;
  bool decimalDump = false;
  bool hexDump = false;
  bool pausePages = false;
  bool showAllocated = false;
  // The size switches' bounds, where they are given; an upper bound of 0 bounds nothing.
  std::optional<int64_t> sizeMax;
  std::optional<int64_t> sizeMin;
  bool commas = false;
  bool timeAfter = false;
  bool timeBefore = false;
  bool dateOn = false;
  bool dateAfter = false;
  bool dateBefore = false;
  FilterDate dateFrom, dateTo;
  FilterTime timeFrom, timeTo;
  bool showDecor = false;
};

// "/D" or "/DT": only directories are listed, no file.
inline bool ListsOnlyDirectories(const OptionState& options) {
  return !TakesWithout(options.directories);
}

// Where the listing happens and what has to be put back at the end.
struct ListingLocation {
  std::string startDrive;  // "C:"
  std::string startDir;    // "\WORK"
  std::string listDrive;
  std::string listDriveStartDir;  // empty until recorded
  std::string listDir;
  std::string pattern;
  std::string targetToken;  // "}A:" as typed; empty when none was given
  std::string targetDrive;
  std::string volumeLabel;
  uint32_t clusterBytes = 0;
  bool skipListing = false;
  int skipStatus = 0;  // exit status of a run whose listing was skipped
};

// What a directory pass accumulates and the summary prints.
struct ListingTotals {
  // The cells the pass has counted: each entry listed (or, under "-L", counted without being
  // shown), each heading and tree line. Rows of entries and the pages of "-L" are counted in them.
  int64_t countedCells = 0;
  int64_t headingLines = 0;  // the headings among them, which the summary does not count
  int64_t totalBytes = 0;
  int64_t usedBytes = 0;
  bool fileSeen = false;
  int64_t driveTotalBytes = 0;
  int64_t driveFreeBytes = 0;
  // Directories that a walk left out or could not go on in; the run then fails.
  int64_t leftOutDirectories = 0;
};

// The cell of its row, from 0, that the next entry takes in rows of `columns` cells.
inline int64_t NextCellOfRow(const ListingTotals& totals, int columns) {
  return totals.countedCells % columns;
}

// What the summary counts: the counted cells less the headings'.
inline int64_t SummaryCount(const ListingTotals& totals) {
  return totals.countedCells == 0 ? 0 : totals.countedCells - totals.headingLines;
}

// The page of the "/P" pause that a pass is on. The window's size is read when the page begins,
// so a window resized during a page counts from the next one; the console counts its rows.
struct PageState {
  bool pausing = false;   // "/P" with standard output on the screen
  int rows = 0;           // the rows of the window that a page fills: all but the prompt's
  int64_t firstCell = 0;  // the counted cells when the page began: 0 for a pass's first page
  int64_t pageLimit = 0;  // under "-L": the counted cells it holds
};

// One run of the program: its three records and the services it works through. Built afresh
// for every run, so that runs share nothing.
struct RunState {
  RunState(DosServices& dosServices, Console& screen, const OptionState& optionState,
           std::ostream& errorStream)
      : dos(dosServices), console(screen), options(optionState), errors(errorStream) {}

  DosServices& dos;
  Console& console;
  // Written by the main driver alone, while it reads the command line; the listing reads it.
  const OptionState& options;
  std::ostream& errors;  // standard error, for the lines that tell what went wrong
  ListingLocation location;
  ListingTotals totals;
  PageState page;
};

}  // namespace tav
