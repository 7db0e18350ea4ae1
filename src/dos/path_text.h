#pragma once

#include <string>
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

// A resolved path as DOS writes a current directory: "\" for the root, else "\A\B".
std::string DirectoryText(const DosPath& path);

// The directory that `text` names from the directory text `base`, resolved as ResolveDirectory
// resolves it, so that a listing's heading names the directory that a change to `text` enters;
// `text` itself when it names no directory.
std::string ResolvedDirectoryText(std::string_view text, std::string_view base = "\\");

}  // namespace tav
