/*
 * Reads a qcow2 image as a flat disk. OpenQcow2Disk checks the header, loads the whole L1 table,
 * has the caller open the backing file, and hands all of it to a Qcow2Disk. From then on BlockDisk
 * cuts reads into clusters and Locate walks L1, then L2, to a place in the file, in the backing
 * disk or in an inflated buffer. The disk keeps the last L2 table and the last inflated cluster,
 * so reads change its state, and two threads must not read one disk at once.
 */
#include "drives/vm/qcow2.h"
#include "drives/bytes/entry_table.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <optional>
#include <vector>

#include "dos/failure.h"
#include "drives/big_endian.h"
#include "drives/bytes/inflate.h"
#include "drives/media_fault.h"
#include "drives/vm/block_disk.h"

namespace tav {
namespace {

constexpr size_t kVersion2HeaderBytes = 72;
// The byte just past this length, where the header has it, names the compression type.
constexpr size_t kVersion3HeaderBytes = 104;
constexpr uint32_t kMinClusterBits = 9;
constexpr uint32_t kMaxClusterBits = 21;
constexpr size_t kMaxBackingName = 1023;  // as QEMU allows
// The offset bits of an L1 and of a standard L2 entry; an L2 entry's compressed and zero flags.
constexpr uint64_t kOffsetMask = 0x00FFFFFFFFFFFE00;
constexpr uint64_t kCompressed = uint64_t{1} << 62;
constexpr uint64_t kZeroCluster = 1;
// The incompatible features: dirty and corrupt (which matter to a writer only), an external data
// file, a compression type named in the header, extended L2 entries.
constexpr uint64_t kDirtyOrCorrupt = 0x3;
constexpr uint64_t kExternalData = 0x4;
constexpr uint64_t kCompressionType = 0x8;
constexpr uint8_t kZlib = 0;
// The header extension that names the backing file's format, and the end of the extensions.
constexpr uint32_t kBackingFormat = 0xE2792ACA;
constexpr uint32_t kEndOfExtensions = 0;
constexpr uint64_t kSectorBytes = 512;

// The reason follows "image" directly, so it brings its own leading space or "'s".
void Refuse(const std::string& why) {
  UnknownMedia("the qcow2 image" + why);
}

class Qcow2Disk final : public BlockDisk {
 public:
  // An L2 table fills one cluster with 8-byte entries, hence three bits fewer: 64 KiB clusters (16
  // bits) give 8192 entries (13 bits). The size of l2_ is taken from l2Bits_, which must therefore
  // stay declared before it.
  Qcow2Disk(std::unique_ptr<ByteSource> file, std::unique_ptr<ByteSource> backing, uint64_t size,
            uint32_t clusterBits, bool version3, std::vector<uint64_t> l1)
      : BlockDisk(size, uint64_t{1} << clusterBits),
        file_(std::move(file)),
        backing_(std::move(backing)),
        clusterBits_(clusterBits),
        l2Bits_(clusterBits - 3),
        version3_(version3),
        l1_(std::move(l1)),
        l2_(size_t{1} << l2Bits_) {}

 protected:
  BlockPlace Locate(uint64_t cluster) override {
    // The high bits of the cluster number pick the L1 entry, the low ones the L2 entry: with 13 L2
    // bits, cluster 10000 is entry 1808 of table 1. OpenQcow2Disk has checked that L1 covers the
    // disk, so the index holds.
    const uint64_t l2At = l1_[cluster >> l2Bits_] & kOffsetMask;
    if (l2At == 0) return Unallocated(cluster);
    if (l2At != l2At_) {
      // Dropped before the read and set after it, so a read that throws leaves no table marked as
      // held.
      l2At_ = std::nullopt;
      l2_ = ReadEntryTable(*file_, l2At, l2_.size(), 8, Be64);
      l2At_ = l2At;
    }
    const uint64_t entry = l2_[cluster & (l2_.size() - 1)];
    // Tested before the zero flag, because bit 0 of a compressed entry belongs to its offset.
    if ((entry & kCompressed) != 0) return Unpacked(entry);
    // In version 2 the bit has no such meaning, and the offset mask below drops it.
    if (version3_ && (entry & kZeroCluster) != 0) return {};
    const uint64_t at = entry & kOffsetMask;
    if (at == 0) return Unallocated(cluster);
    // The mask clears just the low nine bits, so larger clusters need this test: with 64 KiB
    // clusters an offset of 0x10200 fails here.
    if ((at & ((uint64_t{1} << clusterBits_) - 1)) != 0) {
      throw DosFailure(failure::kGeneralFailure,
                       FailureDetail{{}, "a qcow2 cluster is placed off its boundary"});
    }
    return {file_.get(), at};
  }

 private:
  BlockPlace Unallocated(uint64_t cluster) const {
    if (!backing_) return {};
    // The backing disk is read at the cluster's own place on the disk, and may be shorter than
    // this one.
    return {backing_.get(), cluster << clusterBits_, true};
  }

  // A compressed cluster's entry holds its offset, then the count of 512-byte sectors it reaches
  // into after the one it starts in.
  BlockPlace Unpacked(uint64_t entry) {
    if (entry == packedEntry_) return {nullptr, 0, false, cluster_.data()};
    // The wider the cluster, the more bits the sector count takes from the offset: 64 KiB clusters
    // leave 54 bits of offset and 8 of count.
    const uint32_t offsetBits = 62 - (clusterBits_ - 8);
    const uint64_t at = entry & ((uint64_t{1} << offsetBits) - 1);
    const uint64_t sectors =
        ((entry >> offsetBits) & ((uint64_t{1} << (clusterBits_ - 8)) - 1)) + 1;
    // Sectors are counted from the start of the one that holds the offset. At 0x10300 with a
    // stored count of 1, two sectors from 0x10200 end at 0x10600, so 768 bytes are read. The file
    // may end inside the last sector, hence the cut at its size.
    const uint64_t end =
        std::min(file_->Size(), (at & ~(kSectorBytes - 1)) + sectors * kSectorBytes);
    if (at >= end) throw DosFailure(failure::kGeneralFailure);
    std::vector<uint8_t> packed(end - at);
    file_->ReadAt(at, packed.data(), packed.size());
    // Inflate writes over cluster_, so the old entry is forgotten first; otherwise a failure here
    // would let the next read of that entry return spoiled bytes.
    packedEntry_ = std::nullopt;
    cluster_.resize(size_t{1} << clusterBits_);
    const tav::Inflated inflated = Inflate(packed, DeflateWrapping::kRaw, cluster_);
    // A stream that ends early is damage too, since the rest of the cluster would not be its data.
    if (!inflated.failure.empty() || inflated.written != cluster_.size()) {
      throw DosFailure(failure::kGeneralFailure,
                       FailureDetail{{}, "a compressed qcow2 cluster is damaged"});
    }
    packedEntry_ = entry;
    return {nullptr, 0, false, cluster_.data()};
  }

  std::unique_ptr<ByteSource> file_;
  std::unique_ptr<ByteSource> backing_;
  uint32_t clusterBits_;
  uint32_t l2Bits_;
  bool version3_;
  std::vector<uint64_t> l1_;
  std::vector<uint64_t> l2_;  // the table last read, from l2At_
  std::optional<uint64_t> l2At_;
  std::vector<uint8_t> cluster_;  // the compressed cluster last inflated, of packedEntry_
  std::optional<uint64_t> packedEntry_;
};

// Whether the header extensions, from `at` to the end of the first cluster, name the backing
// file's format as raw.
bool BackingIsRaw(ByteSource& file, uint64_t at, uint64_t clusterBytes) {
  std::array<uint8_t, 8> head{};
  // The walk also stops where the file or the first cluster ends, so a list without an end mark
  // counts as not raw.
  while (at + head.size() <= clusterBytes && file.Holds(at, head.size())) {
    file.ReadAt(at, head.data(), head.size());
    const uint32_t type = Be32(&head[0]);
    const uint32_t length = Be32(&head[4]);
    if (type == kEndOfExtensions) return false;
    if (type == kBackingFormat && length == 3 && file.Holds(at + 8, 3)) {
      std::array<char, 3> format{};
      file.ReadAt(at + 8, reinterpret_cast<uint8_t*>(format.data()), format.size());
      return std::string(format.data(), format.size()) == "raw";
    }
    // Data is padded to 8 bytes: a length of 3 moves on by 16, a length of 0 by 8. The 64-bit sum
    // keeps a huge length from wrapping, and each step moves forward.
    at += 8 + (uint64_t{length} + 7) / 8 * 8;
  }
  return false;
}

std::unique_ptr<ByteSource> BackingOf(ByteSource& file, const uint8_t* header,
                                      uint64_t extensionsAt, uint64_t clusterBytes,
                                      const BackingOpener& openBacking) {
  const uint64_t nameAt = Be64(header + 8);
  const uint32_t nameBytes = Be32(header + 16);
  // No backing file: unallocated clusters then read as zeros.
  if (nameAt == 0 || nameBytes == 0) return nullptr;
  if (nameBytes > kMaxBackingName || !file.Holds(nameAt, nameBytes)) {
    Refuse(" names its backing file outside the file");
  }
  std::string name(nameBytes, '\0');
  file.ReadAt(nameAt, reinterpret_cast<uint8_t*>(name.data()), name.size());
  return openBacking(name, BackingIsRaw(file, extensionsAt, clusterBytes));
}

}  // namespace

std::unique_ptr<ByteSource> OpenQcow2Disk(std::unique_ptr<ByteSource> file,
                                          const BackingOpener& openBacking) {
  std::array<uint8_t, kVersion3HeaderBytes + 1> header{};
  if (!file->Holds(0, kVersion2HeaderBytes)) Refuse(" is cut off in its header");
  // A file shorter than the buffer leaves zeros behind its bytes; a version 3 header cut this way
  // fails by its zero length or by the L1 checks below.
  file->ReadAt(0, header.data(), std::min<uint64_t>(header.size(), file->Size()));
  const uint32_t version = Be32(&header[4]);
  if (version != 2 && version != 3)
    Refuse(" is of version " + std::to_string(version) + ", which is not read");
  const uint32_t clusterBits = Be32(&header[20]);
  // Checked before the shift below, and it also keeps the products of cluster sizes within 64
  // bits.
  if (clusterBits < kMinClusterBits || clusterBits > kMaxClusterBits)
    Refuse("'s header is damaged");
  const uint64_t clusterBytes = uint64_t{1} << clusterBits;
  if (Be32(&header[32]) != 0) Refuse(" is encrypted, and is not read");
  uint64_t extensionsAt = kVersion2HeaderBytes;
  if (version == 3) {
    const uint64_t incompatible = Be64(&header[72]);
    const uint32_t headerBytes = Be32(&header[100]);
    if (headerBytes < kVersion3HeaderBytes || headerBytes > clusterBytes)
      Refuse("'s header is damaged");
    extensionsAt = headerBytes;
    // The type byte counts only if the header is long enough to hold it; a header of 104 bytes
    // means zlib.
    if ((incompatible & kCompressionType) != 0 && headerBytes > kVersion3HeaderBytes &&
        header[kVersion3HeaderBytes] != kZlib) {
      Refuse("'s clusters are compressed with zstd or another method than zlib, and are not read");
    }
    if ((incompatible & kExternalData) != 0) {
      Refuse(" keeps its data in an external file, which is not read");
    }
    if ((incompatible & ~(kDirtyOrCorrupt | kCompressionType)) != 0) {
      Refuse(" has features that are not read");
    }
  }
  // An L2 table of 8-byte entries fills a cluster; the L1 table must map the whole disk, and lies
  // in the file, which bounds what it takes in memory.
  const uint64_t size = Be64(&header[24]);
  const uint32_t l1Entries = Be32(&header[36]);
  const uint64_t l1At = Be64(&header[40]);
  const uint64_t bytesPerL1 = clusterBytes * (clusterBytes / 8);
  // Rounds up without a sum that could wrap. With 64 KiB clusters one L1 entry maps 512 MiB, so a
  // disk of 1 GiB and one byte needs three.
  if (size / bytesPerL1 + (size % bytesPerL1 != 0) > l1Entries)
    Refuse("'s L1 table is too small for its disk");
  if (!file->Holds(l1At, uint64_t{l1Entries} * 8)) Refuse("'s L1 table is cut off");
  std::vector<uint64_t> l1 = ReadEntryTable(*file, l1At, l1Entries, 8, Be64);
  // Must come before the file is moved into the disk, as it reads the name and the extensions from
  // it.
  std::unique_ptr<ByteSource> backing =
      BackingOf(*file, header.data(), extensionsAt, clusterBytes, openBacking);
  return std::make_unique<Qcow2Disk>(std::move(file), std::move(backing), size, clusterBits,
                                     version == 3, std::move(l1));
}

}  // namespace tav
