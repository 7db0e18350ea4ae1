#pragma once

#include <sys/stat.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "sys/drive.h"
#include "sys/host_listing.h"
#include "sys/host_listing_cache.h"
#include "sys/unique_fd.h"

namespace tav {

// A drive that shows a host directory: every entry under an 8.3 name (its own, or an alias),
// every path and pattern on those names, directories read once and served again while unchanged.
// Nothing on the host is ever written. Symbolic links as ReadHostListing lists them.
class HostDrive final : public Drive {
 public:
  // `root` is the directory opened with O_PATH (an anchor that reads nothing; each listing is read
  // through a descriptor of its own, O_RDONLY); when that failed, `openError` says why.
  HostDrive(std::string directory, UniqueFd root, int openError);

  PathStatus ReadDirectory(const DosPath& dir,
                           std::shared_ptr<const DirectoryListing>& listing) override;
  DiskFigures DiskSpace() override;
  std::optional<DirEntry> VolumeLabelEntry() override;
  DriveTraits Traits() override;

  // Whether the directory is the root of a mounted file system; a drive that is not stands for a
  // directory of another drive.
  bool IsFileSystemRoot() const { return fileSystemRoot_; }
  // Makes this drive's parameter block name another drive (0 = A): the one whose directory it
  // stands for.
  void NameParameterBlockDrive(int drive) { parameterBlockDrive_ = drive; }
  // The DOS path of a host directory at or below the drive's directory; none when it lies
  // elsewhere or cannot be reached.
  std::optional<DosPath> DosPathOf(const std::string& hostPath);

 private:
  struct Kind {
    bool removable = false;
    bool remote = false;
  };

  // A descent from the root in progress: where it is, and the listings above.
  struct Walk {
    std::string dosPath, hostPath;
    std::shared_ptr<const HostListing> listing;
    std::vector<std::shared_ptr<const HostListing>> chain;
    bool onHeld = true;  // every level so far went through held_
  };

  // A directory on the path last resolved, held open (O_PATH) with the listing it was entered
  // from: while that listing is served unchanged, the entry still names the directory held.
  struct HeldLevel {
    std::shared_ptr<const HostListing> parent;
    size_t host = 0;
    UniqueFd fd;
  };

  // The drive's directory, still there: kOk, or why it cannot be entered (a missing or vanished
  // one throws "not ready"). RequireRoot throws for a refusal as well.
  PathStatus CheckRoot();
  void RequireRoot();
  PathStatus Start(Walk& walk);
  // Into the host entry `host` of the walk's listing.
  PathStatus Enter(Walk& walk, size_t host);
  // The status of the directory the walk enters through `host`, for the walk's level `level`.
  int StatLevel(Walk& walk, size_t level, size_t host, struct stat& found);
  PathStatus Resolve(const DosPath& dir, std::shared_ptr<const HostListing>& out);
  // `parent`: the listing of the directory above; none for the drive's root.
  PathStatus ListingAt(const std::string& dosPath, const std::string& hostPath, const StatKey& key,
                       const HostListing* parent, std::shared_ptr<const HostListing>& out);
  std::optional<std::string> RelativeHostPath(const std::string& hostPath) const;

  std::string directory_;
  std::string realDirectory_;
  UniqueFd root_;
  int openError_;
  bool fileSystemRoot_ = false;
  struct stat rootStatus_ {};
  HostListingCache cache_;
  // The listings of the path last resolved, so that a walk finds its ancestors again.
  std::vector<std::shared_ptr<const HostListing>> chain_;
  // The first levels of that path: their status costs an fstat, not a walk of the whole path.
  static constexpr size_t kHeldLevels = 64;
  std::vector<HeldLevel> held_;
  std::optional<std::optional<std::string>> label_;
  std::optional<Kind> kind_;
  int parameterBlockDrive_ = -1;
};

// The drive of a host directory; the directory is only ever read. A directory that cannot be
// opened still makes a drive, whose accesses then report why.
std::unique_ptr<HostDrive> OpenHostDrive(const std::string& hostDirectory);

}  // namespace tav
