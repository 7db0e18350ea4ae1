#pragma once

#include <cstdint>
#include <unordered_map>

namespace tav {

// The real-mode address space, held sparsely: only bytes ever written are stored, the others
// read as 0. Addresses are segment x 16 + offset, wrapping at 1 MiB as on the 8086.
class EmulatedMemory {
 public:
  uint8_t Read(uint16_t segment, uint16_t offset) const;
  void Write(uint16_t segment, uint16_t offset, uint8_t value);
  static uint32_t Linear(uint16_t segment, uint16_t offset);

 private:
  std::unordered_map<uint32_t, uint8_t> bytes_;
};

}  // namespace tav
