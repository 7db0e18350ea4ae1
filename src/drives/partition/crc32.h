#pragma once

#include <cstdint>
#include <span>

namespace tav {

// The CRC-32 of ISO-HDLC and zlib (reflected polynomial EDB88320h), which GPT headers carry.
uint32_t Crc32(std::span<const uint8_t> bytes);
// The CRC-32C of Castagnoli (reflected polynomial 82F63B78h), which VHDX headers carry.
uint32_t Crc32c(std::span<const uint8_t> bytes);

}  // namespace tav
