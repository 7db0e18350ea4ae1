#include "drives/host/drive.h"

#include <fcntl.h>
#include <sys/statvfs.h>

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <string_view>

#include "dos/failure.h"
#include "dos/types.h"
#include "drives/host/directory_key.h"
#include "drives/host/disk_figures.h"
#include "drives/host/errors.h"
#include "drives/host/mount_kind.h"
#include "drives/host/paths.h"
#include "drives/host/stamps.h"
#include "drives/host/volume_label.h"
#include "drives/host/way_through.h"
#include "text/cp437_to_utf8.h"
#include "text/utf8_to_cp437.h"

namespace tav {
namespace {

// Whether `component` is the 8.3 name `shortName` once in code page 437's upper case, as a path's
// look-up takes it (FindNamedEntry), where no host name is the component exactly.
bool SameUpperName(std::string_view component, std::string_view shortName) {
  if (component.size() != shortName.size()) return false;
  for (size_t i = 0; i < component.size(); ++i) {
    if (Cp437Upper(static_cast<unsigned char>(component[i])) !=
        static_cast<unsigned char>(shortName[i])) {
      return false;
    }
  }
  return true;
}

}  // namespace

HostDrive::HostDrive(std::string directory, UniqueFd root, int openError)
    : directory_(std::move(directory)),
      realDirectory_(RealPathOf(directory_)),
      root_(std::move(root)),
      openError_(openError) {
  if (root_) fileSystemRoot_ = IsMountRoot(root_.get());
}

// Looked at once per access, and only when the access needs it: a vanished root leaves nothing
// below it that could still be current. A directory removed under us keeps its descriptor but has
// no links left: the drive is "not ready".
const struct stat& HostDrive::RootStatus() {
  if (!rootLooked_) {
    if (::fstat(root_.get(), &rootStatus_) != 0) ThrowHostFailure(errno, directory_);
    if (rootStatus_.st_nlink == 0) ThrowHostFailure(ENOENT, directory_);
    rootLooked_ = true;
  }
  return rootStatus_;
}

void HostDrive::RequireRoot() {
  if (!root_) ThrowHostFailure(openError_, directory_);
  rootLooked_ = false;
  RootStatus();
}

PathStatus HostDrive::ReadDirectory(const DosPath& dir,
                                    std::shared_ptr<const DirectoryListing>& listing) {
  std::shared_ptr<const HostListing> found;
  const PathStatus status = Resolve(dir, found);
  if (status == PathStatus::kOk) listing = {found, &found->listing};
  return status;
}

// A walk's paths are 8.3 paths already: only what was entered afresh or named otherwise is looked
// at again, so that a step costs the same at any depth. A directory that may be entered but not
// read can still be the current directory; only its listing is refused, and the levels down to
// its parent stand.
PathStatus HostDrive::FindDirectory(DosPath& dir) {
  std::shared_ptr<const HostListing> found;
  size_t kept = 0;
  foundId_.reset();
  PathStatus status = Resolve(dir, found, &kept);
  if (status == PathStatus::kOk) foundId_ = found->listing.id;
  size_t listed = dir.size();
  if (status == PathStatus::kAccessDenied && !dir.empty() && levels_.size() == dir.size()) {
    const HostListing& parent = *levels_.back().listing;
    const size_t host = parent.FindNamed(dir.back());
    if (host != HostListing::kNone && CanEnter(parent, host)) {
      status = PathStatus::kOk;
      dir.back() = parent.EntryOf(host).name;
      listed = dir.size() - 1;
    }
  }
  if (status != PathStatus::kOk) return status;
  for (size_t depth = kept; depth < listed; ++depth) {
    const std::string& name = levels_[depth].listing->EntryOf(levels_[depth + 1].entry).name;
    if (dir[depth] != name) dir[depth] = name;
  }
  return status;
}

bool HostDrive::CanEnter(const HostListing& parent, size_t host) {
  const int parentFd = HeldFd(levels_.size() - 1);
  return parentFd >= 0 && ::faccessat(parentFd, parent.HostName(host), X_OK, AT_EACCESS) == 0;
}

// Whatever the host says of a directory below the drive's own, that directory alone fails, unless
// the drive's own directory is gone with it.
PathStatus HostDrive::Refused(int error, std::string_view hostPath) {
  RequireRoot();
  return NotListed(error, hostPath);
}

// During a walk the listings are the directories as they were read: the host is not asked again.
PathStatus HostDrive::NotListed(int error, std::string_view hostPath) {
  if (!walking_) RequireRoot();
  failureDetail_ = FailureDetail{std::string(hostPath), std::strerror(error)};
  if (const std::optional<PathStatus> status = PathStatusOfErrno(error)) return *status;
  ThrowHostFailure(error, hostPath, FailureReach::kDirectory);
}

PathStatus HostDrive::RootRefused(int error) {
  failureDetail_ = FailureDetail{directory_, std::strerror(error)};
  return RootStatusOfErrno(error, directory_);
}

// Beside the deepest level; "" when the process cannot name that level by a path.
std::string HostDrive::PathOfChild(std::string_view hostName) const {
  if (placePath_.empty()) return {};
  std::string path = placePath_;
  if (path.back() != '/') path += '/';
  path += hostName;
  return path;
}

PathStatus HostDrive::Resolve(const DosPath& dir, std::shared_ptr<const HostListing>& out,
                              size_t* kept) {
  failureDetail_.reset();
  if (!root_) return RootRefused(openError_);
  rootLooked_ = false;
  size_t exact = 0;
  PathStatus status = Reuse(SharedDepth(dir, exact));
  if (kept && !levels_.empty()) *kept = std::min(exact, levels_.size() - 1);
  while (status == PathStatus::kOk && levels_.size() <= dir.size()) {
    status = Descend(dir[levels_.size() - 1]);
  }
  // A level kept as a way through may be too partial to be the one asked for: read it whole.
  if (status == PathStatus::kOk && !Serves(*levels_.back().listing)) {
    Truncate(levels_.size() - 1);
    status = levels_.empty() ? EnterRoot() : Descend(dir[levels_.size() - 1]);
  }
  if (status == PathStatus::kOk) out = levels_.back().listing;
  return status;
}

// How many leading components of `dir` the kept path holds already.
size_t HostDrive::SharedDepth(const DosPath& dir, size_t& exact) const {
  const size_t most = levels_.empty() ? 0 : std::min(dir.size(), levels_.size() - 1);
  const auto keptName = [this](size_t depth) {
    const size_t start = levels_[depth].dosEnd + 1;
    return std::string_view(dosPath_).substr(start, levels_[depth + 1].dosEnd - start);
  };
  // The machine's own paths hold 8.3 names, so the plain comparison mostly settles it.
  size_t depth = 0;
  while (depth < most && dir[depth] == keptName(depth)) ++depth;
  exact = depth;
  while (depth < most && SameUpperName(dir[depth], keptName(depth))) ++depth;
  return depth;
}

// Keeps the levels down to `depth` that are still what they were read as; what fails the check
// is entered afresh. Levels above the kept path's two deepest are not looked at again: a change
// there takes effect when the walk comes back to them. During a walk every level is kept as read
// (Resolve reads the deepest again when it was read for less than the walk needs).
PathStatus HostDrive::Reuse(size_t depth) {
  if (walking_) {
    Truncate(std::min(depth + 1, levels_.size()));
    return levels_.empty() ? EnterRoot() : PathStatus::kOk;
  }
  while (depth > 0 && !Current(depth)) --depth;
  if (!levels_.empty() && depth == 0 && !(levels_[0].listing->key == StatKeyOf(RootStatus()))) {
    Truncate(0);
  } else {
    Truncate(depth + 1);
  }
  return levels_.empty() ? EnterRoot() : PathStatus::kOk;
}

// A level is current while its name in its parent leads to the directory as it was read, and
// the parent is unchanged, since a changed parent may give the 8.3 name to another entry.
// An unchanged parent holds the same entry under the name, so the level's own descriptor tells its
// state without looking the name up; a link is looked up, as it may lead elsewhere meanwhile.
bool HostDrive::Current(size_t depth) {
  struct stat status;
  const int parentFd = HeldFd(depth - 1);
  if (parentFd < 0) return false;
  if (depth > 1 && ::fstat(parentFd, &status) != 0) return false;
  const StatKey parentKey = depth > 1 ? StatKeyOf(status) : StatKeyOf(RootStatus());
  if (!(parentKey == levels_[depth - 1].listing->key)) return false;
  const Level& level = levels_[depth];
  const int looked = level.fd && !level.throughLink
                         ? ::fstat(level.fd.get(), &status)
                         : ::fstatat(parentFd, level.hostName.c_str(), &status, 0);
  return looked == 0 && StatKeyOf(status) == level.listing->key;
}

PathStatus HostDrive::EnterRoot() {
  dosPath_.clear();
  placePath_ = realDirectory_;
  Level root;
  root.placeEnd = placePath_.size();
  const auto serves = [this](const HostListing& known) { return Serves(known); };
  if (!walking_ || !(root.listing = cache_.Find(dosPath_, serves))) {
    const StatKey key = StatKeyOf(RootStatus());
    root.listing = cache_.Find(
        dosPath_, [&](const HostListing& known) { return known.key == key && Serves(known); });
  }
  if (!root.listing) {
    const PathStatus status = ReadListing(root_.get(), ".", nullptr, 0, root.listing);
    if (status != PathStatus::kOk) return status;
  }
  levels_.push_back(std::move(root));
  return PathStatus::kOk;
}

// One step relative to the parent's descriptor (symbolic links followed, so that a path through
// a link works), whatever the depth. The level's own descriptor is opened when a step goes on
// from it: most directories of a walk have no subdirectory.
PathStatus HostDrive::Descend(std::string_view component) {
  const size_t depth = levels_.size() - 1;
  size_t host = levels_[depth].listing->FindNamed(component);
  if (host == HostListing::kNone && levels_[depth].listing->partialFor == kOneWayThrough) {
    if (const PathStatus status = ReadWhole(depth); status != PathStatus::kOk) return status;
    host = levels_[depth].listing->FindNamed(component);
  }
  dosPath_.resize(levels_[depth].dosEnd);
  placePath_.resize(levels_[depth].placeEnd);
  const HostListing& here = *levels_[depth].listing;
  if (host == HostListing::kNone) {
    return NotListed(ENOENT, PathOfChild(Cp437NameToUtf8(component)));
  }
  if (!here.enterable[host]) return NotListed(ENOTDIR, PathOfChild(here.HostName(host)));
  Level level;
  level.hostName = here.HostName(host);
  level.entry = static_cast<uint32_t>(host);
  level.throughLink = (here.EntryOf(host).attributes & attr::kDirectory) == 0;
  const PathStatus status = walking_ ? WalkListingBelow(level) : CurrentListingBelow(level);
  if (status != PathStatus::kOk) return status;
  level.dosEnd = dosPath_.size();
  level.placeEnd = placePath_.size();
  levels_.push_back(std::move(level));
  const size_t added = depth + 1;
  if (added > window_ && !Holds(added - window_)) levels_[added - window_].fd.Reset();
  return PathStatus::kOk;
}

// A level read as one way through is read again, whole, for another way.
PathStatus HostDrive::ReadWhole(size_t depth) {
  if (depth == 0) {
    Truncate(0);
    return EnterRoot();
  }
  const std::string name = levels_[depth - 1].listing->EntryOf(levels_[depth].entry).name;
  Truncate(depth);
  return Descend(name);
}

// Leaves dosPath_ and placePath_ at the directory's own, unless the host cannot be asked.
PathStatus HostDrive::CurrentListingBelow(Level& level) {
  const HostListing& here = *levels_.back().listing;
  const int parentFd = HeldFd(levels_.size() - 1);
  if (parentFd < 0) return Refused(errno, placePath_);
  struct stat found;
  if (::fstatat(parentFd, level.hostName.c_str(), &found, 0) != 0) {
    return Refused(errno, PathOfChild(level.hostName));
  }
  if (!S_ISDIR(found.st_mode)) return Refused(ENOTDIR, PathOfChild(level.hostName));
  AppendChildKey(dosPath_, here.EntryOf(level.entry).name);
  if (!placePath_.empty()) {
    if (placePath_.back() != '/') placePath_ += '/';
    placePath_ += level.hostName;
  }
  const StatKey key = StatKeyOf(found);
  level.listing = cache_.Find(
      dosPath_, [&](const HostListing& known) { return known.key == key && Serves(known); });
  if (level.listing) return PathStatus::kOk;
  return ReadListing(parentFd, level.hostName.c_str(), &here, level.entry, level.listing);
}

PathStatus HostDrive::ReadListing(int parentFd, const char* name, const HostListing* parent,
                                  size_t entry, std::shared_ptr<const HostListing>& out) {
  const bool below = parent != nullptr;
  const auto open = [&] { return ::openat(parentFd, name, O_RDONLY | O_DIRECTORY | O_CLOEXEC); };
  UniqueFd dir(open());
  // The parent is the deepest level or the root, which keep their descriptors whatever is let go.
  while (!dir && IsShortOfDescriptors(errno) && LetGoOfDescriptors()) dir.Reset(open());
  if (!dir) {
    const int error = errno;
    return below ? Refused(error, placePath_) : RootRefused(error);
  }
  auto listing = std::make_shared<HostListing>();
  // On the way to a directory, a level whose next step the names alone tell is named no further.
  if (!wayTo_.empty() && currentWalk_ == 0) {
    if (ReadWayThrough(dir.get(), wayTo_, *listing)) {
      out = std::move(listing);
      return PathStatus::kOk;
    }
    if (::lseek(dir.get(), 0, SEEK_SET) != 0) dir.Reset(open());
    if (!dir) {
      const int error = errno;
      return below ? Refused(error, placePath_) : RootRefused(error);
    }
  }
  HostDirectoryPlace place;
  place.path = placePath_;
  place.cpus = &cpus_;
  place.attributes = &userAttributes_;
  place.needs = namingPath_ ? &wayThrough_ : needs_.get();
  if (below) place.parentTime = parent->key.modified.tv_sec;
  if (const int error = ReadHostListing(std::move(dir), place, *listing)) {
    return below ? Refused(error, placePath_) : RootRefused(error);
  }
  // The walk enters the subdirectories of what it is given, in the order of their entries.
  if (currentWalk_ != 0) {
    HostReadAhead::WalkOrder order;
    if (below) {
      order = WalkOrderOf(levels_.size() - 1);
      order.push_back(static_cast<uint32_t>(entry));
    }
    readAhead_.Request(*listing, dosPath_, placePath_, order, 0);
  }
  out = std::move(listing);
  return PathStatus::kOk;
}

DiskFigures HostDrive::DiskSpace() {
  RequireRoot();
  struct statvfs figures;
  if (::fstatvfs(root_.get(), &figures) != 0) ThrowHostFailure(errno, directory_);
  return DiskFiguresOf(figures);
}

std::optional<DirEntry> HostDrive::VolumeLabelEntry() {
  RequireRoot();
  if (!fileSystemRoot_) return std::nullopt;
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
      kind_ = Kind{IsRemovableDevice(status.st_dev), IsRemoteFileSystem(root_.get())};
    }
  }
  const Kind kind = kind_.value_or(Kind{});
  return DriveTraits{kind.removable, kind.remote, parameterBlockDrive_};
}

std::optional<std::string_view> HostDrive::RelativeHostPath(std::string_view hostPath) const {
  if (auto below = PathBelow(directory_, hostPath)) return below;
  return PathBelow(realDirectory_, hostPath);
}

// One descent by host names, so that every 8.3 name comes from the listing it is entered from.
// The directory itself is named by its parent's listing and not read (see DirectoryDrive).
std::optional<DosPath> HostDrive::DosPathOf(const std::string& hostPath) {
  const std::optional<std::string_view> relative = RelativeHostPath(hostPath);
  if (!relative) return std::nullopt;
  std::vector<std::string_view> components;
  for (size_t start = 0; start <= relative->size();) {
    const size_t end = std::min(relative->find('/', start), relative->size());
    const std::string_view component = relative->substr(start, end - start);
    start = end + 1;
    if (!component.empty() && component != ".") components.push_back(component);
  }
  DosPath path;
  // Only names are needed on the way: the ancestors' entries are not described. The drive's own
  // directory, when it is the one named, is read whole: it is the one to be listed.
  namingPath_ = !components.empty();
  const struct Restore {
    HostDrive& drive;
    ~Restore() {
      drive.namingPath_ = false;
      drive.wayTo_ = {};
    }
  } restore{*this};
  try {
    std::shared_ptr<const HostListing> root;
    if (!components.empty()) wayTo_ = components.front();
    if (Resolve({}, root) != PathStatus::kOk) return std::nullopt;
    for (size_t depth = 0; depth < components.size(); ++depth) {
      const bool last = depth + 1 == components.size();
      const std::string_view component = components[depth];
      const HostListing& here = *levels_.back().listing;
      const size_t host = component == ".." ? HostListing::kNone : here.FindHostName(component);
      if (host == HostListing::kNone) {
        if (!last || component == "..") return std::nullopt;
        path.emplace_back(component);
        break;
      }
      if (!here.enterable[host]) return std::nullopt;
      path.push_back(here.EntryOf(host).name);
      if (last) break;
      wayTo_ = components[depth + 1];
      if (Descend(path.back()) != PathStatus::kOk) return std::nullopt;
    }
  } catch (const DosFailure&) {
    return std::nullopt;
  }
  return path;
}

std::unique_ptr<HostDrive> OpenHostDrive(const std::string& hostDirectory) {
  const int fd = ::open(hostDirectory.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
  const int error = fd < 0 ? errno : 0;
  return std::make_unique<HostDrive>(hostDirectory, UniqueFd(fd), error);
}

}  // namespace tav
