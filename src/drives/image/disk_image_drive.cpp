#include "drives/image/disk_image_drive.h"

#include "drives/bytes/file_bytes.h"
#include "drives/fat/image_drive.h"
#include "drives/fat/layout.h"
#include "drives/fat/volume.h"
#include "drives/image/archive_image.h"
#include "drives/iso/iso_drive.h"
#include "drives/iso/iso_volume.h"
#include "drives/media_fault.h"
#include "drives/vhd/vhd_bytes.h"
#include "drives/vm/vm_disk.h"
#include "drives/zip/central_directory.h"
#include "drives/zip/zip_drive.h"

namespace tav {

namespace {

// Whether the file is read as the disk inside a VHD. A footer that fits the file is believed; a
// dynamic disk's gives way to a FAT boot sector or a partition table in the first sector, where
// its own copy of the footer would stand. A footer that proves nothing is opened only to say why,
// when nothing else in the file proves its kind either.
bool IsVhdFile(ByteSource& file) {
  switch (VhdEvidenceOf(file)) {
    case VhdEvidence::kNone:
      return false;
    case VhdEvidence::kFixedDisk:
      return true;
    case VhdEvidence::kDynamicDisk:
      return !HoldsBareFatVolume(file) && !HoldsPartitionTable(file);
    case VhdEvidence::kDoubtful:
      return !HoldsBareFatVolume(file) && !HoldsPartitionTable(file) && !IsIso9660(file);
  }
  return false;
}

// What an image file is, each kind told once.
enum class FileKind { kVmDisk, kVhd, kArchive, kDisk };

FileKind KindOfFile(ByteSource& file) {
  if (IsVmDiskFile(file)) return FileKind::kVmDisk;
  if (IsVhdFile(file)) return FileKind::kVhd;
  if (IsZipFile(file)) return FileKind::kArchive;
  return FileKind::kDisk;
}

// The disk a file of that kind holds: the one inside a virtual machine's disk file or a VHD, else
// the file itself.
std::unique_ptr<ByteSource> DiskInside(std::unique_ptr<ByteSource> file, FileKind kind,
                                       const ImageFiles& files) {
  if (kind == FileKind::kVmDisk) return OpenVmDisk(std::move(file), files);
  if (kind == FileKind::kVhd) return OpenVhdDisk(std::move(file));
  return file;
}

}  // namespace

// The kinds are told apart by what each proves, whatever else their data holds (an image in its
// last file, a descriptor's bytes): a virtual machine's disk by the signature at its start; a VHD
// as above; a ZIP archive by its end record, its image told apart in turn as if it were the file;
// then a FAT boot sector in the first sector is a bare volume; a CD's volume descriptor is a CD
// image, even behind a partition table (a hybrid CD, whose partitions a number asks for); else the
// disk's partitions.
std::unique_ptr<Drive> DiskImageDrive::Mount() {
  std::unique_ptr<ByteSource> file = open_();
  const FileKind kind = KindOfFile(*file);
  std::unique_ptr<ByteSource> disk;
  if (kind == FileKind::kArchive) {
    const ZipArchive archive = ReadCentralDirectory(*file);
    std::unique_ptr<ByteSource> image =
        ImageInArchive(*file, archive, member_, partition_.has_value());
    if (!image) return std::make_unique<ZipDrive>(archive, file->Size());
    // The image is in memory: it reaches no file beside the archive.
    const FileKind imageKind = KindOfFile(*image);
    disk = DiskInside(std::move(image), imageKind, ImageFiles{});
  } else if (member_) {
    UnknownMedia("the file is no ZIP archive, so it has no member " + *member_);
  } else {
    disk = DiskInside(std::move(file), kind, files_);
  }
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
  const std::string where = partition ? path + "#" + std::to_string(*partition) : path;
  return std::make_unique<DiskImageDrive>([path] { return OpenFileBytes(path); }, where, partition,
                                          ImageFiles{path, OpenFileBytes});
}

}  // namespace tav
