#include "drives/fat/volume.h"

#include <algorithm>

#include "dos/failure.h"

namespace tav {
namespace {

// Contiguous clusters are read in one request up to this many bytes.
constexpr uint64_t kMaxRunBytes = 1 << 20;

[[noreturn]] void BadMedium() {
  throw DosFailure(failure::kGeneralFailure);
}

}  // namespace

FatVolume::FatVolume(std::unique_ptr<ByteSource> source, std::optional<uint32_t> partition)
    : source_(std::move(source)),
      layout_(ReadFatLayout(*source_, partition)),
      maxRunClusters_(
          static_cast<uint32_t>(std::max<uint64_t>(1, kMaxRunBytes / layout_.ClusterBytes()))),
      fat_(*source_, layout_) {}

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
  if (!freeClusters_) {
    freeClusters_ = fat_.CountFree();
  }
  return *freeClusters_;
}

void FatVolume::ReadDirectoryBytes(uint32_t firstCluster, const Visitor& visit) {
  if (firstCluster == 0 && layout_.type != FatType::kFat32) {
    if (!source_->Holds(layout_.rootOffset, layout_.rootBytes)) BadMedium();
    buffer_.resize(layout_.rootBytes);
    source_->ReadAt(layout_.rootOffset, buffer_.data(), buffer_.size());
    visit(buffer_);
    return;
  }
  uint32_t first = firstCluster == 0 ? layout_.rootCluster : firstCluster;
  for (const ClusterRun& clusters : ChainRuns(first)) {
    if (!ReadRun(clusters, visit)) return;
  }
}

// The whole chain is checked before any of it is read, so that a bad chain is bad media even
// where the directory would end before the fault. A loop is found by Brent's method, in steps
// proportional to the chain; no chain is longer than the volume has clusters.
std::vector<FatVolume::ClusterRun> FatVolume::ChainRuns(uint32_t first) {
  std::vector<ClusterRun> runs;
  uint32_t cluster = first;
  uint32_t mark = first;
  uint64_t power = 1;
  uint64_t sinceMark = 0;
  for (uint64_t followed = 1;; ++followed) {
    if (!layout_.IsDataCluster(cluster) || followed > layout_.clusterCount) BadMedium();
    if (!source_->Holds(layout_.ClusterOffset(cluster), layout_.ClusterBytes())) BadMedium();
    AppendCluster(runs, cluster);
    uint32_t next = fat_.Entry(cluster);
    if (IsEndOfChain(next)) return runs;
    if (next == mark) BadMedium();
    if (++sinceMark == power) {
      mark = next;
      power *= 2;
      sinceMark = 0;
    }
    cluster = next;
  }
}

void FatVolume::AppendCluster(std::vector<ClusterRun>& runs, uint32_t cluster) const {
  if (!runs.empty()) {
    ClusterRun& last = runs.back();
    if (last.first + last.count == cluster && last.count < maxRunClusters_) {
      ++last.count;
      return;
    }
  }
  runs.push_back({cluster, 1});
}

bool FatVolume::ReadRun(const ClusterRun& clusters, const Visitor& visit) {
  buffer_.resize(size_t{clusters.count} * layout_.ClusterBytes());
  source_->ReadAt(layout_.ClusterOffset(clusters.first), buffer_.data(), buffer_.size());
  return visit(buffer_);
}

}  // namespace tav
