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

// A subdirectory entry of a FAT directory: its place among the entries, where its data starts,
// and its VFAT long name in code page 437 ("" when it has none).
struct FatSubdirectory {
  size_t entry = 0;
  uint32_t firstCluster = 0;
  std::string longName;
};

// A directory of a FAT volume as DOS sees it: its entries in on-disk order, its subdirectories,
// and (in the root) the volume label entry.
struct FatListing : DirectoryListing {
  std::vector<FatSubdirectory> subdirectories;                 // in on-disk order
  std::unordered_map<std::string, size_t> bySubdirectoryName;  // by 8.3 name, the first of each
  std::optional<DirEntry> label;

  // The subdirectory a path component names, by 8.3 name or by long name (FindNamedEntry);
  // kNoEntry when it names none.
  size_t FindSubdirectory(std::string_view component) const;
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
