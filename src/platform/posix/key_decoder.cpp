#include "platform/posix/key_decoder.h"

#include "dos/types.h"
#include "text/dos_case.h"
#include "text/utf8_to_cp437.h"

namespace tav {
namespace {

constexpr int kExtended = 256;
constexpr int kUnknownKey = kExtended;
constexpr DecodedKey kNeedMore{0, 0};

// Scan codes of the keys that terminals send as escape sequences.
constexpr int kF1 = 0x3B, kF11 = 0x85, kF12 = 0x86;
constexpr int kHome = 0x47, kUp = 0x48, kPageUp = 0x49, kLeft = 0x4B, kCentre = 0x4C;
constexpr int kRight = 0x4D, kEnd = 0x4F, kDown = 0x50, kPageDown = 0x51;
constexpr int kInsert = 0x52, kDelete = 0x53, kBackTab = 0x0F;

int Extended(int scan) {
  return kExtended + scan;
}

// The final letter of a CSI or SS3 sequence: cursor keys, and F1 to F4 in their short form.
int KeyOfFinal(char final) {
  switch (final) {
    case 'A':
      return Extended(kUp);
    case 'B':
      return Extended(kDown);
    case 'C':
      return Extended(kRight);
    case 'D':
      return Extended(kLeft);
    case 'E':
      return Extended(kCentre);
    case 'H':
      return Extended(kHome);
    case 'F':
      return Extended(kEnd);
    case 'Z':
      return Extended(kBackTab);
    case 'P':
      return Extended(kF1);
    case 'Q':
      return Extended(kF1 + 1);
    case 'R':
      return Extended(kF1 + 2);
    case 'S':
      return Extended(kF1 + 3);
    default:
      return kUnknownKey;
  }
}

// "ESC [ n ~": editing keys and the function keys by number (modifier parameters ignored).
int KeyOfNumber(int n) {
  if (n >= 11 && n <= 15) return Extended(kF1 + n - 11);
  if (n >= 17 && n <= 21) return Extended(kF1 + 5 + n - 17);
  switch (n) {
    case 1:
    case 7:
      return Extended(kHome);
    case 2:
      return Extended(kInsert);
    case 3:
      return Extended(kDelete);
    case 4:
    case 8:
      return Extended(kEnd);
    case 5:
      return Extended(kPageUp);
    case 6:
      return Extended(kPageDown);
    case 23:
      return Extended(kF11);
    case 24:
      return Extended(kF12);
    default:
      return kUnknownKey;
  }
}

// Esc then a character is how terminals send Alt with a key: the PC gives letters and digits
// as extended keys.
int AltKey(char c) {
  static constexpr std::string_view kRows[] = {"QWERTYUIOP", "ASDFGHJKL", "ZXCVBNM"};
  static constexpr int kRowScan[] = {0x10, 0x1E, 0x2C};
  const char upper = DosUpper(c);
  for (int row = 0; row < 3; ++row) {
    const size_t at = kRows[row].find(upper);
    if (at != std::string_view::npos) return Extended(kRowScan[row] + static_cast<int>(at));
  }
  if (c >= '1' && c <= '9') return Extended(0x78 + c - '1');
  if (c == '0') return Extended(0x81);
  return kUnknownKey;
}

DecodedKey DecodeCsi(std::string_view p, bool final) {
  if (p.size() > 2 && p[2] == '[') {  // the Linux console's F1 to F5: ESC [ [ A to E
    if (p.size() == 3) return final ? DecodedKey{kUnknownKey, 3} : kNeedMore;
    const char letter = p[3];
    return {letter >= 'A' && letter <= 'E' ? Extended(kF1 + letter - 'A') : kUnknownKey, 4};
  }
  int number = 0;
  bool firstParameter = true;
  for (size_t i = 2; i < p.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(p[i]);
    if (c >= '0' && c <= '9') {
      if (firstParameter && number < 1000) number = number * 10 + (c - '0');
    } else if (c == ';') {
      firstParameter = false;
    } else if (c >= 0x40 && c <= 0x7E) {
      return {c == '~' ? KeyOfNumber(number) : KeyOfFinal(static_cast<char>(c)), i + 1};
    } else if (c < 0x20 || c > 0x3F) {
      return {kUnknownKey, i};  // broken off: the byte begins the next key
    }
  }
  return final ? DecodedKey{kUnknownKey, p.size()} : kNeedMore;
}

DecodedKey DecodeSs3(std::string_view p, bool final) {
  for (size_t i = 2; i < p.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(p[i]);
    if (c >= 0x40 && c <= 0x7E) return {KeyOfFinal(static_cast<char>(c)), i + 1};
    if (c < 0x20 || c > 0x3F) return {kUnknownKey, i};
  }
  return final ? DecodedKey{kUnknownKey, p.size()} : kNeedMore;
}

DecodedKey DecodeEscape(std::string_view p, bool final) {
  if (p.size() == 1) return final ? DecodedKey{key::kEsc, 1} : kNeedMore;
  const char next = p[1];
  if (next == '[') return DecodeCsi(p, final);
  if (next == 'O') return DecodeSs3(p, final);
  if (next == '\x1b' || static_cast<unsigned char>(next) >= 0x80) return {key::kEsc, 1};
  return {AltKey(next), 2};
}

size_t Utf8Length(unsigned char lead) {
  if (lead >= 0xC2 && lead <= 0xDF) return 2;
  if (lead >= 0xE0 && lead <= 0xEF) return 3;
  if (lead >= 0xF0 && lead <= 0xF4) return 4;
  return 1;
}

// A typed character beyond ASCII: its code-page-437 code, "?" when the code page lacks it.
DecodedKey DecodeUtf8(std::string_view p, bool final) {
  const size_t need = Utf8Length(static_cast<unsigned char>(p[0]));
  if (p.size() < need && !final) {
    bool continuing = true;
    for (size_t i = 1; i < p.size(); ++i)
      continuing &= (static_cast<unsigned char>(p[i]) & 0xC0) == 0x80;
    if (continuing) return kNeedMore;
  }
  size_t pos = 0;
  const int code = UnicodeToCp437(NextUtf8(p, pos));
  return {code > 0 ? code : '?', pos};
}

}  // namespace

DecodedKey DecodeKey(std::string_view pending, bool final) {
  const unsigned char first = static_cast<unsigned char>(pending[0]);
  if (first == key::kEsc) return DecodeEscape(pending, final);
  if (first >= 0x80) return DecodeUtf8(pending, final);
  if (first == '\n') return {key::kEnter, 1};  // as the terminal's input mapping leaves it
  if (first == 0x7F) return {key::kBackspace, 1};
  if (first == 0) return {Extended(0x03), 1};  // Ctrl-@, which the PC gives as an extended key
  return {first, 1};
}

}  // namespace tav
