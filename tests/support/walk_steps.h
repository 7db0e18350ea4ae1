#pragma once

#include <functional>
#include <memory>
#include <string>
#include <utility>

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

}  // namespace tav::test
