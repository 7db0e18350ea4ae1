/*
 * Turns the value of a letter's variable into a drive. The whole path is looked up first, and a
 * "#" in it counts as a separator only when the host finds nothing by that name or refuses it.
 * Drives over directories also go into the caller's list, which later steps use to relate host
 * paths to letters; images and absent drives do not. A path that leads nowhere still gives the
 * letter a drive, so the failure shows on access.
 */
#include "drive_mapping/mapped_drive.h"

#include <utility>

#include "dos/failure.h"
#include "drive_mapping/drive_variable.h"
#include "drive_mapping/partition_suffix.h"
#include "drives/absent_drive.h"
#include "drives/bytes/file_bytes.h"
#include "drives/image/disk_image_drive.h"

namespace tav {
namespace {

// The list keeps a plain pointer while the caller gets the ownership, so an entry is good only as
// long as the returned drive lives.
std::unique_ptr<Drive> Registered(int letter, HostDirectory opened,
                                  std::vector<LetterDirectory>& directories) {
  // The pointer has to be taken before the return below moves the drive out of `opened`.
  directories.push_back({letter, opened.drive.get(), std::move(opened.place)});
  return std::move(opened.drive);
}

// "PATH#N" when PATH is an image, its failures naming N as typed; none when the path has no such
// suffix or no image before it.
std::unique_ptr<Drive> OpenPartition(MappingHost& host, const std::string& path) {
  const std::optional<PartitionSuffix> suffix = SplitPartitionSuffix(path);
  if (!suffix) return nullptr;
  const PathLook image = host.LookAt(suffix->image);
  if (image.kind != PathKind::kImage) return nullptr;
  // The lambda holds its own copy of the path, because it can be called after `image` is gone.
  return std::make_unique<DiskImageDrive>([file = image.path] { return OpenFileBytes(file); },
                                          image.path + "#" + suffix->digits, suffix->number,
                                          ImageFiles{image.path, OpenFileBytes});
}

// "ARCHIVE#MEMBER" or "ARCHIVE#MEMBER#N" when ARCHIVE, before the first "#" that a file's name
// ends at, is a file: the member that holds the image, and partition N of that image.
std::unique_ptr<Drive> OpenMember(MappingHost& host, const std::string& path) {
  // With "a#b.zip#disk.img#2", where "a" is no file but "a#b.zip" is, the second "#" ends the
  // archive's name; the rest splits into member "disk.img" and partition 2.
  for (size_t hash = path.find('#'); hash != std::string::npos; hash = path.find('#', hash + 1)) {
    const PathLook archive = host.LookAt(path.substr(0, hash));
    if (archive.kind != PathKind::kImage) continue;
    std::string member = path.substr(hash + 1);
    const std::optional<PartitionSuffix> partition = SplitPartitionSuffix(member);
    if (partition) member = partition->image;
    // "a.zip#" and "a.zip##2" name no member; the search ends here, since the archive has already
    // been found.
    if (member.empty()) return nullptr;
    return std::make_unique<DiskImageDrive>(
        [file = archive.path] { return OpenFileBytes(file); }, archive.path + path.substr(hash),
        partition ? std::optional<uint32_t>(partition->number) : std::nullopt, ImageFiles{},
        member);
  }
  return nullptr;
}

std::unique_ptr<Drive> OpenMapping(MappingHost& host, int letter, const std::string& path,
                                   std::vector<LetterDirectory>& directories) {
  const PathLook look = host.LookAt(path);
  switch (look.kind) {
    case PathKind::kDirectory:
      return Registered(letter, host.OpenDirectory(look.path), directories);
    case PathKind::kImage:
      return OpenDiskImageDrive(look.path);
    case PathKind::kMissing:
    case PathKind::kRefused:
      // The partition form goes first: when "disk.img" is a file, "disk.img#2" is its partition 2,
      // not a member named "2".
      if (std::unique_ptr<Drive> partition = OpenPartition(host, path)) return partition;
      if (std::unique_ptr<Drive> member = OpenMember(host, path)) return member;
      return std::make_unique<AbsentDrive>(
          FailureDetail{MappingName(letter, path), look.reason},
          look.kind == PathKind::kRefused ? failure::kAccessError : failure::kNotReady);
    // The name exists but is of an unusable kind, so no "#" form is tried.
    case PathKind::kOther:
      break;
  }
  return std::make_unique<AbsentDrive>(
      FailureDetail{MappingName(letter, path), "neither a directory nor a disk image"});
}

}  // namespace

std::unique_ptr<Drive> OpenLetter(MappingHost& host, int letter,
                                  const std::optional<std::string>& value,
                                  std::vector<LetterDirectory>& directories) {
  // An empty value removes the letter even when the host has a drive for it; only a missing value
  // falls through to the host's own.
  if (value) return value->empty() ? nullptr : OpenMapping(host, letter, *value, directories);
  std::optional<HostDirectory> unmapped = host.UnmappedDrive(letter);
  if (!unmapped) return nullptr;
  return Registered(letter, std::move(*unmapped), directories);
}

}  // namespace tav
