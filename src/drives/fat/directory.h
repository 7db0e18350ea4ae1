#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "dos/drive.h"
#include "drives/fat/long_name.h"

namespace tav {

// A directory of a FAT volume as DOS sees it: its entries in on-disk order, where each starts,
// their VFAT long names, and (in the root) the volume label entry.
struct FatListing : DirectoryListing {
  std::vector<uint32_t> firstClusters;                  // of entries[i]
  std::vector<std::string> longNames;                   // of entries[i], code page 437; "": none
  std::unordered_map<std::string, size_t> byShortName;  // each 8.3 name's entry
  std::optional<DirEntry> label;

  // The entry a path component names, by 8.3 name or by long name (FindNamedEntry); kNoEntry
  // when it names none.
  size_t FindNamed(std::string_view component) const;
};

// Builds a FatListing from the raw bytes of a directory, fed in pieces of whole 32-byte entries.
class FatDirectoryDecoder {
 public:
  // FAT32 keeps the high half of the first cluster in each entry; FAT12 and FAT16 do not.
  FatDirectoryDecoder(bool isRoot, bool fat32) : isRoot_(isRoot), fat32_(fat32) {}

  // Gives false once the end mark (an entry whose first byte is 00h) has been met.
  bool Feed(std::span<const uint8_t> bytes);
  FatListing& listing() { return listing_; }

 private:
  void Take(const uint8_t* entry);

  bool isRoot_;
  bool fat32_;
  FatListing listing_;
  LongNameAssembler longName_;
};

// The name of a directory entry in its delivered form: "NAME.EXT", "NAME", "." or "..".
std::string FatEntryName(const uint8_t* entry);
// The name of a volume label entry: its eleven characters without trailing blanks, with a "."
// after the eighth when it is longer.
std::string FatLabelName(const uint8_t* entry);

}  // namespace tav
