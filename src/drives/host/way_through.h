#pragma once

#include <string_view>

#include "drives/host/listing.h"

namespace tav {

// What a listing read as a way through one subdirectory alone is partial for: nothing asks for
// it but the naming of that way (see ReadWayThrough).
inline constexpr uint32_t kOneWayThrough = UINT32_MAX - 1;

// The directory open for reading at `dirFd`, read as the way through to its subdirectory
// `hostName` alone: a listing of that one entry under its 8.3 name, when the names tell it
// without aliasing the rest (it is itself a valid 8.3 name that no other name takes once
// upper-cased, and the host's type says it is a directory). False otherwise, or on any failure:
// the directory is then to be read whole from its start, which tells the failure.
bool ReadWayThrough(int dirFd, std::string_view hostName, HostListing& out);

}  // namespace tav
