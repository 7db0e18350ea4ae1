/*
 * Packs a text with zlib and checks that Inflate restores it, stops at the end of the room it is
 * given, and reports broken data by a reason. An empty failure text means success, and the count
 * of written bytes tells how much of the room holds output. Text and Deflated produce the input
 * for all the tests, so each starts from a valid stream and then alters it as needed.
 */
#include "drives/bytes/inflate.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <string>
#include <vector>

namespace tav {
namespace {

// Deflates `text` with zlib itself, bare or wrapped, as an archiver or an image writer would.
std::vector<uint8_t> Deflated(const std::string& text, DeflateWrapping wrapping) {
  // Zeroing the stream leaves its allocator fields null, which makes zlib use its own;
  // deflateInit2 reads them.
  z_stream stream{};
  // Negative window bits make zlib write bare deflate data; positive ones add the zlib header and
  // checksum.
  EXPECT_EQ(deflateInit2(&stream, Z_BEST_COMPRESSION, Z_DEFLATED,
                         wrapping == DeflateWrapping::kRaw ? -MAX_WBITS : MAX_WBITS, 8,
                         Z_DEFAULT_STRATEGY),
            Z_OK);
  // The bound depends on the stream's settings, so it is asked for after the setup. With that much
  // room, a single Z_FINISH call reaches the end of the stream.
  std::vector<uint8_t> packed(deflateBound(&stream, text.size()));
  stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(text.data()));
  stream.avail_in = static_cast<uInt>(text.size());
  stream.next_out = packed.data();
  stream.avail_out = static_cast<uInt>(packed.size());
  EXPECT_EQ(deflate(&stream, Z_FINISH), Z_STREAM_END);
  packed.resize(stream.total_out);
  deflateEnd(&stream);
  return packed;
}

std::string Text() {
  std::string text;
  // The numbers run 0, 919, 838 and so on, repeating only after 1000 lines. The text is the same
  // on every run and comes to 19780 bytes, far more than the small room used below.
  for (int line = 0; line < 2000; ++line)
    text += "line " + std::to_string(line * 7919 % 1000) + "\r\n";
  return text;
}

TEST(InflateTest, GivesBackWhatWasDeflatedInEitherWrapping) {
  const std::string text = Text();
  for (DeflateWrapping wrapping : {DeflateWrapping::kRaw, DeflateWrapping::kZlib}) {
    const std::vector<uint8_t> packed = Deflated(text, wrapping);
    std::vector<uint8_t> room(text.size());
    const Inflated result = Inflate(packed, wrapping, room);
    EXPECT_EQ(result.failure, "");
    EXPECT_EQ(result.written, text.size());
    EXPECT_EQ(std::string(room.begin(), room.end()), text);
  }
}

// A qcow2 cluster fills its last sector with whatever follows: the room's end ends the inflating.
TEST(InflateTest, StopsWhenTheRoomIsFullWhateverFollows) {
  const std::string text = Text();
  std::vector<uint8_t> packed = Deflated(text, DeflateWrapping::kRaw);
  // These bytes are no part of the stream; with room for only 1000 bytes, inflating must end
  // successfully before it gets to them.
  packed.insert(packed.end(), 300, 0xAB);
  std::vector<uint8_t> room(1000);
  const Inflated result = Inflate(packed, DeflateWrapping::kRaw, room);
  EXPECT_EQ(result.failure, "");
  EXPECT_EQ(result.written, room.size());
  EXPECT_EQ(std::string(room.begin(), room.end()), text.substr(0, 1000));
}

TEST(InflateTest, DataCutShortOrDamagedIsAFailureWithItsReason) {
  const std::string text = Text();
  std::vector<uint8_t> cut = Deflated(text, DeflateWrapping::kRaw);
  // Half the stream still inflates to something, so the count may be above zero but must stay
  // below the full size.
  cut.resize(cut.size() / 2);
  std::vector<uint8_t> room(text.size());
  const Inflated shortResult = Inflate(cut, DeflateWrapping::kRaw, room);
  EXPECT_EQ(shortResult.failure, "the deflated data ends before its last block");
  EXPECT_LT(shortResult.written, text.size());

  std::vector<uint8_t> wrapped = Deflated(text, DeflateWrapping::kZlib);
  // Flipping the first byte spoils the compression method, so the header is refused before any
  // output. The room still holds bytes from the previous call, and only the count of zero shows
  // that nothing was written.
  wrapped[0] ^= 0xFF;  // the zlib header's method and window
  const Inflated damaged = Inflate(wrapped, DeflateWrapping::kZlib, room);
  EXPECT_NE(damaged.failure, "");
  EXPECT_EQ(damaged.written, 0u);
}

}  // namespace
}  // namespace tav
