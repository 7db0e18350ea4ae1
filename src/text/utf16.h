#pragma once

#include <string>
#include <string_view>

namespace tav {

// What a malformed sequence or an unpaired surrogate becomes on the way between the two forms.
inline constexpr char16_t kReplacementCharacter = 0xFFFD;

// `c`, a Unicode scalar value, written in UTF-8 after `out`.
void AppendUtf8(char32_t c, std::string& out);

// UTF-16, as the Windows API speaks it, in UTF-8; an unpaired surrogate becomes U+FFFD.
std::string Utf16ToUtf8(std::u16string_view text);

// UTF-8 in UTF-16; a malformed byte becomes U+FFFD.
std::u16string Utf8ToUtf16(std::string_view text);

// The same for the wide strings of the Windows API, whose wchar_t is a UTF-16 unit there (and
// these are for that platform alone).
template <typename Wide>
requires(sizeof(Wide) == sizeof(char16_t)) std::string
    WideToUtf8(std::basic_string_view<Wide> text) {
  return Utf16ToUtf8(std::u16string(text.begin(), text.end()));
}
template <typename Wide = wchar_t>
requires(sizeof(Wide) ==
         sizeof(char16_t)) std::basic_string<Wide> Utf8ToWide(std::string_view text) {
  const std::u16string units = Utf8ToUtf16(text);
  return std::basic_string<Wide>(units.begin(), units.end());
}

}  // namespace tav
