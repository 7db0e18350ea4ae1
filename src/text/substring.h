#pragma once

#include <cstddef>
#include <string_view>

namespace tav {

inline bool Contains(std::string_view text, std::string_view part) {
  return text.find(part) != std::string_view::npos;
}

// Position (from 1) of the last occurrence of c in text, 0 when absent.
inline size_t LastIndexOfChar(std::string_view text, char c) {
  const size_t last = text.rfind(c);
  return last == std::string_view::npos ? 0 : last + 1;
}

}  // namespace tav
