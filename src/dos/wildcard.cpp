#include "dos/wildcard.h"

#include <algorithm>

#include "text/utf8_to_cp437.h"

namespace tav {
namespace {

using Form = std::array<char, 11>;

char UpperOf(char c) {
  return static_cast<char>(Cp437Upper(static_cast<unsigned char>(c)));
}

// Fills form[first, first + width) from text; "*" fills the rest of the field with "?".
void FillField(std::string_view text, Form& form, size_t first, size_t width) {
  for (size_t i = 0; i < width && i < text.size(); ++i) {
    if (text[i] == '*') {
      for (size_t j = i; j < width; ++j) form[first + j] = '?';
      return;
    }
    form[first + i] = UpperOf(text[i]);
  }
}

// "." and ".." keep their dots in the base name: they are the directory's own entries.
void ToForm(std::string_view text, Form& form) {
  form.fill(' ');
  if (text == "." || text == "..") {
    FillField(text, form, 0, 8);
    return;
  }
  const size_t dot = text.find('.');
  FillField(text.substr(0, dot), form, 0, 8);
  if (dot != std::string_view::npos) {
    std::string_view extension = text.substr(dot + 1);
    FillField(extension.substr(0, extension.find('.')), form, 8, 3);
  }
}

}  // namespace

DosWildcard::DosWildcard(std::string_view pattern) {
  ToForm(pattern, form_);
  matchesAny_ = std::all_of(form_.begin(), form_.end(), [](char c) { return c == '?'; });
}

// A name that is no 8.3 name (a base over 8 or an extension over 3 characters) never matches:
// comparing a cut form would deliver names the pattern does not describe. One pass finds the dot
// and rejects a second one, as this runs for every entry of every search.
bool DosWildcard::Matches(std::string_view name) const {
  if (name.empty() || name.size() > 12) return false;
  size_t dot = std::string_view::npos;
  if (name != "." && name != "..") {
    for (size_t i = 0; i < name.size(); ++i) {
      if (name[i] != '.') continue;
      if (dot != std::string_view::npos) return false;
      dot = i;
    }
  }
  const size_t baseLength = dot == std::string_view::npos ? name.size() : dot;
  const size_t extLength = dot == std::string_view::npos ? 0 : name.size() - dot - 1;
  if (baseLength > 8 || extLength > 3 || baseLength == 0) return false;
  if (matchesAny_) return true;  // "*.*", the search of every walk step
  for (size_t i = 0; i < 8; ++i) {
    const char c = i < baseLength ? UpperOf(name[i]) : ' ';
    if (form_[i] != '?' && form_[i] != c) return false;
  }
  for (size_t i = 0; i < 3; ++i) {
    const char c = i < extLength ? UpperOf(name[dot + 1 + i]) : ' ';
    if (form_[8 + i] != '?' && form_[8 + i] != c) return false;
  }
  return true;
}

}  // namespace tav
