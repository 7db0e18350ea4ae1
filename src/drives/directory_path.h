#pragma once

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "dos/drive.h"
#include "dos/failure.h"

namespace tav {

// A subdirectory as a step down a path finds it.
template <typename Place>
struct PathStep {
  std::string name;  // its 8.3 name
  Place place;
  uint64_t start;  // where its data starts
};

// The path an image drive resolved last, root first: each directory's 8.3 name in the level
// above and where it lies (`Place`: a first cluster, an extent), so that a step of a walk costs
// one look-up at any depth and memory follows the depth. A directory is known by where its data
// starts: a subdirectory that starts where a directory of its own path starts is that directory
// again, and would lead round the path without end; the disk is damaged, as by a chain that loops.
template <typename Place>
class DirectoryPath {
 public:
  bool empty() const { return levels_.empty(); }

  // The root lies at `place`; `start` is where its data starts when a subdirectory could start
  // there too (none for a root that lies apart from the data, as FAT12's and FAT16's).
  void EnterRoot(Place place, std::optional<uint64_t> start) {
    if (start) onPath_.insert(*start);
    levels_.push_back(Level{"", place, start});
  }

  // Where the directory `dir` lies, its components looked up past the levels it shares with the
  // path kept by `descend(place, component)`, which gives the subdirectory of the directory at
  // `place` that `component` names, or none. None when a component names no subdirectory; the
  // levels then hold as much of `dir` as was found. `exact` receives how many leading components
  // were kept 8.3 names as they stand. A step into a directory of the path is a general failure.
  template <typename Descend>
  std::optional<Place> Resolve(const DosPath& dir, size_t& exact, Descend descend) {
    exact = SharedDepth(dir);
    Truncate(exact + 1);
    while (levels_.size() <= dir.size()) {
      std::optional<PathStep<Place>> step = descend(levels_.back().place, dir[levels_.size() - 1]);
      if (!step) return std::nullopt;
      if (!onPath_.insert(step->start).second) throw DosFailure(failure::kGeneralFailure);
      levels_.push_back(Level{std::move(step->name), step->place, step->start});
    }
    return levels_.back().place;
  }

  // The components of the path last resolved from `exact` on, as its 8.3 names.
  void NameIn(DosPath& dir, size_t exact) const {
    for (size_t depth = exact; depth < dir.size(); ++depth) dir[depth] = levels_[depth + 1].name;
  }

 private:
  struct Level {
    std::string name;
    Place place;
    std::optional<uint64_t> start;
  };

  // How many leading components of `dir` are the 8.3 names of the levels kept, byte for byte.
  size_t SharedDepth(const DosPath& dir) const {
    const size_t most = std::min(dir.size(), levels_.size() - 1);
    size_t depth = 0;
    while (depth < most && dir[depth] == levels_[depth + 1].name) ++depth;
    return depth;
  }

  void Truncate(size_t count) {
    while (levels_.size() > count) {
      if (levels_.back().start) onPath_.erase(*levels_.back().start);
      levels_.pop_back();
    }
  }

  std::vector<Level> levels_;
  std::unordered_set<uint64_t> onPath_;  // where the levels' data starts
};

}  // namespace tav
