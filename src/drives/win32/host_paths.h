#pragma once

#include <cstdint>
#include <string>

namespace tav {

// The drive letters Windows has (GetLogicalDrives): bit 0 is A:.
uint32_t LogicalDriveMask();

// The process's current directory as a full path in UTF-8 ("C:\Users\Me", "\\server\share\x").
std::string ProcessDirectory();

// The current directory Windows keeps for a drive letter (0 = A), from the full path of "X:";
// its root when it keeps none.
std::string DriveDirectory(int drive);

// The root of a drive letter (0 = A): "X:\".
std::string DriveRoot(int drive);

// What a path of a drive mapping names.
enum class HostPathKind { kDirectory, kFile, kMissing, kRefused };
struct HostPathInfo {
  HostPathKind kind = HostPathKind::kMissing;
  std::string fullPath;  // a directory's ends in a backslash
  std::string reason;    // why it is missing or refused, in the system's words
};
HostPathInfo LookAtPath(const std::string& path);

}  // namespace tav
