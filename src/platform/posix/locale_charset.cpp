/*
 * Asks the C library for the locale's character set and converts text from it one character at a
 * time with mbrtowc, unless the bytes can pass unchanged.
 */
#include "platform/posix/locale_charset.h"

#include <langinfo.h>

#include <cstdlib>
#include <cwchar>

#include "text/utf16.h"

// mbrtowc's wide characters are Unicode code points: glibc and musl promise it.
#ifndef __STDC_ISO_10646__
#error "wchar_t must hold Unicode code points"
#endif

namespace tav {
namespace {

constexpr char32_t kUnreadable = 0xFFFD;

bool ReadsAsUtf8(std::string_view codeset) {
  return codeset == "UTF-8" || codeset == "ANSI_X3.4-1968" || codeset == "ASCII";
}

}  // namespace

std::string_view LocaleCodeset() {
  return nl_langinfo(CODESET);
}

std::string_view LocaleVariableInForce() {
  for (const char* name : {"LC_ALL", "LC_CTYPE", "LANG"}) {
    const char* value = std::getenv(name);
    if (value != nullptr && *value != '\0') return value;
  }
  return {};
}

std::string LocaleTextToUtf8(std::string_view text) {
  if (ReadsAsUtf8(LocaleCodeset())) return std::string(text);
  std::string out;
  std::mbstate_t state{};
  for (size_t pos = 0; pos < text.size();) {
    wchar_t wide = 0;
    const size_t used = std::mbrtowc(&wide, text.data() + pos, text.size() - pos, &state);
    // -1 is an invalid sequence, -2 one cut off by the end of the text. Either costs one byte and
    // a fresh state, as mbrtowc leaves the state unspecified after an error.
    if (used == static_cast<size_t>(-1) || used == static_cast<size_t>(-2)) {
      AppendUtf8(kUnreadable, out);
      state = std::mbstate_t{};
      ++pos;
      continue;
    }
    AppendUtf8(static_cast<char32_t>(wide), out);
    // mbrtowc returns 0 for a NUL, which must still be stepped over or the loop would not end.
    pos += used == 0 ? 1 : used;
  }
  return out;
}

}  // namespace tav
