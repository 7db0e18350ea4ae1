/*
 * Tells an archive from a disk that merely ends like one, and picks which file inside it is
 * mounted. A null image makes DiskImageDrive::Mount list the archive itself; any other is a copy
 * in memory, which outlives `file`, and Mount tells its kind afresh.
 */
#include "drives/image/archive_image.h"

#include "drives/bytes/memory_bytes.h"
#include "drives/fat/layout.h"
#include "drives/iso/iso_volume.h"
#include "drives/media_fault.h"
#include "drives/zip/zip_member.h"

namespace tav {
namespace {

// Enough of a disk's start to tell its kind: a CD's first descriptor lies at 32 KiB.
constexpr uint64_t kProbeBytes = 64 << 10;

bool StartsAsDisk(ByteSource& start) {
  return HoldsBareFatVolume(start) || HoldsPartitionTable(start) || IsIso9660(start);
}

}  // namespace

bool IsZipFile(ByteSource& file) {
  return IsZipArchive(file) && !StartsAsDisk(file);
}

std::unique_ptr<ByteSource> ImageInArchive(ByteSource& file, const ZipArchive& archive,
                                           const std::optional<std::string>& member,
                                           bool partitionAsked) {
  // A member asked for by name is not probed: its bytes are returned even if they start as no
  // disk.
  if (member) {
    const ZipEntry* named = FindMember(archive.entries, *member);
    if (!named) UnknownMedia("the archive has no member " + *member);
    return MemoryBytes(ReadMember(file, *named));
  }
  const ZipEntry* sole = SoleFile(archive.entries);
  if (!sole) {
    if (!partitionAsked) return nullptr;
    UnknownMedia("the archive holds no single disk image: name its member (ARCHIVE#MEMBER#N)");
  }
  if (!partitionAsked) {
    // Checked before reading, so that an unreadable sole file leaves the archive listable instead
    // of failing the mount.
    if (WhyUnreadable(*sole)) return nullptr;
    // Only the first 64 KiB are asked for here, so a large file that is no disk is not inflated
    // whole.
    const std::unique_ptr<ByteSource> start = MemoryBytes(ReadMember(file, *sole, kProbeBytes));
    if (!StartsAsDisk(*start)) return nullptr;
  }
  return MemoryBytes(ReadMember(file, *sole));
}

}  // namespace tav
