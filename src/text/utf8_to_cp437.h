#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace tav {

// What NextUtf8 gives for a byte that does not begin a well-formed UTF-8 sequence.
inline constexpr char32_t kInvalidUtf8 = 0xFFFFFFFF;

// Decodes the character at text[pos] and moves pos behind it. A malformed, overlong or surrogate
// sequence gives kInvalidUtf8 and moves pos by one byte only, so decoding resumes at the next byte.
char32_t NextUtf8(std::string_view text, size_t& pos);

// The code-page-437 byte for a character, or -1 when the code page cannot hold it (kInvalidUtf8
// included). Below 80h only ASCII maps to itself; the screen glyphs of the control codes are not
// taken back.
int UnicodeToCp437(char32_t c);

// A UTF-8 text in code page 437; a malformed byte or a character the code page cannot hold
// becomes `replacement`. Each such character is added once to `unmapped` where one is given, in
// the order they come, a malformed byte as U+FFFD.
std::string Utf8ToCp437(std::string_view text, char replacement,
                        std::u32string* unmapped = nullptr);

// Upper case within code page 437: ASCII letters and the accented letters that have an
// upper-case form in the code page (e with acute, a/o/u with diaeresis, ...); others unchanged.
unsigned char Cp437Upper(unsigned char c);
// `text`, bytes of code page 437, with each byte in its upper case.
std::string Cp437UpperCased(std::string_view text);
// Whether a host's UTF-8 name and a code-page-437 name are the same but for the case of the code
// page's letters. A character of the host's name that the code page cannot hold matches nothing.
bool SameNameButForCase(std::string_view utf8, std::string_view cp437);
// A UTF-8 name as the characters of a volume label: code page 437 in upper case, with "_" for
// what cannot stand in a label (a character the code page cannot hold, a control byte).
std::string Cp437LabelText(std::string_view utf8);

}  // namespace tav
