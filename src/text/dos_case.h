#pragma once

namespace tav {

// DOS upper-cases a to z only; every other byte, code page 437 letters included, stays.
inline char DosUpper(char c) {
  return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}

}  // namespace tav
