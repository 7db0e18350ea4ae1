#include "walk/subdirectory_walk.h"

#include <string_view>
#include <unordered_set>
#include <vector>

#include "walk/directory_pass.h"
#include "walk/text_trim.h"

namespace tav {

namespace {

constexpr std::string_view kEveryName = "*.*";
constexpr int kEveryEntry = 0x3F;

// One directory of the walk's current path. DOS keeps one search, so each step searches the
// directory again; the mark lets that search resume at the entry returned last, since every
// entry before it was skipped or is now visited, and the visited list only grows.
struct WalkLevel {
  std::unordered_set<std::string> visited;
  DosServices::SearchMark mark;
  bool marked = false;
  std::string base;  // this directory's path, learned at its first descent
};

std::string NextSubdirectory(Run& run, WalkLevel& level) {
  DosServices& dos = run.dos;
  int status = level.marked ? dos.FindFirstFrom(kEveryName, kEveryEntry, level.mark)
                            : dos.FindFirst(kEveryName, kEveryEntry);
  for (; status == 0; status = dos.FindNext()) {
    if (!IsDescendable(run.options, dos.FoundAttribute())) continue;
    std::string text(12, ' ');
    const int length = dos.FoundName(text);
    std::string name = TrimSpaces(std::string_view(text).substr(0, length > 0 ? length : 0));
    if (name == "." || name == ".." || level.visited.contains(name)) continue;
    level.mark = dos.MarkSearch();
    level.marked = true;
    return name;
  }
  return {};
}

// Enters one subdirectory and lists its own entries; its walk is the caller's next level.
void EnterSubdirectory(Run& run, WalkLevel& level, const std::string& name) {
  const OptionState& options = run.options;
  level.visited.insert(name);
  if (level.base.empty()) {
    level.base = TrimSpaces(run.dos.GetCurrentDirectory(run.location.listDrive));
  }
  const std::string path = (level.base == "\\" ? "" : level.base) + "\\" + name;
  if (!options.dirTree && !options.fullPaths) run.console.PrintLine();
  run.dos.ChangeDirectory(path);
  if (!options.fullPaths) PrintDirectoryHeading(run, path);
  if (options.dirTree) {
    run.console.PrintText(run.location.listDrive);
    run.console.PrintLine(path);
    run.totals.lineCount += 1;
  }
  ListEntries(run);
}

}  // namespace

bool IsDescendable(const OptionState& options, int attributes) {
  if (!(attributes & attr::kDirectory)) return false;
  if (options.excludeReadOnly && (attributes & attr::kReadOnly)) return false;
  if (options.excludeArchive && (attributes & attr::kArchive)) return false;
  if ((attributes & attr::kSystem) && !options.includeSystem) return false;
  if ((attributes & attr::kHidden) && !options.includeHidden) return false;
  return true;
}

// Depth first with an explicit stack of levels, so that a deep tree costs heap, not stack.
void WalkSubdirectories(Run& run) {
  std::vector<WalkLevel> levels(1);
  while (!levels.empty()) {
    PollBreakKey(run);
    const std::string name = NextSubdirectory(run, levels.back());
    if (name.empty()) {
      levels.pop_back();
      if (!levels.empty()) run.dos.ChangeDirectory(run.location.listDrive + levels.back().base);
      continue;
    }
    EnterSubdirectory(run, levels.back(), name);
    levels.emplace_back();
  }
}

}  // namespace tav
