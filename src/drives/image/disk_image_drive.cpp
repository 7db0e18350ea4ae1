/*
 * Presents a disk image as a drive, choosing between a CD and a FAT file system by the image's
 * content. Nothing is opened until the first drive call: each one goes through Mounted(), which
 * mounts once and then hands the call to the drive it keeps. A DosFailure while mounting is kept
 * as well and thrown again on every later call.
 */
#include "drives/image/disk_image_drive.h"

#include "drives/bytes/file_bytes.h"
#include "drives/fat/image_drive.h"
#include "drives/fat/volume.h"
#include "drives/iso/iso_drive.h"
#include "drives/iso/iso_volume.h"
#include "drives/media_fault.h"
#include "drives/vhd/vhd_bytes.h"

namespace tav {

// A CD image is told by its volume descriptor, unless its first sector is a FAT boot sector (a
// floppy whose data happens to hold the descriptor's bytes) or a partition is asked for.
std::unique_ptr<Drive> DiskImageDrive::Mount() {
  std::unique_ptr<ByteSource> disk = open_();
  // The VHD container has to be unwrapped first, so that the checks below see the sectors of the
  // disk inside it.
  if (IsVhd(*disk)) disk = OpenVhdDisk(std::move(disk));
  if (!partition_ && IsIso9660(*disk) && !HoldsBareFatVolume(*disk)) {
    return std::make_unique<IsoDrive>(std::make_unique<IsoVolume>(std::move(disk)));
  }
  return std::make_unique<FatImageDrive>(std::make_unique<FatVolume>(std::move(disk), partition_));
}

Drive& DiskImageDrive::Mounted() {
  if (mountFailure_) throw *mountFailure_;
  if (!drive_) {
    try {
      drive_ = Mount();
    } catch (const DosFailure& failed) {
      // Only a DosFailure is remembered; after any other exception drive_ is still empty, and the
      // next call tries to mount again.
      mountFailure_ = Placed(failed, where_);
      throw *mountFailure_;
    }
  }
  return *drive_;
}

PathStatus DiskImageDrive::ReadDirectory(const DosPath& dir,
                                         std::shared_ptr<const DirectoryListing>& listing) {
  return Mounted().ReadDirectory(dir, listing);
}

PathStatus DiskImageDrive::FindDirectory(DosPath& dir) {
  return Mounted().FindDirectory(dir);
}

DiskFigures DiskImageDrive::DiskSpace() {
  return Mounted().DiskSpace();
}

std::optional<DirEntry> DiskImageDrive::VolumeLabelEntry() {
  return Mounted().VolumeLabelEntry();
}

DriveTraits DiskImageDrive::Traits() {
  return Mounted().Traits();
}

std::unique_ptr<Drive> OpenDiskImageDrive(const std::string& path,
                                          std::optional<uint32_t> partition) {
  // Partition 2 of "disk.img" is named "disk.img#2" in failures.
  const std::string where = partition ? path + "#" + std::to_string(*partition) : path;
  // The lambda holds its own copy of the path because it runs at mount time, after this function
  // has returned.
  return std::make_unique<DiskImageDrive>([path] { return OpenFileBytes(path); }, where, partition);
}

}  // namespace tav
