#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "dos/drive.h"
#include "dos/failure.h"
#include "drives/bytes/byte_source.h"
#include "drives/vm/image_files.h"

namespace tav {

// A disk image of any kind that users hold, as a drive; what kind it is, its content tells (never
// its name). A virtual machine's disk file (qcow2, VDI, VMDK, VHDX) or a VHD file is opened as the
// disk inside it; a disk is then a bare FAT volume, a CD
// image (ISO 9660), or a disk with an MBR or GPT whose FAT partition is the drive. The image is
// opened on first access; when that fails, every access fails with the same code and detail. A ZIP
// archive is a drive of its own, or the disk image it holds is read as above.
class DiskImageDrive final : public Drive {
 public:
  using Opener = std::function<std::unique_ptr<ByteSource>()>;
  // `where` names the image in the detail of its failures ("" names nothing); `partition` is the
  // one asked for (see ReadFatLayout), none for the image's own volume or its first FAT volume;
  // `files` reaches the files the image names (none for an image in memory); `member` is the
  // archive's member that holds the image (see ImageInArchive).
  DiskImageDrive(Opener open, std::string where, std::optional<uint32_t> partition = std::nullopt,
                 ImageFiles files = {}, std::optional<std::string> member = std::nullopt)
      : open_(std::move(open)),
        where_(std::move(where)),
        partition_(partition),
        files_(std::move(files)),
        member_(std::move(member)) {}

  PathStatus ReadDirectory(const DosPath& dir,
                           std::shared_ptr<const DirectoryListing>& listing) override;
  PathStatus FindDirectory(DosPath& dir) override;
  DiskFigures DiskSpace() override;
  std::optional<DirEntry> VolumeLabelEntry() override;
  DriveTraits Traits() override;

 private:
  Drive& Mounted();
  std::unique_ptr<Drive> Mount();

  Opener open_;
  std::string where_;
  std::optional<uint32_t> partition_;
  ImageFiles files_;
  std::optional<std::string> member_;
  std::unique_ptr<Drive> drive_;
  std::optional<DosFailure> mountFailure_;
};

// The drive of the image file at `path` (a regular file or a block device, only ever read); with
// `partition`, that partition of the disk, named "path#N" in the detail of its failures. The files
// the image names are opened beside it.
std::unique_ptr<Drive> OpenDiskImageDrive(const std::string& path,
                                          std::optional<uint32_t> partition = std::nullopt);

}  // namespace tav
