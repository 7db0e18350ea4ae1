#pragma once

#include <windows.h>

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace tav {

// What tells a file or directory from every other: its volume's serial number and its file id,
// 128 bits where the volume has them (FILE_ID_INFO), else the 64-bit file index.
struct FileIdentity {
  uint64_t volume = 0;
  std::array<uint8_t, 16> id{};

  bool operator==(const FileIdentity&) const = default;
  // The part of the id that a directory listing shows (FILE_ID_BOTH_DIR_INFO's FileId).
  uint64_t ListedId() const;
};

// Whether a listed file id tells nothing: the entry has none, or one that does not fit 64 bits.
bool IsUnknownListedId(uint64_t id);

// Of the file or directory `handle` is open on; none when Windows does not tell.
std::optional<FileIdentity> IdentityOf(HANDLE handle);
// Of what `path` names, a link followed.
std::optional<FileIdentity> IdentityAt(const std::wstring& path);

// A directory on the path from a drive's root down to one being read.
struct PathDirectory {
  std::wstring path;  // ending in a backslash
  uint64_t listedId = 0;
};

// The directories on such a path, the one being read last: a subdirectory entry that is one of
// them leads back into the path (a link that Windows does not show as one: a POSIX symbolic link
// under Wine, a share that follows links). The listed ids tell which entries may be one; only
// those, and the directories they may be, are opened to compare their whole identities.
class DirectoriesOnPath {
 public:
  explicit DirectoriesOnPath(std::vector<PathDirectory> directories);

  // Whether the subdirectory at `path`, whose listing shows the file id `listedId`, is one of
  // them.
  bool Holds(const std::wstring& path, uint64_t listedId);

 private:
  std::vector<PathDirectory> directories_;
  std::vector<std::optional<std::optional<FileIdentity>>> identities_;  // looked up when needed
};

}  // namespace tav
