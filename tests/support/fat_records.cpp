/*
 * Finds directory entries in a FAT image by path and rewrites one so that it leads to another
 * directory. The layout is read from the image file, names are turned into their stored form, and
 * the search goes down from the root one component at a time. The lookups of both target and entry
 * are finished before the first byte is patched, so a missing name throws with the image
 * unchanged.
 */
#include "support/fat_records.h"

#include <stdexcept>
#include <vector>

#include "dos/types.h"
#include "drives/bytes/file_bytes.h"
#include "drives/fat/layout.h"
#include "drives/little_endian.h"

namespace tav::test {
namespace {

constexpr size_t kEntryBytes = 32;
constexpr size_t kStoredNameBytes = 11;
constexpr uint64_t kAttributesAt = 0x0B;
constexpr uint64_t kClusterHighAt = 0x14;
constexpr uint64_t kClusterLowAt = 0x1A;

FatLayout LayoutOf(const FatImageFile& image) {
  return ReadFatLayout(*OpenFileBytes(image.path()));
}

// "EDIT.COM" as a directory entry stores it: "EDIT    COM".
std::string StoredName(const std::string& name) {
  // Split at the first dot, then padded or cut to 8 and 3 characters. "." and ".." do not come out
  // as their entries store them, so paths must not contain them, and case must match too.
  const size_t dot = name.find('.');
  std::string stored = name.substr(0, dot);
  stored.resize(8, ' ');
  stored += dot == std::string::npos ? "" : name.substr(dot + 1);
  stored.resize(kStoredNameBytes, ' ');
  return stored;
}

uint32_t FirstCluster(const std::vector<uint8_t>& entry, const FatLayout& layout) {
  // The high half counts on FAT32 only; there, high 1 and low 2 give cluster 0x10002.
  const uint32_t high = layout.type == FatType::kFat32 ? Le16(&entry[kClusterHighAt]) : 0;
  return (high << 16) | Le16(&entry[kClusterLowAt]);
}

// Where the entry `name` lies in the directory `dir`.
uint64_t EntryOffset(const FatImageFile& image, const FatLayout& layout, const DosPath& dir,
                     const std::string& name) {
  // FAT32 keeps its root in a cluster like other directories, while the other types have a fixed
  // root area with its own size.
  uint64_t at =
      layout.type == FatType::kFat32 ? layout.ClusterOffset(layout.rootCluster) : layout.rootOffset;
  size_t bytes = layout.type == FatType::kFat32 ? layout.ClusterBytes() : layout.rootBytes;
  DosPath path = dir;
  path.push_back(name);
  for (size_t depth = 0; depth < path.size(); ++depth) {
    const std::string stored = StoredName(path[depth]);
    // Zero can stand for "not found" because the start of the image is never a directory entry.
    uint64_t found = 0;
    for (uint64_t slot = at; slot < at + bytes && found == 0; slot += kEntryBytes) {
      const std::vector<uint8_t> entry = image.Read(slot, kEntryBytes);
      if (std::string(entry.begin(), entry.begin() + kStoredNameBytes) == stored) found = slot;
    }
    if (found == 0) throw std::runtime_error("no entry " + path[depth] + " in the fixture");
    if (depth + 1 == path.size()) return found;
    // Goes down into the first cluster only; the chain is not followed, so an entry in a later
    // cluster counts as missing.
    at = layout.ClusterOffset(FirstCluster(image.Read(found, kEntryBytes), layout));
    bytes = layout.ClusterBytes();
  }
  return 0;
}

uint32_t DirectoryCluster(const FatImageFile& image, const FatLayout& layout, const DosPath& dir) {
  // The root has no entry of its own to read a cluster from, so it is answered here; `dir.back()`
  // below needs a non-empty path.
  if (dir.empty()) return layout.type == FatType::kFat32 ? layout.rootCluster : 0;
  const DosPath parent(dir.begin(), dir.end() - 1);
  return FirstCluster(image.Read(EntryOffset(image, layout, parent, dir.back()), kEntryBytes),
                      layout);
}

}  // namespace

void RelinkFatDirectory(FatImageFile& image, const DosPath& dir, const std::string& name,
                        const DosPath& target) {
  const FatLayout layout = LayoutOf(image);
  const uint32_t cluster = DirectoryCluster(image, layout, target);
  const uint64_t entry = EntryOffset(image, layout, dir, name);
  // The whole attribute byte is replaced, so flags such as hidden or read-only are lost.
  image.Patch(entry + kAttributesAt, {attr::kDirectory});
  image.PatchLe16(entry + kClusterLowAt, static_cast<uint16_t>(cluster));
  if (layout.type == FatType::kFat32) {
    image.PatchLe16(entry + kClusterHighAt, static_cast<uint16_t>(cluster >> 16));
  }
}

}  // namespace tav::test
