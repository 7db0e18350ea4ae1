#pragma once

#include <cstdint>
#include <span>

namespace tav {

// The CRC-32 of ISO-HDLC and zlib (reflected polynomial EDB88320h), which GPT headers carry.
uint32_t Crc32(std::span<const uint8_t> bytes);

}  // namespace tav
