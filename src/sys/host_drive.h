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
  };

  // The drive's directory, still there: kOk, or why it cannot be entered (a missing or vanished
  // one throws "not ready"). RequireRoot throws for a refusal as well.
  PathStatus CheckRoot();
  void RequireRoot();
  PathStatus Start(Walk& walk);
  // Into the host entry `host` of the walk's listing.
  PathStatus Enter(Walk& walk, size_t host);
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
  std::optional<std::optional<std::string>> label_;
  std::optional<Kind> kind_;
  int parameterBlockDrive_ = -1;
};

// The drive of a host directory; the directory is only ever read. A directory that cannot be
// opened still makes a drive, whose accesses then report why.
std::unique_ptr<HostDrive> OpenHostDrive(const std::string& hostDirectory);

}  // namespace tav
