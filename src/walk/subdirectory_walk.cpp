#include "walk/subdirectory_walk.h"

#include <optional>
#include <string_view>
#include <unordered_map>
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
// How often a directory that vanished under the walk is tried again where it is found, before the
// walk goes on in it a step: one that keeps vanishing, or a drive that contradicts itself, cannot
// hold the walk.
constexpr int kMostRetries = 64;

// A subdirectory that could not be entered, told once its parent is known to stand. One that was
// not found, or whose parent changed, is told once the search of the parent has passed it
// without finding it again: a rename may be under way. When the way to the parent is what went,
// the subdirectory is tried again wherever the parent is found.
struct PendingLeftOut {
  std::string name;
  std::optional<DirectoryId> id;
  DosFailure failed;
};

// One directory on the walk's current path. DOS keeps one search, so every step searches the
// directory again. The mark lets that search resume at the entry returned last: every entry
// before it was skipped or is visited, and stays so while the directory is unchanged. A changed
// directory makes the machine start from its first entry, where the names visited decide, or,
// where the drive tells identities, the directories tried: a name may have gone to another
// directory since, and a directory to another name.
struct WalkLevel {
  std::unordered_set<std::string> visited;
  std::unordered_set<DirectoryId, DirectoryIdHash> tried;
  std::optional<DirectoryId> id;
  DosServices::SearchMark mark;
  bool marked = false;
  bool changed = false;   // its directory changed while the walk was on it
  int regains = 0;        // found again after it was lost, since it last went on
  bool toldLost = false;  // its loss was told: a directory lost again is not told again
  std::unordered_map<DirectoryId, int, DirectoryIdHash> retries;  // of subdirectories that vanished
  size_t pathLength = 0;  // this directory's part of the walk's path text
  std::vector<PendingLeftOut> pending;
};

// A subdirectory that a search delivered.
struct Found {
  std::string name;
  std::optional<DirectoryId> id;
};

enum class Search { kFound, kDone, kLost };

// What the walk does in each directory, told to its drive: the one place that reads the options
// for it.
WalkPlan WalkPlanOf(const RunState& run) {
  const OptionState& options = run.options;
  WalkPlan plan;
  plan.descend = DescendRule{TakesWith(options.hidden), TakesWith(options.system),
                             !TakesWith(options.readOnly), !TakesWith(options.archive)};
  plan.pattern = run.location.pattern;
  plan.directoriesOnly = ListsOnlyDirectories(options);
  return plan;
}

// The drive is told when the walk is over, however it ends.
class WalkEnd {
 public:
  WalkEnd(DosServices& dos, std::string_view drive) : dos_(dos), drive_(drive) {}
  ~WalkEnd() { dos_.EndWalk(drive_); }
  WalkEnd(const WalkEnd&) = delete;
  WalkEnd& operator=(const WalkEnd&) = delete;

 private:
  DosServices& dos_;
  std::string drive_;
};

// A failure of one directory (the host refuses it, it went away, it cannot be read) rather than
// of the drive: the walk goes on without that directory.
bool IsDirectoryFailure(const DosFailure& failed) {
  return failed.reach() == FailureReach::kDirectory;
}

// Depth first with an explicit stack of levels, so that a deep tree costs heap, not stack. The
// walk's current path ("" for the root, else "\A\B") is one text that grows and shrinks with the
// descent, so that a deep walk does not hold a copy of it per level.
class SubdirectoryWalk {
 public:
  explicit SubdirectoryWalk(RunState& run) : run_(run), dos_(run.dos), plan_(WalkPlanOf(run)) {}

  void Run() {
    path_ = TrimSpaces(dos_.GetCurrentDirectory(run_.location.listDrive));
    if (path_ == "\\") path_.clear();
    WalkLevel& start = levels_.emplace_back();
    start.pathLength = path_.size();
    start.id = dos_.CurrentDirectoryId(run_.location.listDrive);
    dos_.AnnounceWalk(run_.location.listDrive, plan_);
    const WalkEnd end(dos_, run_.location.listDrive);
    while (!levels_.empty()) {
      Found found;
      const Search search = NextSubdirectory(found);
      PollBreakKey(run_);
      if (search == Search::kFound) {
        EnterSubdirectory(found);
      } else if (search == Search::kDone) {
        LeaveLevel();
      } else {
        GoOnFromAncestor(std::nullopt);
      }
    }
  }

 private:
  std::string LevelPath(size_t depth) const { return path_.substr(0, levels_[depth].pathLength); }
  std::string DrivePath(const std::string& path) const {
    return run_.location.listDrive + (path.empty() ? "\\" : path);
  }

  void TellLeftOut(const std::string& path, const DosFailure& failed) {
    run_.totals.leftOutDirectories += 1;
    TellDirectoryLeftOut(run_, DrivePath(path), failed);
  }

  // The innermost level's next subdirectory. A directory that cannot be searched any more is
  // left there; one that its path no longer leads to is lost.
  Search NextSubdirectory(Found& found) {
    WalkLevel& level = levels_.back();
    SearchStatus status;
    try {
      status = level.marked ? dos_.FindFirstFrom(kEveryName, attr::kAll, level.mark)
                            : dos_.FindFirst(kEveryName, attr::kAll);
    } catch (const DosFailure& failed) {
      if (!IsDirectoryFailure(failed)) throw;
      level.pending.clear();
      TellLeftOut(LevelPath(levels_.size() - 1), failed);
      return Search::kDone;
    }
    if (status == SearchStatus::kPathNotFound) return Search::kLost;
    const DosServices::SearchMark at = dos_.MarkSearch();
    if (level.id && at.directory && *at.directory != *level.id) return Search::kLost;
    if (!level.id) level.id = at.directory;
    if (level.marked && at.listing != level.mark.listing) level.changed = true;
    if (!level.changed) TellPending(level, false);
    for (; status == SearchStatus::kFound; status = dos_.FindNext()) {
      if (!plan_.descend.Admits(static_cast<uint8_t>(dos_.FoundAttribute()))) continue;
      found.name = TrimSpaces(FoundNameText(dos_));
      if (found.name == "." || found.name == "..") continue;
      found.id = dos_.FoundDirectoryId();
      if (found.id) TryAgainIfFound(level, found);
      if (Tried(level, found)) continue;
      level.mark = dos_.MarkSearch();
      level.marked = true;
      return Search::kFound;
    }
    TellPending(level, true);
    return Search::kDone;
  }

  static bool Vanished(const DosFailure& failed) { return failed.code() == failure::kPathNotFound; }

  // Tells the subdirectories that could not be entered; those that vanished only at the end of a
  // search (`passed`), and in a changed directory only then.
  void TellPending(WalkLevel& level, bool passed) {
    std::erase_if(level.pending, [&](const PendingLeftOut& left) {
      if (!passed && Vanished(left.failed)) return false;
      TellLeftOut(path_ + '\\' + left.name, left.failed);
      return true;
    });
  }

  // A subdirectory that could not be entered is tried again when it is found again under another
  // name, or under its own when that was not found in a directory that changed since: in one
  // listed as it was, the name leads where it led, and the subdirectory is told at the search's
  // end.
  void TryAgainIfFound(WalkLevel& level, const Found& found) {
    std::erase_if(level.pending, [&](const PendingLeftOut& left) {
      if (left.id != found.id) return false;
      if (left.name == found.name && (!Vanished(left.failed) || !level.changed)) return false;
      if (level.retries[*found.id]++ >= kMostRetries) return false;
      level.tried.erase(*found.id);
      return true;
    });
  }

  // Whether the walk went into the subdirectory from this level already, or tried to. A lost
  // directory found again is gone on with.
  bool Tried(const WalkLevel& level, const Found& found) const {
    if (!found.id) return level.visited.contains(found.name);
    if (lostLevels_.contains(*found.id)) return false;
    return level.changed ? level.tried.contains(*found.id) : level.visited.contains(found.name);
  }

  // Enters one subdirectory of the innermost level and lists its own entries; its walk is the
  // next level. The change is relative to the level's directory, which is current: it names the
  // same directory as the full path without resolving that path again at every depth. A directory
  // that cannot be entered shows nothing; one that can be entered but not read shows its heading.
  void EnterSubdirectory(const Found& found) {
    const OptionState& options = run_.options;
    WalkLevel& level = levels_.back();
    level.visited.insert(found.name);
    try {
      dos_.ChangeDirectory(found.name);
    } catch (const DosFailure& failed) {
      if (!IsDirectoryFailure(failed)) throw;
      if (found.id) level.tried.insert(*found.id);
      // A lost directory was told already.
      if (found.id && lostLevels_.erase(*found.id) != 0) return;
      level.pending.push_back(PendingLeftOut{found.name, found.id, failed});
      return;
    }
    const size_t base = path_.size();
    path_ += '\\';
    path_ += found.name;
    const std::optional<DirectoryId> id = dos_.CurrentDirectoryId(run_.location.listDrive);
    if (found.id) level.tried.insert(*found.id);
    // The name led elsewhere than to what the search found: the subdirectory is told as one that
    // could not be entered, unless it turns up under another name, and the walk looks again.
    if (id && found.id && *id != *found.id) {
      level.pending.push_back(PendingLeftOut{found.name, found.id, AnotherDirectory()});
      path_.resize(base);
      StepBackUp();
      return;
    }
    if (id) level.tried.insert(*id);
    level.regains = 0;
    if (id && lostLevels_.contains(*id)) {
      ResumeLevel(std::move(lostLevels_.extract(*id).mapped()));
      return;
    }
    if (!options.dirTree && !options.fullPaths)
      PrintOnPage(run_, [&] { run_.console.PrintLine(); });
    if (!options.fullPaths) PrintDirectoryHeading(run_, path_);
    if (options.dirTree) PrintTreeLine(run_, path_);
    try {
      ListEntries(run_);
    } catch (const DosFailure& failed) {
      if (!IsDirectoryFailure(failed)) throw;
      TellLeftOut(path_, failed);
      path_.resize(base);
      StepBackUp();
      return;
    }
    WalkLevel& entered = levels_.emplace_back();
    entered.pathLength = path_.size();
    entered.id = id;
  }

  // A directory the walk lost part way, found again (under its name or another): the walk goes on
  // in it where it was, without listing it again.
  void ResumeLevel(WalkLevel resumed) {
    resumed.pathLength = path_.size();
    resumed.changed = true;
    resumed.regains += 1;
    resumed.marked = false;
    levels_.push_back(std::move(resumed));
  }

  void LeaveLevel() {
    levels_.pop_back();
    if (levels_.empty()) return;
    path_.resize(levels_.back().pathLength);
    StepBackUp();
  }

  // Back to the innermost level's directory from one of its subdirectories.
  void StepBackUp() {
    try {
      dos_.ChangeDirectory(run_.location.listDrive + "..");
    } catch (const DosFailure& failed) {
      if (!IsDirectoryFailure(failed)) throw;
      GoOnFromAncestor(failed);
    }
  }

  // The walk's path no longer leads to the innermost level (`why` says what failed; none when the
  // level's own search did not find the directory there). The walk goes on in the nearest level
  // above that its path still leads to, as the same directory, and tells once what it lost. The
  // levels lost are kept by identity, to go on in them where they are found again.
  void GoOnFromAncestor(std::optional<DosFailure> why) {
    const size_t lost = levels_.size() - 1;
    if (!why) {
      why = Reenter(lost);
      // Where it was after all: searched again.
      if (!why && levels_[lost].regains < kMostRetries) {
        levels_[lost].regains += 1;
        levels_[lost].marked = false;
        return;
      }
      if (!why) why = DosFailure(failure::kPathNotFound, std::nullopt, FailureReach::kDirectory);
    }
    size_t top = lost;
    std::optional<size_t> standing;
    for (size_t depth = lost; depth-- > 0;) {
      std::optional<DosFailure> failed = Reenter(depth);
      if (!failed) {
        standing = depth;
        break;
      }
      top = depth;
      why = std::move(failed);
    }
    if (!levels_[top].toldLost) {
      levels_[top].toldLost = true;
      run_.totals.leftOutDirectories += 1;
      TellDirectoryLost(run_, DrivePath(LevelPath(top)), *why);
    }
    KeepLostLevels(top);
    if (!standing) {
      levels_.clear();
      return;
    }
    levels_.resize(*standing + 1);
    path_.resize(levels_.back().pathLength);
    // What it held may have other names now: its subdirectories are told by identity.
    levels_.back().changed = true;
    levels_.back().marked = false;
  }

  // Changes to the level's directory by its full path; the failure when the path does not lead
  // to it any more.
  std::optional<DosFailure> Reenter(size_t depth) {
    try {
      dos_.ChangeDirectory(DrivePath(LevelPath(depth)));
    } catch (const DosFailure& failed) {
      if (!IsDirectoryFailure(failed)) throw;
      return failed;
    }
    const std::optional<DirectoryId> id = dos_.CurrentDirectoryId(run_.location.listDrive);
    const std::optional<DirectoryId>& known = levels_[depth].id;
    if (!known || !id || *id == *known) return std::nullopt;
    return AnotherDirectory();
  }

  static DosFailure AnotherDirectory() {
    return DosFailure(failure::kPathNotFound,
                      FailureDetail{{}, "another directory has that name now"},
                      FailureReach::kDirectory);
  }

  // A lost level is kept when the drive tells its identity, unless it was found again too often
  // without going on. A subdirectory that could not be entered from it is tried again when it is
  // found again.
  void KeepLostLevels(size_t top) {
    for (size_t depth = top; depth < levels_.size(); ++depth) {
      WalkLevel& level = levels_[depth];
      for (const PendingLeftOut& left : level.pending) {
        level.visited.erase(left.name);
        if (left.id) level.tried.erase(*left.id);
      }
      level.pending.clear();
      if (level.id && level.regains < kMostRetries) lostLevels_[*level.id] = std::move(level);
    }
  }

  RunState& run_;
  DosServices& dos_;
  const WalkPlan plan_;
  std::vector<WalkLevel> levels_;
  std::string path_;
  std::unordered_map<DirectoryId, WalkLevel, DirectoryIdHash> lostLevels_;
};

}  // namespace

void WalkSubdirectories(RunState& run) {
  SubdirectoryWalk(run).Run();
}

}  // namespace tav
