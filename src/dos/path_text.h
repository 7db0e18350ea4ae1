#pragma once

#include <string_view>

#include "dos/drive.h"

namespace tav {

inline constexpr int kNoDrivePrefix = -1;
inline constexpr int kBadDrivePrefix = 26;  // a prefix "X:" whose X is no letter

// A path text taken apart: the drive its "X:" prefix names (0 = A), and the rest.
struct PathText {
  int drive = kNoDrivePrefix;
  std::string_view rest;
};

// Callers end their texts with a NUL byte, which marks the end.
std::string_view UpToNul(std::string_view text);
PathText SplitDrivePrefix(std::string_view text);

// Resolves a directory text (absolute "\..." or relative to `current`) into `out`, each component
// as written: the drive finds what it names (FindNamedEntry). Empty components and "." are
// skipped, ".." goes up. False when ".." would go above the root or a component holds a wildcard:
// such a path names no directory.
bool ResolveDirectory(const DosPath& current, std::string_view text, DosPath& out);

}  // namespace tav
