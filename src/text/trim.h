#pragma once

#include <string>
#include <string_view>

namespace tav {

// The text without its leading and trailing spaces.
inline std::string TrimSpaces(std::string_view text) {
  const size_t first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  const size_t last = text.find_last_not_of(' ');
  return std::string(text.substr(first, last - first + 1));
}

// The text without its trailing spaces.
inline std::string TrimTrailingSpaces(std::string_view text) {
  const size_t last = text.find_last_not_of(' ');
  return std::string(text.substr(0, last == std::string_view::npos ? 0 : last + 1));
}

}  // namespace tav
