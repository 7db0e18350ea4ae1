#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

namespace tav {

// How deflated data is wrapped: bare (a ZIP member, a qcow2 cluster) or in the zlib format's
// header and check (a stream-optimised VMDK grain).
enum class DeflateWrapping { kRaw, kZlib };

// What inflating gave: the bytes written, or why it stopped short.
struct Inflated {
  size_t written = 0;
  std::string failure;  // empty when the data inflated whole or filled the room
};

// Inflates `packed` into `room`. It ends well when the deflated data ends, or when `room` is full
// (a qcow2 cluster is stored in whole sectors, so bytes may follow its end); data that is damaged,
// or ends before its last block, is a failure.
Inflated Inflate(std::span<const uint8_t> packed, DeflateWrapping wrapping,
                 std::span<uint8_t> room);

}  // namespace tav
