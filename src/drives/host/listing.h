#pragma once

#include <sys/stat.h>
#include <sys/types.h>
#include <time.h>

#include <atomic>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "dos/drive.h"
#include "dos/name_lookup.h"
#include "dos/wildcard.h"
#include "drives/host/attributes.h"
#include "os/posix/unique_fd.h"
#include "os/posix/usable_cpus.h"

namespace tav {

// What tells one state of a host directory from the next: it is the same directory, and no entry
// has been added, removed or renamed since, when all of these are unchanged.
struct StatKey {
  dev_t device = 0;
  ino_t inode = 0;
  timespec modified{};
  timespec changed{};
};
StatKey StatKeyOf(const struct stat& status);
bool operator==(const StatKey& a, const StatKey& b);

// A host directory read once: the entries as the drive delivers them, and behind each the host
// entry it stands for.
struct HostListing {
  static constexpr size_t kNone = kNoEntry;

  DirectoryListing listing;
  StatKey key;
  // "." and ".." come first, then the host entries in order of their 8.3 names: host entry i is
  // listing.entries[first + i], named HostName(i) on the host.
  size_t first = 0;
  // The host names, each ended by a NUL, in one buffer: hostNameAt[i] is where name i begins.
  std::vector<char> hostNameChars;
  std::vector<size_t> hostNameAt;
  std::vector<bool> enterable;       // a directory, or a symbolic link to one
  std::vector<uint32_t> byHostName;  // host entry numbers in byte order of their host names
  // The walk it was read for, when it describes only what that walk shows (EntryNeeds); 0 when
  // it describes every entry.
  uint32_t partialFor = 0;

  const DirEntry& EntryOf(size_t host) const { return listing.entries[first + host]; }
  size_t HostCount() const { return hostNameAt.size(); }
  const char* HostName(size_t host) const { return hostNameChars.data() + hostNameAt[host]; }
  // The host entry behind an 8.3 name, or kNone.
  size_t FindShortName(std::string_view shortName) const;
  size_t FindHostName(std::string_view hostName) const;
  // The one host entry whose host name is `name` (code page 437) but for the case of the code
  // page's letters; kNone when there is none or more than one. A scan: paths the machine builds
  // never come to it.
  size_t FindHostNameInAnyCase(std::string_view name) const;
  // The host entry a path component names, by 8.3 name or by host name (FindNamedEntry).
  size_t FindNamed(std::string_view component) const;
};

// A directory's path is used as it stands only when shorter than this, which leaves room for a
// name of NAME_MAX bytes within PATH_MAX; a longer one is reached through descriptors.
inline constexpr size_t kDirectPathLimit = 3072;

// What a listing read for a walk describes: its directories and links, which the walk may enter,
// and of its other entries those whose 8.3 name `pattern` matches, none when `directoriesOnly`.
// The rest are named, for their 8.3 names and those of the others, and shown as nothing more: the
// walk lists none of them.
struct EntryNeeds {
  uint32_t walk = 0;  // the walk's number on its drive
  DosWildcard pattern{"*.*"};
  bool directoriesOnly = false;
  // Only a way through to a subdirectory: what the host's type tells a directory by is taken as
  // one undescribed, and nothing else but links and entries of unknown type is described.
  bool namesOnly = false;
};

// What a listing read for a way through it (EntryNeeds::namesOnly) is partial for: no walk.
inline constexpr uint32_t kNamedForAPath = UINT32_MAX;

// Where a directory being read stands.
struct HostDirectoryPlace {
  std::string_view path;             // how the process can name it; "" when it cannot
  std::optional<time_t> parentTime;  // the time of its ".." entry; none in the drive's root
  // Set by another thread when the listing will not be wanted after all; null: never.
  const std::atomic<bool>* abandon = nullptr;
  // What lends the helpers that describe a large directory's entries beside the caller's
  // thread; none: on the caller's thread alone.
  UsableCpuCount* cpus = nullptr;
  // What the drive knows of the file systems that cannot hold user attributes.
  UserAttributeSupport* attributes = nullptr;
  // What of it is described; none: every entry.
  const EntryNeeds* needs = nullptr;

  bool Abandoned() const { return abandon && abandon->load(std::memory_order_relaxed); }
};

// Reads the open directory `dir`; the drive's root has no "." and "..". Gives 0, or the host's
// error: ENOENT for a directory removed since it was opened, EACCES for one whose entries may be
// named but not examined, ECANCELED for a read abandoned part way. Symbolic links: a
// link to a file is listed as that file; a link to a directory, and a dangling link, as a system
// entry of size 0 with the link's own time. So a walk that follows directory entries never goes
// through a link, and never lists a directory twice, while a path through a link still works.
int ReadHostListing(UniqueFd dir, const HostDirectoryPlace& place, HostListing& out);

}  // namespace tav
