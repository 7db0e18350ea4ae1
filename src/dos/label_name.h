#pragma once

#include <string>
#include <string_view>

#include "text/trim.h"

namespace tav {

// The name a volume label is delivered under: its eleven characters without trailing blanks,
// with a "." after the eighth when it is longer (as if base and extension of an 8.3 name).
inline std::string DeliveredLabelName(std::string_view label) {
  constexpr size_t kLabelLength = 11;
  constexpr size_t kLabelBase = 8;
  std::string name = TrimTrailingSpaces(label.substr(0, kLabelLength));
  if (name.size() > kLabelBase) name.insert(kLabelBase, 1, '.');
  return name;
}

}  // namespace tav
