#pragma once

#include <cstddef>
#include <string_view>

#include "dos/name_lookup.h"

namespace tav {

// The names of a host listing as a path's components name its entries: by 8.3 name through the
// listing's FindShortName, by the host's own name as the drive's own class says.
template <typename Listing>
class ListingNames : public DirectoryNames {
 public:
  explicit ListingNames(const Listing& listing) : listing_(listing) {}

  size_t WithShortName(std::string_view component) const final {
    return listing_.FindShortName(component);
  }

 protected:
  const Listing& listing_;
};

}  // namespace tav
