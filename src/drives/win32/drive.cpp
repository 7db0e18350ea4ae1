/*
 * Serves a Windows directory as a DOS drive by walking down from it one listing at a time,
 * matching each name against the listing of the directory above. Searches by DOS path and by host
 * path share the same descent and the same cache of listings, which is keyed by DOS names. A
 * directory that cannot be reached is usually reported as a status, with the detail kept in the
 * drive; a missing drive directory, or an error that has no status, is thrown. Facts about the
 * volume are asked for once and kept.
 */
#include "drives/win32/drive.h"

#include <utility>

#include "dos/failure.h"
#include "dos/label_name.h"
#include "drives/win32/errors.h"
#include "drives/win32/path_identities.h"
#include "os/win32/system_error_text.h"
#include "text/cp437_to_utf8.h"
#include "text/utf16.h"

namespace tav {
namespace {

// The drive's own directory missing is a medium gone, as a drive's root cannot be.
[[noreturn]] void ThrowRootFailure(DWORD error, const std::string& where) {
  const bool gone = error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND;
  ThrowWindowsFailure(gone ? ERROR_NOT_READY : error, where);
}

}  // namespace

// The directory must end in a backslash, since Descend appends names straight to it. Members are
// initialized in the order they are declared, so directory_ must be declared ahead of
// shownDirectory_, which moves the argument away.
Win32Drive::Win32Drive(std::string directory)
    : directory_(Utf8ToWide(directory)), shownDirectory_(std::move(directory)) {}

PathStatus Win32Drive::ReadDirectory(const DosPath& dir,
                                     std::shared_ptr<const DirectoryListing>& listing) {
  std::shared_ptr<const Win32Listing> found;
  const PathStatus status = Resolve(dir, found);
  // The pointer handed out is to the inner listing but shares ownership of the whole Win32Listing,
  // so it outlives the cache's own reference.
  if (status == PathStatus::kOk) listing = {found, &found->listing};
  return status;
}

// Entering a directory takes no right to list it: a refused listing of the last component is
// still a directory to change into when Windows can tell that it is one.
PathStatus Win32Drive::FindDirectory(DosPath& dir) {
  std::shared_ptr<const Win32Listing> found;
  // Cleared first, so that a search that fails, or a directory that may be entered but not listed,
  // leaves no identity from an earlier one.
  foundId_.reset();
  PathStatus status = Resolve(dir, found);
  if (found) foundId_ = found->listing.id;
  // Equal lengths mean that each component was found in its parent's listing, so the refusal came
  // from the last directory itself and lastPath_ is its host path. A refusal further up stays a
  // refusal.
  if (status == PathStatus::kAccessDenied && !dir.empty() && reached_.size() == dir.size()) {
    const DWORD attributes = GetFileAttributesW(lastPath_.c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY)) {
      status = PathStatus::kOk;
    }
  }
  // The caller's path takes the names as the listings give them, and is left alone on failure.
  if (status == PathStatus::kOk) dir = reached_;
  return status;
}

// Only the last directory is checked against the disk; those above it may come from the cache as
// they are. For \A\B the root and A can be cached listings, while B has its write time compared.
PathStatus Win32Drive::Resolve(const DosPath& dir, std::shared_ptr<const Win32Listing>& out) {
  failureDetail_.reset();
  Place place{directory_, shownDirectory_, {}, {}};
  reached_.clear();
  lastPath_ = place.path;
  std::shared_ptr<const Win32Listing> here;
  PathStatus status = ListingAt(place, true, dir.empty(), here);
  for (size_t depth = 0; status == PathStatus::kOk && depth < dir.size(); ++depth) {
    const size_t host = here->FindNamed(dir[depth]);
    // A file, or a directory that may not be entered, is answered just like a name that is not
    // there.
    if (host == Win32Listing::kNone || !here->enterable[host]) {
      return Refused(ERROR_PATH_NOT_FOUND, place.shown + Cp437NameToUtf8(dir[depth]));
    }
    std::shared_ptr<const Win32Listing> next;
    status = Descend(*here, host, depth + 1 == dir.size(), place, next);
    here = std::move(next);
  }
  if (status == PathStatus::kOk) out = std::move(here);
  return status;
}

// Extends the place in its three spellings: the host path for Windows, the same in UTF-8 for
// messages, and the DOS names as the cache key. The name joins reached_ before the listing is
// tried, which FindDirectory needs when the last one is refused.
PathStatus Win32Drive::Descend(const Win32Listing& here, size_t host, bool last, Place& place,
                               std::shared_ptr<const Win32Listing>& out) {
  place.path += here.hostNames[host] + L"\\";
  place.shown += WideToUtf8(std::wstring_view(here.hostNames[host])) + "\\";
  place.key += "\\" + here.EntryOf(host).name;
  reached_.push_back(here.EntryOf(host).name);
  lastPath_ = place.path;
  return ListingAt(place, false, last, out);
}

PathStatus Win32Drive::ListingAt(Place& place, bool isRoot, bool check,
                                 std::shared_ptr<const Win32Listing>& out) {
  const PathStatus status = ReadListingAt(place, isRoot, check, out);
  if (status == PathStatus::kOk) {
    // Added only once its own listing is there, so that ReadWin32Listing is given just the
    // directories above the one it reads. A listing from the cache adds its directory too.
    place.above.push_back({place.path, out->listing.id ? out->listing.id->node : 0});
  }
  return status;
}

// Without a check any cached listing will do. Otherwise, or when none is cached, the write time is
// read, and a cached listing is used only if it carries the same time.
PathStatus Win32Drive::ReadListingAt(const Place& place, bool isRoot, bool check,
                                     std::shared_ptr<const Win32Listing>& out) {
  if (!check && (out = cache_.Find(place.key))) return PathStatus::kOk;
  FILETIME written{};
  DWORD error = DirectoryWriteTime(place.path, written);
  if (error == 0) {
    out = cache_.Find(place.key, [&written](const Win32Listing& known) {
      return CompareFileTime(&known.written, &written) == 0;
    });
    if (out) return PathStatus::kOk;
    auto listing = std::make_shared<Win32Listing>();
    // The write time was taken before this read, so a change made meanwhile shows as a different
    // time at the next check.
    error = ReadWin32Listing(place.path, isRoot, written, VolumeSerial(), place.above, stamps_,
                             *listing);
    if (error == 0) {
      cache_.Insert(place.key, listing);
      out = std::move(listing);
      return PathStatus::kOk;
    }
  }
  // The drive's own directory throws when it is missing or the error has no status; other
  // statuses, such as access denied, are returned as for any directory.
  if (isRoot && PathStatusOfError(error).value_or(PathStatus::kNotFound) == PathStatus::kNotFound) {
    ThrowRootFailure(error, place.shown);
  }
  return Refused(error, place.shown);
}

// Whatever Windows says of a directory below the drive's own, that directory alone fails, unless
// the drive's own directory has gone with it.
PathStatus Win32Drive::Refused(DWORD error, const std::string& where) {
  // Set before the error is sorted, so that the detail is there for whichever status is returned.
  failureDetail_ = FailureDetail{where, SystemErrorText(error)};
  if (const std::optional<PathStatus> status = PathStatusOfError(error)) return *status;
  FILETIME written{};
  if (const DWORD rootError = DirectoryWriteTime(directory_, written)) {
    ThrowRootFailure(rootError, shownDirectory_);
  }
  ThrowWindowsFailure(error, where, FailureReach::kDirectory);
}

const std::wstring& Win32Drive::VolumeRoot() {
  if (!volumeRoot_) volumeRoot_ = VolumeRootOf(directory_);
  return *volumeRoot_;
}

// Of the directory's handle: Wine's mount manager answers GetVolumeInformationW on Z: with a line
// on standard error.
uint64_t Win32Drive::VolumeSerial() {
  if (!volumeSerial_) {
    const std::optional<FileIdentity> identity = IdentityAt(directory_);
    // A volume that gives no identity is remembered as 0 and not asked again.
    volumeSerial_ = identity ? identity->volume : 0;
  }
  return *volumeSerial_;
}

DiskFigures Win32Drive::DiskSpace() {
  DiskFigures figures;
  if (const DWORD error = ReadDiskFigures(directory_, VolumeRoot(), figures)) {
    ThrowRootFailure(error, shownDirectory_);
  }
  return figures;
}

// Only a volume's root has the volume's label, as only a file system's root has it on POSIX; its
// date is the root's.
std::optional<DirEntry> Win32Drive::VolumeLabelEntry() {
  FILETIME written{};
  // Asked before the label, so that a missing drive directory fails here and does not pass for a
  // drive without one.
  if (const DWORD error = DirectoryWriteTime(directory_, written)) {
    ThrowRootFailure(error, shownDirectory_);
  }
  if (!SameButForCase(VolumeRoot(), directory_)) return std::nullopt;
  std::optional<std::string> label;
  if (const DWORD error = ReadVolumeLabel(VolumeRoot(), label)) {
    ThrowWindowsFailure(error, shownDirectory_);
  }
  if (!label) return std::nullopt;
  const DosStamp stamp = stamps_.Of(written);
  return DirEntry{DeliveredLabelName(*label), attr::kVolume, 0, stamp.date, stamp.time};
}

DriveTraits Win32Drive::Traits() {
  if (!kind_) kind_ = KindOfVolume(VolumeRoot());
  return DriveTraits{kind_->removable, kind_->remote, parameterBlockDrive_};
}

// One descent by host names, so that every 8.3 name comes from the listing it is entered from.
// The directory itself is named by its parent's listing and not read (see DirectoryDrive).
std::optional<DosPath> Win32Drive::DosPathOf(const std::string& hostPath) {
  std::wstring path = Utf8ToWide(hostPath);
  if (!path.ends_with(L'\\')) path += L'\\';
  if (path.size() < directory_.size() ||
      !SameButForCase(std::wstring_view(path).substr(0, directory_.size()), directory_)) {
    return std::nullopt;
  }
  DosPath dos;
  try {
    Place place{directory_, shownDirectory_, {}, {}};
    std::shared_ptr<const Win32Listing> here;
    if (ListingAt(place, true, true, here) != PathStatus::kOk) return std::nullopt;
    for (size_t start = directory_.size(); start < path.size();) {
      const size_t end = path.find(L'\\', start);
      const std::wstring_view component = std::wstring_view(path).substr(start, end - start);
      start = end + 1;
      const bool last = start == path.size();
      const size_t host = here->FindHostName(component);
      if (host == Win32Listing::kNone || !here->enterable[host]) {
        // A last component that is not listed is still answered, under its host name as given. A
        // missing one further up, or one that is listed but cannot be entered, has no DOS path.
        if (!last || host != Win32Listing::kNone) return std::nullopt;
        dos.push_back(WideToUtf8(component));
        break;
      }
      dos.push_back(here->EntryOf(host).name);
      if (last) break;
      std::shared_ptr<const Win32Listing> next;
      if (Descend(*here, host, true, place, next) != PathStatus::kOk) return std::nullopt;
      here = std::move(next);
    }
  } catch (const DosFailure&) {
    // Even a drive directory that has gone means only that there is no DOS path to give.
    return std::nullopt;
  }
  return dos;
}

}  // namespace tav
