#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "dos/drive.h"
#include "drives/zip/central_directory.h"

namespace tav {

// A subdirectory of an archive's directory: its place among the entries, the directory it is
// (its number in the tree) and its name in the archive (UTF-8).
struct ZipSubdirectory {
  size_t entry = 0;
  size_t directory = 0;
  std::string ownName;
};

// A directory of an archive as DOS sees it: "." and ".." (but in the root), then its entries in
// the archive's order, under 8.3 names given as a host directory's names are.
struct ZipListing : DirectoryListing {
  std::vector<ZipSubdirectory> subdirectories;
  std::unordered_map<std::string, size_t> bySubdirectoryName;  // by 8.3 name

  // The subdirectory a path component (code page 437, as typed) names, by 8.3 name or by its
  // name in the archive (FindNamedEntry); kNoEntry when it names none.
  size_t FindSubdirectory(std::string_view component) const;
};

// The archive's tree, the root first. Directories come from the directory entries and from the
// paths of the files; "/" separates the components. A path that climbs with "..", starts at the
// root or names a drive is listed by its last component in the root: nothing lies outside.
std::vector<ZipListing> BuildZipTree(const std::vector<ZipEntry>& entries);

// The attributes of an entry: the DOS attribute byte of an archive made on DOS, OS/2 or Windows;
// of one made elsewhere, what its Unix mode gives as on a host drive (read-only without the
// owner's write bit, archive for a file, hidden for a name that begins with a dot).
uint8_t ZipAttributes(const ZipEntry& entry, std::string_view lastComponent, bool directory);

}  // namespace tav
