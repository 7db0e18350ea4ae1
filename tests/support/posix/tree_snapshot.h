#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace tav::test {

// What can be seen of every entry below a directory without following links: for each path
// (relative to the root, the root itself as "."), its type, mode, size, modification time to the
// nanosecond, link target, DOS attribute text and, for regular files, a hash of the bytes.
// Access and change times are left out: reading may change them.
using TreeSnapshot = std::map<std::string, std::string>;

TreeSnapshot SnapshotTree(const std::string& root);

// One line per entry that was added, removed or changed from `before` to `after`.
std::vector<std::string> TreeDifferences(const TreeSnapshot& before, const TreeSnapshot& after);

// A hash of a file's bytes (FNV-1a, 64-bit).
uint64_t FileDigest(const std::string& path);

}  // namespace tav::test
