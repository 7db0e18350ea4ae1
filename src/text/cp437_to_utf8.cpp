/*
 * Turns code page 437 bytes into UTF-8 through one table of 256 ready strings, which is looked up
 * byte by byte.
 */
#include "text/cp437_to_utf8.h"

#include <array>
#include <string>

#include "text/cp437_table.h"
#include "text/utf16.h"

namespace tav {
namespace {

const std::array<std::string, 256>& Utf8Table() {
  // Built on the first call and then kept, so the views that Cp437ToUtf8 hands out stay valid
  // after it returns.
  static const std::array<std::string, 256> table = [] {
    std::array<std::string, 256> built;
    for (size_t i = 0; i < built.size(); ++i) AppendUtf8(kCp437CodePoints[i], built[i]);
    return built;
  }();
  return table;
}

}  // namespace

std::string_view Cp437ToUtf8(uint8_t c) {
  return Utf8Table()[c];
}

std::string Cp437TextToUtf8(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (const char c : text) out += Cp437ToUtf8(static_cast<uint8_t>(c));
  return out;
}

std::string Cp437NameToUtf8(std::string_view name) {
  std::string out;
  out.reserve(name.size());
  for (const char c : name) {
    const auto byte = static_cast<uint8_t>(c);
    // ASCII bypasses the table, so 0Ah stays a line feed.
    if (byte < 0x80) {
      out += c;
    } else {
      out += Cp437ToUtf8(byte);
    }
  }
  return out;
}

}  // namespace tav
