/*
 * Converts between UTF-16 and UTF-8 one code point at a time, joining or splitting surrogate pairs
 * on the way. Unpaired surrogates and invalid UTF-8 become the replacement character, and the
 * conversion goes on.
 */
#include "text/utf16.h"

#include "text/utf8_to_cp437.h"

namespace tav {
namespace {

constexpr char32_t kHighSurrogateFirst = 0xD800;
constexpr char32_t kLowSurrogateFirst = 0xDC00;
constexpr char32_t kSurrogateEnd = 0xE000;
constexpr char32_t kFirstSupplementary = 0x10000;

bool IsHighSurrogate(char32_t c) {
  return c >= kHighSurrogateFirst && c < kLowSurrogateFirst;
}
bool IsLowSurrogate(char32_t c) {
  return c >= kLowSurrogateFirst && c < kSurrogateEnd;
}

}  // namespace

// The value itself is not checked; Utf16ToUtf8 replaces lone surrogates before calling. E9h takes
// two bytes, C3h A9h.
void AppendUtf8(char32_t c, std::string& out) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < kFirstSupplementary) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

std::string Utf16ToUtf8(std::u16string_view text) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    char32_t c = text[i];
    // The length test comes before the look ahead, so a high surrogate that ends the text counts
    // as unpaired.
    if (IsHighSurrogate(c) && i + 1 < text.size() && IsLowSurrogate(text[i + 1])) {
      // Each half carries ten bits: D83Dh DE00h gives 10000h + F400h + 200h = 1F600h.
      c = kFirstSupplementary + ((c - kHighSurrogateFirst) << 10) +
          (text[i + 1] - kLowSurrogateFirst);
      ++i;
    } else if (IsHighSurrogate(c) || IsLowSurrogate(c)) {
      c = kReplacementCharacter;
    }
    AppendUtf8(c, out);
  }
  return out;
}

std::u16string Utf8ToUtf16(std::string_view text) {
  std::u16string out;
  out.reserve(text.size());
  for (size_t pos = 0; pos < text.size();) {
    // NextUtf8 moves `pos` on; the loop has no step of its own.
    const char32_t c = NextUtf8(text, pos);
    if (c == kInvalidUtf8) {
      out += kReplacementCharacter;
    } else if (c < kFirstSupplementary) {
      out += static_cast<char16_t>(c);
    } else {
      // The way back: 1F600h less 10000h is F600h, split into 3Dh and 200h.
      out += static_cast<char16_t>(kHighSurrogateFirst + ((c - kFirstSupplementary) >> 10));
      out += static_cast<char16_t>(kLowSurrogateFirst + ((c - kFirstSupplementary) & 0x3FF));
    }
  }
  return out;
}

}  // namespace tav
