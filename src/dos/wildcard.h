#pragma once

#include <array>
#include <string_view>

namespace tav {

// A search pattern's wildcard name, compiled once into the 11-character base-and-extension form
// that DOS compares directory names in. "?" matches any one character or the padding behind a
// shorter name; "*" stands for "?" up to the end of its base name or extension. A name without a
// dot has an empty extension. Letters compare in code page 437's upper case: "ü*" finds "ÜBER".
class DosWildcard {
 public:
  explicit DosWildcard(std::string_view pattern);

  bool Matches(std::string_view name) const;
  // Whether it matches every 8.3 name.
  bool MatchesAny() const { return matchesAny_; }

 private:
  std::array<char, 11> form_;
  bool matchesAny_ = false;  // "?" in every position
};

}  // namespace tav
