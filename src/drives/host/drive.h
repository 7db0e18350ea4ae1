#pragma once

#include <sys/stat.h>

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "dos/drive.h"
#include "drives/directory_drive.h"
#include "drives/host/listing.h"
#include "drives/host/read_ahead.h"
#include "drives/host/way_through.h"
#include "drives/listing_cache.h"
#include "os/posix/unique_fd.h"

namespace tav {

// A drive that shows a host directory: every entry under an 8.3 name (its own, or an alias),
// every pattern on those names, a path on them or on the host names, directories read once and
// served again while unchanged. Once a walk is announced, each directory is read once for the
// rest of the run and served as it was read: the walk's calls on what was read make no host call.
// Nothing on the host is ever written. Symbolic links as ReadHostListing lists them.
class HostDrive final : public DirectoryDrive {
 public:
  // `root` is the directory opened with O_PATH (an anchor that reads nothing; each listing is read
  // through a descriptor of its own, O_RDONLY); when that failed, `openError` says why.
  HostDrive(std::string directory, UniqueFd root, int openError);

  PathStatus ReadDirectory(const DosPath& dir,
                           std::shared_ptr<const DirectoryListing>& listing) override;
  // A directory that may be entered but not read can still be the current directory; only its
  // listing is refused.
  PathStatus FindDirectory(DosPath& dir) override;
  std::optional<FailureDetail> LastFailureDetail() const override { return failureDetail_; }
  std::optional<DirectoryId> FoundDirectoryId() const override { return foundId_; }
  DiskFigures DiskSpace() override;
  std::optional<DirEntry> VolumeLabelEntry() override;
  DriveTraits Traits() override;
  // The walk's directories are read ahead from here on, each subdirectory of a listing the walk
  // is given that the walk's rule admits; of their entries only what the walk may list or enter
  // is described.
  void AnnounceWalk(const WalkAnnouncement& walk) override;
  void EndWalk() noexcept override;

  // The listings of directories entered during a walk: taken from the read-ahead, or read by the
  // drive's own thread.
  struct WalkReads {
    size_t taken = 0;
    size_t readItself = 0;
  };
  const WalkReads& walkReads() const { return walkReads_; }

  // Whether the directory is the root of a mounted file system; a drive that is not stands for a
  // directory of another drive.
  bool IsFileSystemRoot() const { return fileSystemRoot_; }
  // The drive's directory with every link resolved; "" when it could not be resolved.
  const std::string& RealDirectory() const { return realDirectory_; }
  void NameParameterBlockDrive(int drive) override { parameterBlockDrive_ = drive; }
  std::optional<DosPath> DosPathOf(const std::string& hostPath) override;

 private:
  struct Kind {
    bool removable = false;
    bool remote = false;
  };

  // One directory of the path last resolved. Its descriptor (O_PATH), opened once a step goes on
  // from it, lets the next access go on from there instead of from the root; only a window of
  // the deepest levels and every checkpoint_-th one keep theirs, the rest are opened again from
  // the nearest held ancestor. When the process runs short of descriptors, fewer are held.
  struct Level {
    std::string hostName;  // "" for the root
    UniqueFd fd;           // the root's is root_
    std::shared_ptr<const HostListing> listing;
    size_t dosEnd = 0;         // where the level's part of dosPath_ ends
    size_t placeEnd = 0;       // and of placePath_
    uint32_t entry = 0;        // its host entry in the level above
    bool throughLink = false;  // entered through a symbolic link to a directory
  };
  static constexpr size_t kWindow = 64;
  static constexpr size_t kCheckpoint = 64;
  static constexpr size_t kFewestHeld = 2;  // the deepest level and its parent

  // Throws when the drive's directory cannot be entered, or is gone ("not ready").
  void RequireRoot();
  // The status of a host call's `error` on the directory at `hostPath`, kept as the detail; an
  // error that has no status is thrown as that directory's failure.
  PathStatus Refused(int error, std::string_view hostPath);
  // The same for a name that a listing held in memory does not lead to a directory by.
  PathStatus NotListed(int error, std::string_view hostPath);
  // The same for the drive's own directory, whose failures are the drive's.
  PathStatus RootRefused(int error);
  std::string PathOfChild(std::string_view hostName) const;
  bool CanEnter(const HostListing& parent, size_t host);
  // The drive's directory as this access finds it (root_ is open).
  const struct stat& RootStatus();
  // `kept`, when given, receives how many leading components of `dir` were found as the very 8.3
  // names of levels kept from before.
  PathStatus Resolve(const DosPath& dir, std::shared_ptr<const HostListing>& out,
                     size_t* kept = nullptr);
  // `exact` receives how many of the shared components are the kept 8.3 names byte for byte.
  size_t SharedDepth(const DosPath& dir, size_t& exact) const;
  PathStatus Reuse(size_t depth);
  bool Current(size_t depth);
  PathStatus EnterRoot();
  // Into the directory `component` names in the deepest level's listing.
  PathStatus Descend(std::string_view component);
  // Reads the level at `depth` again, whole, and keeps the path down to it.
  PathStatus ReadWhole(size_t depth);
  // The listing of the directory `level` stands for below the deepest level: as the host has it
  // now, or during a walk as it was read.
  PathStatus CurrentListingBelow(Level& level);
  PathStatus WalkListingBelow(Level& level);
  // Reads the directory `name` in `parentFd`; `parent`: the listing of the directory above, none
  // for the drive's root; `entry` the directory's number in it.
  PathStatus ReadListing(int parentFd, const char* name, const HostListing* parent, size_t entry,
                         std::shared_ptr<const HostListing>& out);
  // Where the level at `depth` comes in a walk of the drive.
  HostReadAhead::WalkOrder WalkOrderOf(size_t depth) const;
  // The descriptor of a level, opened again when it was let go of; -1 (errno set) on failure.
  int HeldFd(size_t depth);
  int FdAt(size_t depth) const;
  // Whether the level at `depth` keeps its descriptor.
  bool Holds(size_t depth) const;
  bool ReopenBelow(size_t from, size_t depth);
  // Holds fewer descriptors from now on; false when there is nothing more to let go of.
  bool HoldFewer();
  // The same for the drive and its read-ahead: the process has run short of descriptors.
  bool LetGoOfDescriptors();
  // Keeps the first `count` levels; the listings of the others stay findable in cache_.
  void Truncate(size_t count);
  std::optional<std::string_view> RelativeHostPath(std::string_view hostPath) const;
  // Whether `listing` may be given now: it describes every entry, or what the walk under way needs.
  bool Serves(const HostListing& listing) const {
    return listing.partialFor == 0 || listing.partialFor == currentWalk_ ||
           (namingPath_ && listing.partialFor == kNamedForAPath) ||
           (listing.partialFor == kOneWayThrough && !wayTo_.empty() &&
            listing.HostName(0) == wayTo_);
  }

  std::string directory_;
  std::string realDirectory_;
  UniqueFd root_;
  int openError_;
  bool fileSystemRoot_ = false;
  struct stat rootStatus_ {};
  bool rootLooked_ = false;  // rootStatus_ is from this access
  // By DOS path; a listing is served again while its directory has the StatKey it was read with.
  ListingCache<std::string, HostListing> cache_;
  // The path last resolved, root first, so that a walk step costs the same at any depth.
  std::vector<Level> levels_;
  size_t window_ = kWindow;
  size_t checkpoint_ = kCheckpoint;
  std::string dosPath_;    // the deepest level's DOS path, its listing's key in cache_
  std::string placePath_;  // its host path as the process names it; "" when it cannot
  std::optional<FailureDetail> failureDetail_;  // of the last access that gave no kOk
  std::optional<DirectoryId> foundId_;          // of the last FindDirectory's directory
  std::optional<std::optional<std::string>> label_;
  std::optional<Kind> kind_;
  int parameterBlockDrive_ = -1;
  bool walking_ = false;                     // a walk was announced
  uint32_t walks_ = 0;                       // announced so far
  uint32_t currentWalk_ = 0;                 // the number of the walk under way; 0 between walks
  std::shared_ptr<const EntryNeeds> needs_;  // of the walk under way; none: every entry
  bool namingPath_ = false;  // DosPathOf is under way: what is read is a way through, named only
  const EntryNeeds wayThrough_{kNamedForAPath, DosWildcard("*.*"), true, true};
  std::string_view
      wayTo_;  // the host name DosPathOf steps into next; a level read may name it alone
  WalkReads walkReads_;
  UsableCpuCount cpus_;  // the read-ahead takes its share first; the rest is lent to helpers
  UserAttributeSupport userAttributes_;
  HostReadAhead readAhead_{cpus_, userAttributes_};  // last: its threads stop before the rest goes
};

// The drive of a host directory; the directory is only ever read. A directory that cannot be
// opened still makes a drive, whose accesses then report why.
std::unique_ptr<HostDrive> OpenHostDrive(const std::string& hostDirectory);

}  // namespace tav
