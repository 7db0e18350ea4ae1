/*
 * Answers the mapping rules' questions from Windows paths and drive letters. Paths are kept as
 * UTF-8 and widened only to be compared, without regard to case.
 */
#include "drive_mapping/win32/win32_mapping_host.h"

#include <utility>

#include "drives/win32/drive.h"
#include "drives/win32/host_paths.h"
#include "drives/win32/listing.h"
#include "drives/win32/path_forms.h"
#include "drives/win32/volume.h"
#include "text/utf16.h"

namespace tav {
namespace {

// Each file counts as an image here, whatever it contains; kOther does not occur.
PathKind KindOf(HostPathKind kind) {
  switch (kind) {
    case HostPathKind::kDirectory:
      return PathKind::kDirectory;
    case HostPathKind::kFile:
      return PathKind::kImage;
    case HostPathKind::kRefused:
      return PathKind::kRefused;
    case HostPathKind::kMissing:
      break;
  }
  return PathKind::kMissing;
}

// A directory's path as compared: in its plain form, ending in a backslash.
std::wstring Compared(const std::string& path) {
  std::wstring wide = PlainPathForm(Utf8ToWide(path));
  if (!wide.ends_with(L'\\')) wide += L'\\';
  return wide;
}

}  // namespace

// The mask is read once, so letters that come or go later do not change what this host reports.
Win32MappingHost::Win32MappingHost() : letters_(LogicalDriveMask()) {}

PathLook Win32MappingHost::LookAt(const std::string& path) {
  HostPathInfo info = LookAtPath(path);
  return {KindOf(info.kind), std::move(info.fullPath), std::move(info.reason)};
}

// A mapped directory that is not its volume's root stands for that directory.
HostDirectory Win32MappingHost::OpenDirectory(const std::string& path) {
  const std::wstring wide = Utf8ToWide(path);
  DirectoryPlace place{path, std::nullopt, std::nullopt};
  // For a volume's root both paths are the same, and `standsFor` stays empty.
  if (!SameButForCase(VolumeRootOf(wide), wide)) place.standsFor = path;
  return {std::make_unique<Win32Drive>(path), std::move(place)};
}

std::optional<HostDirectory> Win32MappingHost::UnmappedDrive(int drive) {
  // Bit n stands for letter n: C: is 2 and tests the bit of value 4.
  if (!(letters_ & (1U << drive))) return std::nullopt;
  const std::string root = DriveRoot(drive);
  DirectoryPlace place{root, SubstituteTarget(drive), std::nullopt};
  // Only a path longer than the root can lie below it; an empty answer or the root itself leaves
  // the drive to start at its root.
  if (std::string kept = DriveDirectory(drive); kept.size() > root.size()) {
    place.keptDirectory = std::move(kept);
  }
  return HostDirectory{std::make_unique<Win32Drive>(root), std::move(place)};
}

size_t Win32MappingHost::HeldLength(const std::string& directory, const std::string& path) const {
  const std::wstring outer = Compared(directory), inner = Compared(path);
  // The closing backslash keeps C:\DOS from holding C:\DOSBOX: the first seven characters are
  // "C:\DOS\" against "C:\DOSB". A directory does hold itself, and C:\DOS then covers 7.
  if (inner.size() < outer.size() ||
      !SameButForCase(std::wstring_view(inner).substr(0, outer.size()), outer)) {
    return 0;
  }
  return outer.size();
}

// Windows names the current directory in full, the form its paths are compared in.
std::string Win32MappingHost::WorkingPlace(const std::string& workingDirectory) const {
  return workingDirectory;
}

}  // namespace tav
