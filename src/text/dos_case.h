#pragma once

namespace tav {

// a to z upper-cased alone, as drive letters and keys are; every other byte stays. Names and
// patterns upper-case code page 437's letters too (Cp437Upper).
inline char DosUpper(char c) {
  return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}

}  // namespace tav
