/*
 * Reads directories and counts free clusters on a FAT volume by following the entries of its FAT.
 * The constructor fixes the layout, and the first cluster lookup loads the whole FAT into memory.
 * Directory bytes reach the visitor in blocks through the shared buffer_, which each read
 * overwrites.
 */
#include "sys/fat_volume.h"

#include <algorithm>

#include "sys/dos_failure.h"
#include "sys/little_endian.h"

namespace tav {
namespace {

// Contiguous clusters are read in one request up to this many bytes.
constexpr uint64_t kMaxRunBytes = 1 << 20;

[[noreturn]] void BadChain() {
  throw DosFailure(failure::kGeneralFailure);
}

}  // namespace

FatVolume::FatVolume(std::unique_ptr<ByteSource> source)
    : source_(std::move(source)), layout_(ReadFatLayout(*source_)) {}

const std::vector<uint8_t>& FatVolume::Fat() {
  if (!fatLoaded_) {
    fat_.resize(layout_.fatBytes);
    source_->ReadAt(layout_.fatOffset, fat_.data(), fat_.size());
    fatLoaded_ = true;
  }
  return fat_;
}

// The cluster must be a data cluster of the volume; the index is not checked here.
uint32_t FatVolume::NextCluster(uint32_t cluster) {
  const std::vector<uint8_t>& fat = Fat();
  switch (layout_.type) {
    case FatType::kFat12: {
      // Two entries share three bytes. Cluster 5 is read from byte 7 and, being odd, takes the
      // upper twelve bits; an even cluster takes the lower twelve.
      uint16_t pair = Le16(&fat[cluster + cluster / 2]);
      return (cluster & 1) != 0 ? pair >> 4 : pair & 0x0FFF;
    }
    case FatType::kFat16:
      return Le16(&fat[size_t{cluster} * 2]);
    case FatType::kFat32:
      return Le32(&fat[size_t{cluster} * 4]) & 0x0FFFFFFF;
  }
  return 0;
}

bool FatVolume::IsEndOfChain(uint32_t value) const {
  switch (layout_.type) {
    case FatType::kFat12:
      return value >= 0x0FF8;
    case FatType::kFat16:
      return value >= 0xFFF8;
    case FatType::kFat32:
      return value >= 0x0FFFFFF8;
  }
  return true;
}

uint32_t FatVolume::FreeClusters() {
  uint32_t free = 0;
  for (uint32_t cluster = 2; layout_.IsDataCluster(cluster); ++cluster) {
    if (NextCluster(cluster) == 0) ++free;
  }
  return free;
}

void FatVolume::ReadDirectoryBytes(uint32_t firstCluster, const Visitor& visit) {
  // Cluster 0 stands for the root directory, which is a chain on FAT32 and one fixed area on the
  // other types.
  if (firstCluster != 0) return ReadChain(firstCluster, visit);
  if (layout_.type == FatType::kFat32) return ReadChain(layout_.rootCluster, visit);
  buffer_.resize(layout_.rootBytes);
  source_->ReadAt(layout_.rootOffset, buffer_.data(), buffer_.size());
  visit(buffer_);
}

// Follows the chain in runs of contiguous clusters. A chain longer than the volume has clusters
// must loop somewhere, so that is where following stops.
void FatVolume::ReadChain(uint32_t first, const Visitor& visit) {
  // At least one cluster, however large; with 4096-byte clusters a run holds up to 256.
  uint32_t maxRun =
      static_cast<uint32_t>(std::max<uint64_t>(1, kMaxRunBytes / layout_.ClusterBytes()));
  uint64_t followed = 0;
  uint32_t cluster = first;
  bool more = true;
  while (more) {
    // Catches a first cluster or a link that is neither a data cluster nor an end mark. The runs
    // before it have already been visited.
    if (!layout_.IsDataCluster(cluster)) BadChain();
    uint32_t runStart = cluster;
    uint32_t runLength = 1;
    uint32_t next = NextCluster(cluster);
    while (next == cluster + 1 && runLength < maxRun && layout_.IsDataCluster(next)) {
      cluster = next;
      ++runLength;
      next = NextCluster(cluster);
    }
    followed += runLength;
    // Checked before the read, so a looping chain ends in a failure instead of repeating for ever.
    if (followed > layout_.clusterCount) BadChain();
    ReadRun(runStart, runLength, visit, more);
    if (IsEndOfChain(next)) break;
    cluster = next;
  }
}

void FatVolume::ReadRun(uint32_t first, uint32_t count, const Visitor& visit, bool& more) {
  buffer_.resize(size_t{count} * layout_.ClusterBytes());
  source_->ReadAt(layout_.ClusterOffset(first), buffer_.data(), buffer_.size());
  // A visitor that returns false ends the walk through `more`, and the rest of the chain is
  // neither read nor checked.
  more = visit(buffer_);
}

}  // namespace tav
