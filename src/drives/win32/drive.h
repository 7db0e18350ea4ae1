#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "dos/drive.h"
#include "drives/directory_drive.h"
#include "drives/listing_cache.h"
#include "drives/win32/listing.h"
#include "drives/win32/stamps.h"
#include "drives/win32/volume.h"

namespace tav {

// A drive over a Windows directory: a drive letter's root ("C:\") or a directory mapped to a
// letter. Every entry under its 8.3 name, every path on those names, directories read once and
// served again while their last write time stands. Nothing is ever written, and nothing is asked
// of the volume before the first access, so an empty card reader costs nothing until listed.
class Win32Drive final : public DirectoryDrive {
 public:
  // `directory`: a full path as Windows names it, in UTF-8, ending in a backslash.
  explicit Win32Drive(std::string directory);

  PathStatus ReadDirectory(const DosPath& dir,
                           std::shared_ptr<const DirectoryListing>& listing) override;
  // A directory that may be entered but not listed can still be the current directory.
  PathStatus FindDirectory(DosPath& dir) override;
  std::optional<FailureDetail> LastFailureDetail() const override { return failureDetail_; }
  std::optional<DirectoryId> FoundDirectoryId() const override { return foundId_; }
  DiskFigures DiskSpace() override;
  std::optional<DirEntry> VolumeLabelEntry() override;
  DriveTraits Traits() override;

  void NameParameterBlockDrive(int drive) override { parameterBlockDrive_ = drive; }
  // `hostPath`: a full path in UTF-8.
  std::optional<DosPath> DosPathOf(const std::string& hostPath) override;

 private:
  // Where a resolution stands: the directory's path for Windows and for the user.
  struct Place {
    std::wstring path;
    std::string shown;
    std::string key;                   // the DOS path, the listing's key in cache_
    std::vector<PathDirectory> above;  // the directories on the way, root first
  };

  PathStatus Resolve(const DosPath& dir, std::shared_ptr<const Win32Listing>& out);
  // Into the entry `host` of the listing of `place`.
  PathStatus Descend(const Win32Listing& here, size_t host, bool last, Place& place,
                     std::shared_ptr<const Win32Listing>& out);
  // The listing of `place`, read afresh unless the one known is current; one that is not the
  // last of a path is taken as known, unchecked. Its directory joins those the place has above.
  PathStatus ListingAt(Place& place, bool isRoot, bool check,
                       std::shared_ptr<const Win32Listing>& out);
  PathStatus ReadListingAt(const Place& place, bool isRoot, bool check,
                           std::shared_ptr<const Win32Listing>& out);
  PathStatus Refused(DWORD error, const std::string& where);
  const std::wstring& VolumeRoot();
  // The serial number of the drive directory's volume, asked once: every identity the drive gives
  // carries it, as its listings cannot tell another volume's directories from its own. 0 when
  // Windows does not tell it.
  uint64_t VolumeSerial();

  std::wstring directory_;
  std::string shownDirectory_;
  std::optional<std::wstring> volumeRoot_;
  std::optional<uint64_t> volumeSerial_;
  ListingCache<std::string, Win32Listing> cache_;
  // Read once: the time zone's rules come from the registry.
  LocalStamps stamps_;
  std::wstring lastPath_;  // the directory the last resolution reached, or was refused at
  DosPath reached_;        // and the 8.3 names of the components it went down
  std::optional<FailureDetail> failureDetail_;  // of the last access that gave no kOk
  std::optional<DirectoryId> foundId_;          // of the last FindDirectory's directory
  std::optional<VolumeKind> kind_;
  int parameterBlockDrive_ = -1;
};

}  // namespace tav
