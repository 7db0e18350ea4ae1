#include "drives/host/disk_figures.h"

#include <cstdint>
#include <limits>

namespace tav {
namespace {

constexpr uint64_t kSectorBytes = 512;
// Allocation information hands these over in AL and CX.
constexpr uint64_t kMostSectorsPerCluster = 255;
constexpr uint64_t kMostSectorBytes = 32768;

int64_t Bytes(uint64_t count, uint64_t unit) {
  constexpr uint64_t kMost = std::numeric_limits<int64_t>::max();
  if (unit != 0 && count > kMost / unit) return static_cast<int64_t>(kMost);
  return static_cast<int64_t>(count * unit);
}

}  // namespace

DiskFigures DiskFiguresOf(const struct statvfs& figures) {
  uint64_t cluster = figures.f_frsize != 0 ? figures.f_frsize : figures.f_bsize;
  if (cluster == 0 || cluster > std::numeric_limits<uint32_t>::max()) cluster = kSectorBytes;
  DiskFigures out;
  if (cluster % kSectorBytes == 0) {
    // Larger sectors for a large cluster, so that the count of sectors fits its byte.
    uint64_t sector = kSectorBytes;
    while (cluster / sector > kMostSectorsPerCluster && sector < kMostSectorBytes &&
           cluster % (sector * 2) == 0) {
      sector *= 2;
    }
    out.bytesPerSector = static_cast<uint32_t>(sector);
    out.sectorsPerCluster = static_cast<uint32_t>(cluster / sector);
  } else {
    out.bytesPerSector = static_cast<uint32_t>(cluster);
    out.sectorsPerCluster = 1;
  }
  out.totalBytes = Bytes(figures.f_blocks, cluster);
  out.freeBytes = Bytes(figures.f_bavail, cluster);
  return out;
}

}  // namespace tav
