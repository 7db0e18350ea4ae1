#pragma once

#include <cstddef>
#include <string_view>

#include "dos/name_lookup.h"

namespace tav {

// Where `name` stands in an order of `count` names sorted bytewise, `nameAt(k)` the k-th of them:
// its place k, or kNoEntry when it is not among them. The 8.3 names of a host or a Windows
// listing are found so, whatever keeps them in order.
template <typename NameAt>
size_t FindInNameOrder(size_t count, std::string_view name, NameAt nameAt) {
  size_t low = 0;
  size_t high = count;
  while (low < high) {
    const size_t middle = low + (high - low) / 2;
    if (std::string_view(nameAt(middle)) < name) {
      low = middle + 1;
    } else {
      high = middle;
    }
  }
  return low < count && std::string_view(nameAt(low)) == name ? low : kNoEntry;
}

}  // namespace tav
