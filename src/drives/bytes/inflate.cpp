/*
 * Inflates a whole span in one call through a zlib stream that lives only for that call. The loop
 * hands over input and room in pieces that fit zlib's counters, until the data ends, the room is
 * full or zlib reports damage.
 */
#include "drives/bytes/inflate.h"

#include <zlib.h>

#include <algorithm>
#include <limits>

namespace tav {

namespace {

// zlib counts in 32 bits: a longer span is fed in pieces.
constexpr size_t kMostAtOnce = std::numeric_limits<uInt>::max();

class InflateStream {
 public:
  explicit InflateStream(DeflateWrapping wrapping) {
    // A window of 15 bits, negated for data without the zlib wrapping.
    ok_ =
        inflateInit2(&stream_, wrapping == DeflateWrapping::kRaw ? -MAX_WBITS : MAX_WBITS) == Z_OK;
  }
  ~InflateStream() {
    // Only a stream that was set up has state to free.
    if (ok_) inflateEnd(&stream_);
  }
  // zlib's inner state points back to its z_stream, so a copied stream would not work and would be
  // freed twice.
  InflateStream(const InflateStream&) = delete;
  InflateStream& operator=(const InflateStream&) = delete;

  Inflated Run(std::span<const uint8_t> packed, std::span<uint8_t> room) {
    if (!ok_) return {0, "zlib could not start"};
    // zlib reads through a pointer to non-const bytes but does not write them.
    auto* next = const_cast<Bytef*>(packed.data());
    size_t packedLeft = packed.size();
    size_t written = 0;
    for (;;) {
      // New input is offered only once zlib has used up the last piece; what it left is still in
      // `next_in`.
      if (stream_.avail_in == 0 && packedLeft > 0) {
        stream_.next_in = next;
        stream_.avail_in = static_cast<uInt>(std::min(packedLeft, kMostAtOnce));
        next += stream_.avail_in;
        packedLeft -= stream_.avail_in;
      }
      const size_t roomLeft = room.size() - written;
      const uInt offered = static_cast<uInt>(std::min(roomLeft, kMostAtOnce));
      stream_.next_out = room.data() + written;
      stream_.avail_out = offered;
      const int status = inflate(&stream_, Z_NO_FLUSH);
      written += offered - stream_.avail_out;
      // A full room counts as success before the status is looked at, so an empty room succeeds
      // with 0 bytes.
      if (status == Z_STREAM_END || written == room.size()) return {written, {}};
      // Z_BUF_ERROR means no progress was possible. It is final only when no input is left;
      // otherwise the next round supplies more.
      if (status == Z_BUF_ERROR && stream_.avail_in == 0 && packedLeft == 0) {
        return {written, "the deflated data ends before its last block"};
      }
      if (status != Z_OK && status != Z_BUF_ERROR) {
        return {written, stream_.msg != nullptr ? stream_.msg : "the deflated data is damaged"};
      }
    }
  }

 private:
  z_stream stream_{};
  bool ok_ = false;
};

}  // namespace

Inflated Inflate(std::span<const uint8_t> packed, DeflateWrapping wrapping,
                 std::span<uint8_t> room) {
  InflateStream stream(wrapping);
  return stream.Run(packed, room);
}

}  // namespace tav
