#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "dos/failure.h"
#include "dos/types.h"

namespace tav {

// One directory entry as a drive delivers it.
struct DirEntry {
  std::string name;  // 8.3 form as stored: "README.TXT", "README", "." or ".."
  uint8_t attributes = 0;
  uint64_t size = 0;
  uint16_t date = 0;  // DOS date word
  uint16_t time = 0;  // DOS time word
};

// The identity of the directory that entry number `entry` of a listing names.
struct SubdirectoryId {
  uint32_t entry = 0;
  DirectoryId id;
};

// A directory's entries in directory order ("." and ".." first in every directory but the root).
struct DirectoryListing {
  std::vector<DirEntry> entries;
  // The directory's identity, and those of its subdirectories in the order of their entries;
  // none on drives that cannot tell them.
  std::optional<DirectoryId> id;
  std::vector<SubdirectoryId> subdirectoryIds;
  // The bytes each entry takes on a medium that keeps files apart from clusters (an archive's
  // compressed sizes), by entry number; empty on media of clusters, whose space follows the size.
  std::vector<uint64_t> storedBytes;
};

// An absolute path on a drive: its components from the root, never "." or "..". The machine
// keeps its current directories as upper-case 8.3 names; a path it hands a drive may also name a
// directory by the medium's own name of it (FindNamedEntry).
using DosPath = std::vector<std::string>;

enum class PathStatus { kOk, kNotFound, kAccessDenied };

struct DiskFigures {
  uint32_t sectorsPerCluster = 0;
  uint32_t bytesPerSector = 0;
  int64_t totalBytes = 0;
  int64_t freeBytes = 0;
};

// What a walk of the subdirectories is about to do: go depth first, in directory order, through
// every directory below `from` that its plan's rule admits, each entered from its parent, and list
// what the plan shows. A drive that reads ahead follows it; from then on it answers the walk from
// what it read, each directory as it was when it was read.
struct WalkAnnouncement {
  DosPath from;
  WalkPlan plan;
};

struct DriveTraits {
  bool removable = false;
  bool remote = false;
  int parameterBlockDrive = -1;  // drive number (0 = A) its parameter block names; -1: its own
};

// What stands behind one drive letter: a host directory, a FAT image, an in-memory tree, or an
// absent medium. Critical errors (not ready, bad media, I/O) are thrown as DosFailure.
class Drive {
 public:
  virtual ~Drive() = default;

  // The listing of the directory `dir` names, its components taken as FindDirectory takes them.
  virtual PathStatus ReadDirectory(const DosPath& dir,
                                   std::shared_ptr<const DirectoryListing>& listing) = 0;
  // Whether `dir` names a directory that can be made the current one; on kOk `dir` holds its path
  // in 8.3 names, as DOS keeps a current directory, and otherwise what it held.
  virtual PathStatus FindDirectory(DosPath& dir) = 0;
  // The host's account of why the last ReadDirectory or FindDirectory gave no kOk, when a host
  // call's error is behind it; none on drives that have no host below them.
  virtual std::optional<FailureDetail> LastFailureDetail() const { return std::nullopt; }
  // The identity of the directory that the last FindDirectory found, where the drive can tell one.
  virtual std::optional<DirectoryId> FoundDirectoryId() const { return std::nullopt; }
  virtual DiskFigures DiskSpace() = 0;
  // The root's volume label entry, its name in the delivered form (a "." after the eighth
  // character of a longer label); none when the drive has no label.
  virtual std::optional<DirEntry> VolumeLabelEntry() = 0;
  virtual DriveTraits Traits() = 0;
  // Most drives need not know: they read nothing ahead.
  virtual void AnnounceWalk(const WalkAnnouncement&) {}
  // The walk announced last is over: what was read for it alone serves nothing else.
  virtual void EndWalk() noexcept {}
};

}  // namespace tav
