/*
 * Decodes UTF-8 one character at a time, turns each code point into a code-page-437 byte, and
 * changes case on those bytes rather than on Unicode. Conversion, name comparison and label text
 * all rest on the same two steps, NextUtf8 and then UnicodeToCp437. A malformed byte passes
 * between them as kInvalidUtf8 and comes out as -1, like a character that has no byte. The lookup
 * table is constant, so calls share no changing state.
 */
#include "text/utf8_to_cp437.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <utility>

#include "text/cp437_table.h"

namespace tav {
namespace {

// The upper half of the code page by code point, so that a host name of many non-ASCII characters
// costs a binary search per character rather than a scan of the half.
constexpr auto kByCodePoint = [] {
  std::array<std::pair<char16_t, uint8_t>, 128> table{};
  for (size_t i = 0; i < table.size(); ++i) {
    table[i] = {static_cast<char16_t>(kCp437CodePoints[0x80 + i]), static_cast<uint8_t>(0x80 + i)};
  }
  // Pairs order by code point first, which the binary search in UnicodeToCp437 relies on; the byte
  // is stored beside it because sorting loses the index.
  std::sort(table.begin(), table.end());
  return table;
}();

constexpr char32_t kReplacementCodePoint = 0xFFFD;

bool IsContinuation(unsigned char c) {
  return (c & 0xC0) == 0x80;
}

}  // namespace

// The caller must keep pos below text.size(), as the lead byte is read unchecked.
char32_t NextUtf8(std::string_view text, size_t& pos) {
  const auto lead = static_cast<unsigned char>(text[pos]);
  if (lead < 0x80) {
    ++pos;
    return lead;
  }
  size_t length = 0;
  char32_t c = 0, minimum = 0;
  // `minimum` is the least code point that needs this length. C3 A9 gives 3, then (3 << 6) | 29h =
  // E9h, which stands; C0 80 gives 0, below 80h, and is refused.
  if ((lead & 0xE0) == 0xC0) {
    length = 2, c = lead & 0x1F, minimum = 0x80;
  } else if ((lead & 0xF0) == 0xE0) {
    length = 3, c = lead & 0x0F, minimum = 0x800;
  } else if ((lead & 0xF8) == 0xF0) {
    length = 4, c = lead & 0x07, minimum = 0x10000;
  }
  // A stray continuation byte leaves the length 0; a sequence cut short by the end of the text
  // stops here, before a read past it.
  if (length == 0 || pos + length > text.size()) {
    ++pos;
    return kInvalidUtf8;
  }
  for (size_t i = 1; i < length; ++i) {
    const auto next = static_cast<unsigned char>(text[pos + i]);
    if (!IsContinuation(next)) {
      ++pos;
      return kInvalidUtf8;
    }
    c = (c << 6) | (next & 0x3F);
  }
  if (c < minimum || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) {
    ++pos;
    return kInvalidUtf8;
  }
  pos += length;
  return c;
}

int UnicodeToCp437(char32_t c) {
  if (c < 0x80) return static_cast<int>(c);
  // Must precede the cast, which would cut 100E9h down to E9h and find a letter there.
  if (c > 0xFFFF) return -1;
  const auto key = static_cast<char16_t>(c);
  const auto found = std::lower_bound(kByCodePoint.begin(), kByCodePoint.end(), key,
                                      [](const auto& item, char16_t k) { return item.first < k; });
  if (found == kByCodePoint.end() || found->first != key) return -1;
  return found->second;
}

std::string Utf8ToCp437(std::string_view text, char replacement, std::u32string* unmapped) {
  std::string out;
  out.reserve(text.size());
  for (size_t pos = 0; pos < text.size();) {
    const char32_t c = NextUtf8(text, pos);
    const int byte = UnicodeToCp437(c);
    if (byte >= 0) {
      out += static_cast<char>(byte);
      continue;
    }
    out += replacement;
    const char32_t named = c == kInvalidUtf8 ? kReplacementCodePoint : c;
    if (unmapped && unmapped->find(named) == std::u32string::npos) *unmapped += named;
  }
  return out;
}

unsigned char Cp437Upper(unsigned char c) {
  if (c >= 'a' && c <= 'z') return static_cast<unsigned char>(c - 'a' + 'A');
  switch (c) {
    case 0x81:
      return 0x9A;  // u diaeresis
    case 0x82:
      return 0x90;  // e acute
    case 0x84:
      return 0x8E;  // a diaeresis
    case 0x86:
      return 0x8F;  // a ring
    case 0x87:
      return 0x80;  // c cedilla
    case 0x91:
      return 0x92;  // ae
    case 0x94:
      return 0x99;  // o diaeresis
    case 0xA4:
      return 0xA5;  // n tilde
    default:
      return c;
  }
}

std::string Cp437UpperCased(std::string_view text) {
  std::string upper(text);
  for (char& c : upper) c = static_cast<char>(Cp437Upper(static_cast<unsigned char>(c)));
  return upper;
}

bool SameNameButForCase(std::string_view utf8, std::string_view cp437) {
  size_t pos = 0;
  for (const char c : cp437) {
    // NextUtf8 needs a byte at pos, so a host name that ends first is settled here.
    if (pos == utf8.size()) return false;
    const int byte = UnicodeToCp437(NextUtf8(utf8, pos));
    if (byte < 0 ||
        Cp437Upper(static_cast<unsigned char>(byte)) != Cp437Upper(static_cast<unsigned char>(c))) {
      return false;
    }
  }
  return pos == utf8.size();
}

std::string Cp437LabelText(std::string_view utf8) {
  std::string label = Utf8ToCp437(utf8, '_');
  for (char& c : label) {
    const auto byte = static_cast<unsigned char>(c);
    // The test needs the unsigned byte: in a signed char, 80h and above would be negative and pass
    // for control codes.
    c = byte < ' ' || byte == 0x7F ? '_' : static_cast<char>(Cp437Upper(byte));
  }
  return label;
}

}  // namespace tav
