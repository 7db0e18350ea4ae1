/*
 * Turns a statvfs result into DOS-style disk figures: a sector size, sectors per cluster, and
 * total and free byte counts that stop at the int64_t maximum.
 */
#include "sys/host_disk_space.h"

#include <cstdint>
#include <limits>

namespace tav {
namespace {

constexpr uint64_t kSectorBytes = 512;

int64_t Bytes(uint64_t count, uint64_t unit) {
  constexpr uint64_t kMost = std::numeric_limits<int64_t>::max();
  // Dividing the limit keeps the test itself from overflowing, which multiplying first could not.
  if (unit != 0 && count > kMost / unit) return static_cast<int64_t>(kMost);
  return static_cast<int64_t>(count * unit);
}

}  // namespace

DiskFigures DiskFiguresOf(const struct statvfs& figures) {
  uint64_t cluster = figures.f_frsize != 0 ? figures.f_frsize : figures.f_bsize;
  if (cluster == 0 || cluster > std::numeric_limits<uint32_t>::max()) cluster = kSectorBytes;
  DiskFigures out;
  // A cluster of 4096 bytes gives 8 sectors of 512; one of 1000 bytes becomes a single sector of
  // 1000.
  if (cluster % kSectorBytes == 0) {
    out.bytesPerSector = kSectorBytes;
    out.sectorsPerCluster = static_cast<uint32_t>(cluster / kSectorBytes);
  } else {
    out.bytesPerSector = static_cast<uint32_t>(cluster);
    out.sectorsPerCluster = 1;
  }
  out.totalBytes = Bytes(figures.f_blocks, cluster);
  out.freeBytes = Bytes(figures.f_bavail, cluster);
  return out;
}

}  // namespace tav
