/*
 * Computes two CRC-32 checksums through one byte-at-a-time loop; they differ only in the 256-entry
 * table, built at compile time, that each hands to it.
 */
#include "drives/partition/crc32.h"

#include <array>

namespace tav {
namespace {

using Table = std::array<uint32_t, 256>;

constexpr Table MakeTable(uint32_t polynomial) {
  Table table{};
  for (uint32_t byte = 0; byte < table.size(); ++byte) {
    uint32_t value = byte;
    // Low bit first: byte 80h needs seven shifts to reach bit 0, so its entry is the polynomial
    // itself.
    for (int bit = 0; bit < 8; ++bit)
      value = (value & 1) != 0 ? (value >> 1) ^ polynomial : value >> 1;
    table[byte] = value;
  }
  return table;
}

constexpr Table kCrc32 = MakeTable(0xEDB88320);
constexpr Table kCrc32c = MakeTable(0x82F63B78);

uint32_t Reflected(const Table& table, std::span<const uint8_t> bytes) {
  // The final inversion undoes this start value when there are no bytes, so empty input gives 0.
  uint32_t crc = 0xFFFFFFFF;
  for (const uint8_t byte : bytes) crc = table[(crc ^ byte) & 0xFF] ^ (crc >> 8);
  return ~crc;
}

}  // namespace

uint32_t Crc32(std::span<const uint8_t> bytes) {
  return Reflected(kCrc32, bytes);
}

uint32_t Crc32c(std::span<const uint8_t> bytes) {
  return Reflected(kCrc32c, bytes);
}

}  // namespace tav
