#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <unordered_map>

#include "dos/drive.h"
#include "drives/iso/iso_volume.h"

namespace tav {

// A directory of a CD image as a DOS CD-ROM extension shows it: its entries in the order of the
// records, every one read-only, and where each subdirectory lies (by its 8.3 name).
struct IsoListing : DirectoryListing {
  std::unordered_map<std::string, IsoExtent> subdirectories;
};

// Decodes a directory's records, which lie in blocks of `blockBytes` (a record never crosses
// into the next block; a zero length byte ends a block's records). The root has no "." and "..".
// Names lose their ";1" version and a lone trailing "."; a name that is no 8.3 name gets an alias
// as a host name does. The records of a file of several extents are one entry, of their sizes'
// sum. A directory that does not begin with its own record, holds "." or ".." further on, has a
// record too short for its name or running past its block, or a file's extents cut short, is a
// general failure.
IsoListing DecodeIsoDirectory(std::span<const uint8_t> bytes, uint32_t blockBytes, bool isRoot);

}  // namespace tav
