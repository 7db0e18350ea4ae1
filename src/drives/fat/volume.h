#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "drives/bytes/byte_source.h"
#include "drives/fat/fat_table.h"
#include "drives/fat/layout.h"

namespace tav {

// One FAT volume of an image: its layout, its FAT (read in blocks where chains lead, FatTable) and
// the reading of cluster chains. Every fault of the medium surfaces as a DosFailure:
// failure::kUnknownMedia from the constructor for a boot sector that is not usable or a partition
// that is not there (see ReadFatLayout), failure::kGeneralFailure for a chain that loops, leaves
// the data area or runs past the end of the image, and for a FAT that the image does not wholly
// hold.
class FatVolume {
 public:
  explicit FatVolume(std::unique_ptr<ByteSource> source,
                     std::optional<uint32_t> partition = std::nullopt);

  const FatLayout& layout() const { return layout_; }

  // Hands the bytes of a directory to visit in pieces of whole entries, in order, until visit
  // returns false or the directory ends. Cluster 0 stands for the root.
  using Visitor = std::function<bool(std::span<const uint8_t>)>;
  void ReadDirectoryBytes(uint32_t firstCluster, const Visitor& visit);

  // Data clusters whose FAT entry is 0; counted once, since nothing writes the image meanwhile.
  uint32_t FreeClusters();

 private:
  // Clusters first to first + count - 1, read in one request.
  struct ClusterRun {
    uint32_t first;
    uint32_t count;
  };

  std::vector<ClusterRun> ChainRuns(uint32_t first);
  void AppendCluster(std::vector<ClusterRun>& runs, uint32_t cluster) const;
  bool ReadRun(const ClusterRun& clusters, const Visitor& visit);
  bool IsEndOfChain(uint32_t value) const;

  std::unique_ptr<ByteSource> source_;
  FatLayout layout_;
  uint32_t maxRunClusters_;
  FatTable fat_;
  std::optional<uint32_t> freeClusters_;
  std::vector<uint8_t> buffer_;
};

}  // namespace tav
