#include "platform/posix/key_decoder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tav {
namespace {

struct DecodeCase {
  std::string bytes;
  bool final;
  int key;
  size_t length;
};

TEST(DecodeKeyTest, Table) {
  const std::vector<DecodeCase> cases = {
      {"a", false, 'a', 1},
      {"ab", false, 'a', 1},
      {"\r", false, 13, 1},
      {"\n", false, 13, 1},
      {"\x7f", false, 8, 1},
      {"\x03", false, 3, 1},
      {std::string(1, '\0'), false, 259, 1},
      // Esc alone waits for the rest of a sequence, then is Esc.
      {"\x1b", false, 0, 0},
      {"\x1b", true, 27, 1},
      {"\x1b\x1b", false, 27, 1},
      // Cursor and editing keys, CSI and SS3 forms, with and without modifiers.
      {"\x1b[A", false, 328, 3},
      {"\x1b[B", false, 336, 3},
      {"\x1b[C", false, 333, 3},
      {"\x1b[D", false, 331, 3},
      {"\x1bOA", false, 328, 3},
      {"\x1b[H", false, 327, 3},
      {"\x1b[F", false, 335, 3},
      {"\x1b[1~", false, 327, 4},
      {"\x1b[2~", false, 338, 4},
      {"\x1b[3~", false, 339, 4},
      {"\x1b[4~", false, 335, 4},
      {"\x1b[5~", false, 329, 4},
      {"\x1b[6~", false, 337, 4},
      {"\x1b[1;5A", false, 328, 6},
      {"\x1b[Z", false, 271, 3},
      // Function keys.
      {"\x1bOP", false, 315, 3},
      {"\x1bOQ", false, 316, 3},
      {"\x1bOR", false, 317, 3},
      {"\x1bOS", false, 318, 3},
      {"\x1b[1;2P", false, 315, 6},
      {"\x1b[[A", false, 315, 4},
      {"\x1b[[E", false, 319, 4},
      {"\x1b[11~", false, 315, 5},
      {"\x1b[15~", false, 319, 5},
      {"\x1b[17~", false, 320, 5},
      {"\x1b[21~", false, 324, 5},
      {"\x1b[23~", false, 389, 5},
      {"\x1b[24~", false, 390, 5},
      {"\x1b[15;2~x", false, 319, 7},
      // Unfinished sequences wait, then count as a key that is not Esc.
      {"\x1b[", false, 0, 0},
      {"\x1b[1", false, 0, 0},
      {"\x1b[1", true, 256, 3},
      {"\x1bO", true, 256, 2},
      {"\x1b[99~", false, 256, 5},
      {"\x1b[1\x1b[A", false, 256, 3},
      // Alt with a key.
      {"\x1bx", false, 301, 2},
      {"\x1bQ", false, 272, 2},
      {"\x1b"
       "1",
       false, 376, 2},
      {"\x1b"
       "0",
       false, 385, 2},
      {"\x1b.", false, 256, 2},
      // Typed characters beyond ASCII in code page 437.
      {"\xc3\xa9", false, 0x82, 2},
      {"\xc3", false, 0, 0},
      {"\xc3", true, '?', 1},
      {"\xe2\x82\xac", false, '?', 3},
      {"\xff", false, '?', 1},
  };
  for (const DecodeCase& c : cases) {
    const DecodedKey decoded = DecodeKey(c.bytes, c.final);
    EXPECT_EQ(decoded.key, c.key) << testing::PrintToString(c.bytes) << " final " << c.final;
    EXPECT_EQ(decoded.length, c.length) << testing::PrintToString(c.bytes);
  }
}

}  // namespace
}  // namespace tav
