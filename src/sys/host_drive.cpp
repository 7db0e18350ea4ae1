/*
 * Serves a host directory as a DOS drive by walking down from an open root descriptor, one listing
 * per level. A DOS path goes through Resolve, which calls Start and then Enter for each component;
 * both end in ListingAt, which takes the listing from the cache if the directory's key is
 * unchanged and reads the directory otherwise. DosPathOf makes the same descent by host names.
 * CheckRoot refreshes rootStatus_, so it has to run before that field is used. held_ and chain_
 * carry descriptors and listings from one walk to the next.
 */
#include "sys/host_drive.h"

#include <fcntl.h>
#include <sys/statvfs.h>

#include <cerrno>
#include <cstdlib>
#include <string_view>

#include "sys/dos_failure.h"
#include "sys/dos_types.h"
#include "sys/host_disk_space.h"
#include "sys/host_drive_type.h"
#include "sys/host_errors.h"
#include "sys/host_path.h"
#include "sys/host_time.h"
#include "sys/host_volume_label.h"
#include "sys/utf8_to_cp437.h"

namespace tav {
namespace {

std::string UpperName(std::string_view component) {
  std::string name(component);
  // The cast to unsigned char matters because plain char may be signed, and the accented letters
  // lie above 7Fh.
  for (char& c : name) c = static_cast<char>(Cp437Upper(static_cast<unsigned char>(c)));
  return name;
}

// The part of `path` below `base`, "" for `base` itself; none when `path` lies elsewhere.
std::optional<std::string> PathBelow(std::string_view base, std::string_view path) {
  while (!base.empty() && base.back() == '/') base.remove_suffix(1);
  if (path.substr(0, base.size()) != base) return std::nullopt;
  const std::string_view rest = path.substr(base.size());
  // The prefix must end at a component boundary: below "/srv/dos", "/srv/dos/x" gives "/x", while
  // "/srv/dosbox" gives none.
  if (!rest.empty() && rest.front() != '/') return std::nullopt;
  return std::string(rest);
}

std::string RealPathOf(const std::string& path) {
  char* real = ::realpath(path.c_str(), nullptr);
  // An empty string stands for a path that cannot be resolved; users of realDirectory_ test for
  // it.
  if (real == nullptr) return {};
  std::string text(real);
  std::free(real);
  return text;
}

}  // namespace

// realDirectory_ is computed from the member directory_, since the parameter has been moved from
// by then; this relies on directory_ being declared first.
HostDrive::HostDrive(std::string directory, UniqueFd root, int openError)
    : directory_(std::move(directory)),
      realDirectory_(RealPathOf(directory_)),
      root_(std::move(root)),
      openError_(openError) {
  if (root_) fileSystemRoot_ = IsMountRoot(root_.get());
}

// A directory removed under us keeps its descriptor but has no links left.
PathStatus HostDrive::CheckRoot() {
  if (!root_) return RootStatusOfErrno(openError_);
  if (::fstat(root_.get(), &rootStatus_) != 0) ThrowHostFailure(errno);
  if (rootStatus_.st_nlink == 0) throw DosFailure(failure::kNotReady);
  return PathStatus::kOk;
}

void HostDrive::RequireRoot() {
  if (!root_) ThrowHostFailure(openError_);
  // The status can be dropped: with a root open, CheckRoot either returns kOk or throws.
  CheckRoot();
}

PathStatus HostDrive::ReadDirectory(const DosPath& dir,
                                    std::shared_ptr<const DirectoryListing>& listing) {
  std::shared_ptr<const HostListing> found;
  const PathStatus status = Resolve(dir, found);
  // The pointer handed out aims at the inner listing but shares ownership of the whole
  // HostListing, so a caller holding it also keeps the cache's weak entry alive.
  if (status == PathStatus::kOk) listing = {found, &found->listing};
  return status;
}

PathStatus HostDrive::Start(Walk& walk) {
  if (const PathStatus status = CheckRoot(); status != PathStatus::kOk) return status;
  return ListingAt(walk.dosPath, walk.hostPath, StatKeyOf(rootStatus_), nullptr, walk.listing);
}

// Each level is checked against the host on the way, one stat each, so a listing is served again
// only while its directory and the path to it are unchanged.
PathStatus HostDrive::Enter(Walk& walk, size_t host) {
  const HostListing& here = *walk.listing;
  if (!here.enterable[host]) return PathStatus::kNotFound;
  walk.dosPath += '\\';
  walk.dosPath += here.EntryOf(host).name;
  if (!walk.hostPath.empty()) walk.hostPath += '/';
  walk.hostPath += here.hostNames[host];
  struct stat found;
  // The walk's listing must still be the parent here, because StatLevel compares it with the held
  // one and takes the entry's host name from it. The chain's size is the level, 0 for a directory
  // directly below the root.
  if (StatLevel(walk, walk.chain.size(), host, found) != 0) return PathStatusOfErrno(errno);
  if (!S_ISDIR(found.st_mode)) return PathStatus::kNotFound;
  // The parent goes into the chain before ListingAt overwrites walk.listing, which keeps the raw
  // parent pointer valid during the call. If ListingAt fails, walk.listing is null and the walk
  // must stop.
  walk.chain.push_back(std::move(walk.listing));
  return ListingAt(walk.dosPath, walk.hostPath, StatKeyOf(found), walk.chain.back().get(),
                   walk.listing);
}

// A link is never held, so that a path through it is looked up again every time; neither is
// anything below it.
int HostDrive::StatLevel(Walk& walk, size_t level, size_t host, struct stat& found) {
  if (walk.onHeld && level < kHeldLevels) {
    if (level < held_.size() && held_[level].parent == walk.listing && held_[level].host == host) {
      return ::fstat(held_[level].fd.get(), &found);
    }
    // Another entry at this level means that the deeper held levels belong to another path too, so
    // they are dropped before the new directory is opened from the level above.
    held_.resize(level);
    const int base = level == 0 ? root_.get() : held_[level - 1].fd.get();
    // O_PATH with O_NOFOLLOW alone would open a link itself; O_DIRECTORY makes that fail, which
    // sends the walk to the lookup by whole path below.
    UniqueFd fd(::openat(base, walk.listing->hostNames[host].c_str(),
                         O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    if (fd) {
      const int status = ::fstat(fd.get(), &found);
      held_.push_back(HeldLevel{walk.listing, host, std::move(fd)});
      return status;
    }
  }
  // held_ has no descriptor for this level, so the next one would have nothing to be opened from;
  // the rest of the walk uses whole paths.
  walk.onHeld = false;
  return StatBelow(root_.get(), walk.hostPath, found);
}

PathStatus HostDrive::Resolve(const DosPath& dir, std::shared_ptr<const HostListing>& out) {
  Walk walk;
  PathStatus status = Start(walk);
  for (auto component = dir.begin(); component != dir.end() && status == PathStatus::kOk;
       ++component) {
    const size_t host = walk.listing->FindShortName(UpperName(*component));
    status = host == HostListing::kNone ? PathStatus::kNotFound : Enter(walk, host);
  }
  if (status != PathStatus::kOk) return status;
  walk.chain.push_back(walk.listing);
  // Stored only after the whole path succeeded, so a failed lookup leaves the previous chain in
  // place. Holding these listings lets a path deeper than the cache's 8 recent ones get the same
  // objects again, which the pointer comparison in StatLevel needs.
  chain_ = std::move(walk.chain);
  out = std::move(walk.listing);
  return PathStatus::kOk;
}

PathStatus HostDrive::ListingAt(const std::string& dosPath, const std::string& hostPath,
                                const StatKey& key, const HostListing* parent,
                                std::shared_ptr<const HostListing>& out) {
  if ((out = cache_.Find(dosPath, key))) return PathStatus::kOk;
  const bool isRoot = parent == nullptr;
  UniqueFd dir = OpenDirectoryBelow(root_.get(), hostPath);
  // Only the root's errors go through the root mapping, as in CheckRoot; a null parent is what
  // marks the root.
  if (!dir) return isRoot ? RootStatusOfErrno(errno) : PathStatusOfErrno(errno);
  auto listing = std::make_shared<HostListing>();
  HostDirectoryPlace place;
  std::string dirPath = realDirectory_;
  // Without a real path the place stays empty, rather than becoming a relative path that looks
  // absolute.
  if (!isRoot && !dirPath.empty()) {
    if (dirPath.back() != '/') dirPath += '/';
    dirPath += hostPath;
  }
  place.path = dirPath;
  if (parent) place.parentTime = parent->key.modified.tv_sec;
  const PathStatus status = ReadHostListing(std::move(dir), place, *listing);
  if (status != PathStatus::kOk) return status;
  // Reached only after a complete read, so a failed one leaves no partial listing in the cache.
  cache_.Insert(dosPath, listing);
  out = std::move(listing);
  return PathStatus::kOk;
}

DiskFigures HostDrive::DiskSpace() {
  RequireRoot();
  struct statvfs figures;
  if (::fstatvfs(root_.get(), &figures) != 0) ThrowHostFailure(errno);
  return DiskFiguresOf(figures);
}

std::optional<DirEntry> HostDrive::VolumeLabelEntry() {
  RequireRoot();
  if (!fileSystemRoot_) return std::nullopt;
  // The outer optional is empty until the first lookup and the inner one when there is no label,
  // so a missing label is looked up only once as well.
  if (!label_) label_ = FileSystemLabel(rootStatus_.st_dev);
  if (!*label_) return std::nullopt;
  const DosStamp stamp = DosStampOf(rootStatus_.st_mtim.tv_sec);
  return DirEntry{**label_, attr::kVolume, 0, stamp.date, stamp.time};
}

// The kind of drive is a property of where the directory lives; a directory that cannot be
// reached is neither removable nor remote.
DriveTraits HostDrive::Traits() {
  if (!kind_ && root_) {
    struct stat status;
    if (::fstat(root_.get(), &status) == 0) {
      // Set only when fstat succeeds; after a failure both flags read false and the next call
      // tries again.
      kind_ = Kind{IsRemovableDevice(status.st_dev), IsRemoteFileSystem(root_.get())};
    }
  }
  const Kind kind = kind_.value_or(Kind{});
  return DriveTraits{kind.removable, kind.remote, parameterBlockDrive_};
}

std::optional<std::string> HostDrive::RelativeHostPath(const std::string& hostPath) const {
  // The directory as it was given is tried first, then its resolved form, so a host path may use
  // either spelling.
  if (auto below = PathBelow(directory_, hostPath)) return below;
  if (!realDirectory_.empty()) return PathBelow(realDirectory_, hostPath);
  return std::nullopt;
}

// One descent by host names, so that every 8.3 name comes from the listing it is entered from.
std::optional<DosPath> HostDrive::DosPathOf(const std::string& hostPath) {
  const std::optional<std::string> relative = RelativeHostPath(hostPath);
  if (!relative) return std::nullopt;
  DosPath path;
  try {
    Walk walk;
    if (Start(walk) != PathStatus::kOk) return std::nullopt;
    // For "/A/b" the components are "", "A" and "b". After the last one, start becomes size + 1,
    // which ends the loop.
    for (size_t start = 0; start <= relative->size();) {
      const size_t end = std::min(relative->find('/', start), relative->size());
      const std::string_view component = std::string_view(*relative).substr(start, end - start);
      start = end + 1;
      if (component.empty() || component == ".") continue;
      // The descent only goes down, so ".." is refused instead of being resolved.
      const size_t host =
          component == ".." ? HostListing::kNone : walk.listing->FindHostName(component);
      if (host == HostListing::kNone) return std::nullopt;
      // The short name has to be taken before Enter, which replaces walk.listing with that of the
      // directory below.
      path.push_back(walk.listing->EntryOf(host).name);
      if (Enter(walk, host) != PathStatus::kOk) return std::nullopt;
    }
  } catch (const DosFailure&) {
    return std::nullopt;
  }
  return path;
}

std::unique_ptr<HostDrive> OpenHostDrive(const std::string& hostDirectory) {
  const int fd = ::open(hostDirectory.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
  // errno is saved at once, before the allocation and string copy that follow can change it.
  const int error = fd < 0 ? errno : 0;
  return std::make_unique<HostDrive>(hostDirectory, UniqueFd(fd), error);
}

}  // namespace tav
