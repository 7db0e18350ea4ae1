#pragma once

#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "dos/drive.h"

namespace tav::test {

// A drive's hook (MemoryDrive::OnAccess, HookedDrive) that runs `change` once: at the first look
// at the directory `at` after a look at `after`, both as "\A\B". With `at` the parent of `after`,
// that is the walk's step back up from `after`.
inline std::function<void(const DosPath&)> OnceBetween(std::string after, std::string at,
                                                       std::function<void()> change) {
  auto seen = std::make_shared<bool>(false);
  auto done = std::make_shared<bool>(false);
  return [=, after = std::move(after), at = std::move(at),
          change = std::move(change)](const DosPath& dir) {
    std::string key;
    for (const std::string& component : dir) key += "\\" + component;
    if (key == after) *seen = true;
    if (key != at || !*seen || *done) return;
    *done = true;
    change();
  };
}

// A change of the tree between two steps of a /DT walk over \A\S1..S3 and \B\S1: `change` at the
// first look at `at` after a look at `after` (OnceBetween), and what the walk shows then: its tree
// lines after the root's and its errors. Printed by name.
template <class Change>
struct WalkChangeCase {
  const char* name;
  const char* after;
  const char* at;
  Change change;
  std::vector<std::string> treeLines;
  std::string errors;
};

template <class Change>
std::ostream& operator<<(std::ostream& out, const WalkChangeCase<Change>& c) {
  return out << c.name;
}

}  // namespace tav::test
