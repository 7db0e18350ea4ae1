#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "drives/bytes/byte_source.h"

namespace tav {

// An image held in memory (an archive's member inflated, and the tests' images); reads fail as an
// image file's do.
std::unique_ptr<ByteSource> MemoryBytes(std::vector<uint8_t> bytes);

}  // namespace tav
