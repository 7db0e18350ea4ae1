#include "drives/fat/fat_table.h"

#include <algorithm>

#include "dos/failure.h"
#include "drives/little_endian.h"

namespace tav {
namespace {

// A whole number of FAT12's 3-byte pairs of entries and of 2- and 4-byte entries, so that no
// entry lies across two blocks.
constexpr uint64_t kBlockBytes = 3 * 4096;
// 384 KiB of blocks: a FAT16 FAT (at most 128 KiB) is kept whole.
constexpr size_t kBlocksKept = 32;
// The free count reads this many blocks at a time.
constexpr uint64_t kBlocksPerPiece = 64;
constexpr uint64_t kPieceBytes = kBlockBytes * kBlocksPerPiece;

// Entry `index` of FAT bytes that begin at the start of a block.
uint32_t EntryIn(FatType type, const uint8_t* bytes, uint64_t index) {
  switch (type) {
    case FatType::kFat12: {
      const uint16_t pair = Le16(bytes + index + index / 2);
      return (index & 1) != 0 ? pair >> 4 : pair & 0x0FFF;
    }
    case FatType::kFat16:
      return Le16(bytes + index * 2);
    case FatType::kFat32:
      return Le32(bytes + index * 4) & 0x0FFFFFFF;
  }
  return 0;
}

// How many of the entries `from` to `to` - 1 of FAT bytes that begin at the start of a block are
// 0; one loop for each kind of FAT, which the compiler can make run through a gigabyte quickly.
uint32_t FreeEntriesIn(FatType type, const uint8_t* bytes, uint64_t from, uint64_t to) {
  uint32_t free = 0;
  switch (type) {
    case FatType::kFat12:
      for (uint64_t index = from; index < to; ++index) {
        free += EntryIn(FatType::kFat12, bytes, index) == 0 ? 1 : 0;
      }
      break;
    case FatType::kFat16:
      for (uint64_t index = from; index < to; ++index) free += Le16(bytes + index * 2) == 0 ? 1 : 0;
      break;
    case FatType::kFat32:
      for (uint64_t index = from; index < to; ++index) {
        free += (Le32(bytes + index * 4) & 0x0FFFFFFF) == 0 ? 1 : 0;
      }
      break;
  }
  return free;
}

}  // namespace

uint32_t FatTable::Entry(uint32_t cluster) {
  const uint32_t perBlock = EntriesPerBlock();
  return EntryIn(layout_.type, BlockNumbered(cluster / perBlock).bytes.data(), cluster % perBlock);
}

uint32_t FatTable::CountFree() {
  const uint64_t perPiece = uint64_t{EntriesPerBlock()} * kBlocksPerPiece;
  const uint64_t end = uint64_t{layout_.clusterCount} + 2;
  std::vector<uint8_t> piece;
  uint32_t free = 0;
  for (uint64_t first = 0; first < end; first += perPiece) {
    piece.resize(kPieceBytes);
    ReadFat(first / perPiece * kPieceBytes, piece);
    const uint64_t from = std::max<uint64_t>(first, 2) - first;
    free +=
        FreeEntriesIn(layout_.type, piece.data(), from, std::min(end, first + perPiece) - first);
  }
  return free;
}

const FatTable::Block& FatTable::BlockNumbered(uint64_t number) {
  ++uses_;
  for (Block& block : blocks_) {
    if (block.number == number) {
      block.lastUse = uses_;
      return block;
    }
  }
  std::vector<uint8_t> bytes(kBlockBytes);
  ReadFat(number * kBlockBytes, bytes);
  Block& block = FreeBlock();
  block = Block{number, uses_, std::move(bytes)};
  return block;
}

FatTable::Block& FatTable::FreeBlock() {
  if (blocks_.size() < kBlocksKept) return blocks_.emplace_back();
  return *std::min_element(blocks_.begin(), blocks_.end(),
                           [](const Block& a, const Block& b) { return a.lastUse < b.lastUse; });
}

// The size is checked first: a boot sector may claim a FAT far larger than the image.
void FatTable::ReadFat(uint64_t offset, std::vector<uint8_t>& bytes) {
  if (!checked_) {
    if (!source_.Holds(layout_.fatOffset, layout_.fatBytes)) {
      throw DosFailure(failure::kGeneralFailure);
    }
    checked_ = true;
  }
  bytes.resize(static_cast<size_t>(std::min<uint64_t>(bytes.size(), layout_.fatBytes - offset)));
  source_.ReadAt(layout_.fatOffset + offset, bytes.data(), bytes.size());
}

uint32_t FatTable::EntriesPerBlock() const {
  switch (layout_.type) {
    case FatType::kFat12:
      return kBlockBytes * 2 / 3;
    case FatType::kFat16:
      return kBlockBytes / 2;
    case FatType::kFat32:
      return kBlockBytes / 4;
  }
  return kBlockBytes;
}

}  // namespace tav
