/*
 * Folds a segment and offset into one 20-bit key, so different pairs that mean the same byte share
 * one map entry.
 */
#include "dos/emulated_memory.h"

namespace tav {

uint32_t EmulatedMemory::Linear(uint16_t segment, uint16_t offset) {
  // FFFFh:0010h sums to 100000h, which the mask turns into 0.
  return ((uint32_t{segment} << 4) + offset) & 0xFFFFFu;
}

uint8_t EmulatedMemory::Read(uint16_t segment, uint16_t offset) const {
  const auto it = bytes_.find(Linear(segment, offset));
  return it == bytes_.end() ? 0 : it->second;
}

void EmulatedMemory::Write(uint16_t segment, uint16_t offset, uint8_t value) {
  bytes_[Linear(segment, offset)] = value;
}

}  // namespace tav
