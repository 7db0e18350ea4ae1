#include "walk/subdirectory_walk.h"

#include <string_view>
#include <unordered_set>
#include <vector>

#include "dos/calls.h"
#include "dos/failure.h"
#include "output/error_lines.h"
#include "text/trim.h"
#include "walk/directory_pass.h"
#include "walk/page_control.h"

namespace tav {

namespace {

constexpr std::string_view kEveryName = "*.*";

// One directory on the walk's current path. DOS keeps one search, so every step searches the
// directory again. The mark lets that search resume at the entry returned last: every entry
// before it was skipped or is visited, and stays so while the directory is unchanged; a changed
// directory makes the machine start from its first entry, where the visited list decides.
struct WalkLevel {
  std::unordered_set<std::string> visited;
  DosServices::SearchMark mark;
  bool marked = false;
  size_t pathLength = 0;  // this directory's part of the walk's path text
};

// The walk's current path ("" for the root, else "\A\B"), kept as one text that grows and
// shrinks with the descent, so that a deep walk does not hold a copy of it per level.
struct WalkState {
  std::vector<WalkLevel> levels;
  std::string path;
};

bool IsDescendable(const OptionState& options, int attributes) {
  if (options.excludeReadOnly && (attributes & attr::kReadOnly)) return false;
  if (options.excludeArchive && (attributes & attr::kArchive)) return false;
  return IsWalkedDirectory(static_cast<uint8_t>(attributes), options.includeHidden,
                           options.includeSystem);
}

std::string NextSubdirectory(RunState& run, WalkLevel& level) {
  DosServices& dos = run.dos;
  SearchStatus status = level.marked ? dos.FindFirstFrom(kEveryName, attr::kAll, level.mark)
                                     : dos.FindFirst(kEveryName, attr::kAll);
  for (; status == SearchStatus::kFound; status = dos.FindNext()) {
    if (!IsDescendable(run.options, dos.FoundAttribute())) continue;
    std::string name = TrimSpaces(FoundNameText(dos));
    if (name == "." || name == ".." || level.visited.contains(name)) continue;
    level.mark = dos.MarkSearch();
    level.marked = true;
    return name;
  }
  return {};
}

// A failure of the host rather than of the listing: a directory that the host refuses, or that
// went away between its parent's listing and its entry. Only host drives tell such a failure's
// detail; a disk's own failures stay the trap's.
bool IsHostRefusal(const DosFailure& failed) {
  return failed.detail() &&
         (failed.code() == failure::kAccessError || failed.code() == failure::kPathNotFound);
}

// Runs `step` on the directory at `path`; a host refusal leaves the directory out of the walk
// (false), told on standard error and counted, so that the run ends in failure after the listing.
template <typename Step>
bool RefusalTold(RunState& run, const std::string& path, Step step) {
  try {
    step();
    return true;
  } catch (const DosFailure& failed) {
    if (!IsHostRefusal(failed)) throw;
    run.totals.refusedDirectories += 1;
    TellRefused(run, run.location.listDrive + path, *failed.detail());
    return false;
  }
}

// Enters one subdirectory of the innermost level and lists its own entries; its walk is the
// next level. The change is relative to the level's directory, which is current: it names the
// same directory as the full path without resolving that path again at every depth. A directory
// that cannot be entered shows nothing; one that can be entered but not read shows its heading.
void EnterSubdirectory(RunState& run, WalkState& walk, const std::string& name) {
  const OptionState& options = run.options;
  walk.levels.back().visited.insert(name);
  const size_t base = walk.path.size();
  walk.path += '\\';
  walk.path += name;
  if (!RefusalTold(run, walk.path, [&] { run.dos.ChangeDirectory(name); })) {
    walk.path.resize(base);
    return;
  }
  if (!options.dirTree && !options.fullPaths) PrintOnPage(run, [&] { run.console.PrintLine(); });
  if (!options.fullPaths) PrintDirectoryHeading(run, walk.path);
  if (options.dirTree) PrintTreeLine(run, walk.path);
  if (!RefusalTold(run, walk.path, [&] { ListEntries(run); })) {
    walk.path.resize(base);
    run.dos.ChangeDirectory(run.location.listDrive + "..");
    return;
  }
  walk.levels.emplace_back().pathLength = walk.path.size();
}

void LeaveSubdirectory(RunState& run, WalkState& walk) {
  walk.levels.pop_back();
  if (walk.levels.empty()) return;
  walk.path.resize(walk.levels.back().pathLength);
  run.dos.ChangeDirectory(run.location.listDrive + "..");
}

}  // namespace

// Depth first with an explicit stack of levels, so that a deep tree costs heap, not stack.
void WalkSubdirectories(RunState& run) {
  WalkState walk;
  walk.path = TrimSpaces(run.dos.GetCurrentDirectory(run.location.listDrive));
  if (walk.path == "\\") walk.path.clear();
  walk.levels.emplace_back().pathLength = walk.path.size();
  while (!walk.levels.empty()) {
    PollBreakKey(run);
    std::string name;
    // A directory below the walk's start that the host refuses on a later look is left there;
    // the start's own refusal is the trap's, as for any listing's directory.
    const auto next = [&] { name = NextSubdirectory(run, walk.levels.back()); };
    if (walk.levels.size() == 1) {
      next();
    } else if (!RefusalTold(run, walk.path, next)) {
      name.clear();
    }
    if (name.empty()) {
      LeaveSubdirectory(run, walk);
    } else {
      EnterSubdirectory(run, walk, name);
    }
  }
}

}  // namespace tav
