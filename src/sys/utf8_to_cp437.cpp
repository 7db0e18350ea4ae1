/*
 * Converts UTF-8 text to code page 437 and upper-cases single bytes of that page. Utf8ToCp437
 * takes one character at a time from NextUtf8 and looks it up with UnicodeToCp437, in a table
 * sorted by code point at compile time. Bad input and characters outside the page both end as the
 * caller's replacement character.
 */
#include "sys/utf8_to_cp437.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <utility>

namespace tav {
namespace {

// The characters of code page 437 from 80h to FFh.
constexpr std::array<char16_t, 128> kHighHalf = {
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7,  // 80h
    0x00EA, 0x00EB, 0x00E8, 0x00EF, 0x00EE, 0x00EC, 0x00C4, 0x00C5,  // 88h
    0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9,  // 90h
    0x00FF, 0x00D6, 0x00DC, 0x00A2, 0x00A3, 0x00A5, 0x20A7, 0x0192,  // 98h
    0x00E1, 0x00ED, 0x00F3, 0x00FA, 0x00F1, 0x00D1, 0x00AA, 0x00BA,  // A0h
    0x00BF, 0x2310, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB,  // A8h
    0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x2561, 0x2562, 0x2556,  // B0h
    0x2555, 0x2563, 0x2551, 0x2557, 0x255D, 0x255C, 0x255B, 0x2510,  // B8h
    0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x255E, 0x255F,  // C0h
    0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x2567,  // C8h
    0x2568, 0x2564, 0x2565, 0x2559, 0x2558, 0x2552, 0x2553, 0x256B,  // D0h
    0x256A, 0x2518, 0x250C, 0x2588, 0x2584, 0x258C, 0x2590, 0x2580,  // D8h
    0x03B1, 0x00DF, 0x0393, 0x03C0, 0x03A3, 0x03C3, 0x00B5, 0x03C4,  // E0h
    0x03A6, 0x0398, 0x03A9, 0x03B4, 0x221E, 0x03C6, 0x03B5, 0x2229,  // E8h
    0x2261, 0x00B1, 0x2265, 0x2264, 0x2320, 0x2321, 0x00F7, 0x2248,  // F0h
    0x00B0, 0x2219, 0x00B7, 0x221A, 0x207F, 0x00B2, 0x25A0, 0x00A0,  // F8h
};

// The same characters by code point, so that a host name of many non-ASCII characters costs a
// binary search per character rather than a scan of the half.
constexpr auto kByCodePoint = [] {
  std::array<std::pair<char16_t, uint8_t>, 128> table{};
  for (size_t i = 0; i < kHighHalf.size(); ++i) {
    table[i] = {kHighHalf[i], static_cast<uint8_t>(0x80 + i)};
  }
  // Pairs order by their first member, the code point, which is the order the binary search in
  // UnicodeToCp437 depends on.
  std::sort(table.begin(), table.end());
  return table;
}();

bool IsContinuation(unsigned char c) {
  return (c & 0xC0) == 0x80;
}

}  // namespace

// Needs pos < text.size(). Every path moves pos forward by at least one, so a caller's loop ends
// on malformed text too.
char32_t NextUtf8(std::string_view text, size_t& pos) {
  const auto lead = static_cast<unsigned char>(text[pos]);
  if (lead < 0x80) {
    ++pos;
    return lead;
  }
  size_t length = 0;
  char32_t c = 0, minimum = 0;
  if ((lead & 0xE0) == 0xC0) {
    length = 2, c = lead & 0x1F, minimum = 0x80;
  } else if ((lead & 0xF0) == 0xE0) {
    // E2 94 80 starts with c = 2, becomes 94h after the second byte and 2500h after the third.
    length = 3, c = lead & 0x0F, minimum = 0x800;
  } else if ((lead & 0xF8) == 0xF0) {
    length = 4, c = lead & 0x07, minimum = 0x10000;
  }
  // The length is still 0 for a stray continuation byte or a lead of F8h and above; the other test
  // catches a sequence cut off by the end of the text.
  if (length == 0 || pos + length > text.size()) {
    ++pos;
    return kInvalidUtf8;
  }
  for (size_t i = 1; i < length; ++i) {
    const auto next = static_cast<unsigned char>(text[pos + i]);
    if (!IsContinuation(next)) {
      // Only the lead is skipped, so the byte that broke the sequence is decoded afresh: C3 41
      // gives one invalid mark and then "A".
      ++pos;
      return kInvalidUtf8;
    }
    c = (c << 6) | (next & 0x3F);
  }
  // The minimum rejects overlong forms: C0 80 would decode to 0, which is below 80h. Surrogates
  // and values past 10FFFFh are no characters either.
  if (c < minimum || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) {
    ++pos;
    return kInvalidUtf8;
  }
  pos += length;
  return c;
}

int UnicodeToCp437(char32_t c) {
  if (c < 0x80) return static_cast<int>(c);
  // Must come before the cast to 16 bits, which would turn 100E9h into 00E9h and match the wrong
  // letter.
  if (c > 0xFFFF) return -1;
  const auto key = static_cast<char16_t>(c);
  const auto found = std::lower_bound(kByCodePoint.begin(), kByCodePoint.end(), key,
                                      [](const auto& item, char16_t k) { return item.first < k; });
  // lower_bound stops at the first entry not below the key, which may be a different character or
  // the end.
  if (found == kByCodePoint.end() || found->first != key) return -1;
  return found->second;
}

std::string Utf8ToCp437(std::string_view text, char replacement) {
  std::string out;
  // Each step consumes at least one byte and adds exactly one, so the result cannot outgrow this
  // reservation.
  out.reserve(text.size());
  for (size_t pos = 0; pos < text.size();) {
    const char32_t c = NextUtf8(text, pos);
    const int byte = c == kInvalidUtf8 ? -1 : UnicodeToCp437(c);
    out += byte < 0 ? replacement : static_cast<char>(byte);
  }
  return out;
}

// Letters with no capital in the page, such as 85h (a grave), stay as they are, and so do the
// Greek ones.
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

}  // namespace tav
