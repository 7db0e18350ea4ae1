// Selection of one found entry, its share of the totals, and its hand-off to the entry printer.
#include "walk/examine_entry.h"

#include "output/entry_line.h"
#include "output/entry_texts.h"
#include "walk/filter_predicates.h"
#include "walk/page_control.h"

namespace tav {

namespace {

// True when an attribute's rule rejects the entry: every rule the entries without its attribute,
// the archive and read-only rules also those with it (the search finds no directory, hidden or
// system file that its rule leaves out).
bool FailsAttributeTests(const OptionState& options, uint8_t attributes) {
  const auto lacking = [attributes](AttributeRule rule, uint8_t bit) {
    return !(attributes & bit) && !TakesWithout(rule);
  };
  const auto having = [attributes](AttributeRule rule, uint8_t bit) {
    return (attributes & bit) && !TakesWith(rule);
  };
  return lacking(options.archive, attr::kArchive) ||
         lacking(options.directories, attr::kDirectory) || lacking(options.system, attr::kSystem) ||
         lacking(options.hidden, attr::kHidden) || lacking(options.readOnly, attr::kReadOnly) ||
         having(options.readOnly, attr::kReadOnly) || having(options.archive, attr::kArchive);
}

// The space of a file on the target drive: whole clusters, or what the listed drive says the file
// takes there (an archive's compressed size) when it is the target too.
int64_t SpaceUsed(const RunState& run, int64_t size, std::optional<uint64_t> stored) {
  if (stored && run.location.targetDrive == run.location.listDrive) {
    return static_cast<int64_t>(*stored);
  }
  const int64_t cluster = run.location.clusterBytes;
  if (cluster == 0) return size;
  if (size <= 0) return 0;
  return (size / cluster + (size % cluster != 0 ? 1 : 0)) * cluster;
}

}  // namespace

bool ExamineEntry(RunState& run, const std::string& name) {
  PollBreakKey(run);
  const OptionState& options = run.options;
  ListingTotals& totals = run.totals;
  DosServices& dos = run.dos;

  EntryItems entry;
  entry.time = dos.FoundTime();
  if (!PassesTimeFilters(options, entry.time.hour, entry.time.minute)) return false;
  entry.date = dos.FoundDate();
  if (!PassesDateFilters(options, entry.date.year, entry.date.month, entry.date.day)) {
    return false;
  }
  entry.size = static_cast<int64_t>(dos.FoundSize());
  entry.attributes = static_cast<uint8_t>(dos.FoundAttribute());
  if (FailsAttributeTests(options, entry.attributes)) return false;

  const bool isDirectory = (entry.attributes & attr::kDirectory) != 0;
  if (!isDirectory) {
    totals.fileSeen = true;
    if (!PassesSizeFilters(options, entry.size)) return false;
    entry.spaceUsed = SpaceUsed(run, entry.size, dos.FoundStoredBytes());
    totals.totalBytes += entry.size;
    totals.usedBytes += entry.spaceUsed;
  }

  // Under "/E" a directory entry is shown, but its subdirectory is counted by the walk.
  const bool counted = !(isDirectory && options.searchSubdirs);
  if (options.hideEntries) {
    if (counted) totals.countedCells += 1;
    return false;
  }
  entry.nameField = LayoutName83(name, entry.attributes);
  entry.nameColor = NameColor(entry.attributes);
  PrintOnPage(run, [&] { PrintEntry(run, entry); });
  return counted;
}

}  // namespace tav
