/*
 * Serves a ZIP archive as a read-only tree of directories. The constructor builds every listing at
 * once from the central directory's entries; after that a path is resolved to a directory number,
 * and that number indexes the listings. FindDirectory and ReadDirectory share this resolving and
 * the path state it keeps.
 */
#include "drives/zip/zip_drive.h"

#include "dos/label_name.h"
#include "dos/name_lookup.h"
#include "dos/types.h"

namespace tav {

std::string ZipLabelText(std::string_view comment) {
  constexpr size_t kLabelLength = 11;
  // Without a line break the search gives npos and the whole comment is taken; a comment that
  // starts with a break gives an empty label.
  const std::string_view line = comment.substr(0, comment.find_first_of("\r\n"));
  return std::string(line.substr(0, kLabelLength));
}

ZipDrive::ZipDrive(const ZipArchive& archive, uint64_t archiveBytes)
    : archiveBytes_(archiveBytes), label_(ZipLabelText(archive.comment)) {
  std::vector<ZipListing> tree = BuildZipTree(archive.entries);
  listings_.reserve(tree.size());
  // The order must stay as built: subdirectories refer to one another by their position here, with
  // the root at 0.
  for (ZipListing& listing : tree) {
    listings_.push_back(std::make_shared<const ZipListing>(std::move(listing)));
  }
}

std::optional<size_t> ZipDrive::Resolve(const DosPath& dir, size_t& exact) {
  if (path_.empty()) path_.EnterRoot(0, 0);
  return path_.Resolve(
      dir, exact,
      [this](size_t directory, std::string_view component) -> std::optional<PathStep<size_t>> {
        const ZipListing& listing = *listings_[directory];
        const size_t found = listing.FindSubdirectory(component);
        if (found == kNoEntry) return std::nullopt;
        const ZipSubdirectory& sub = listing.subdirectories[found];
        // The step carries the name the parent's listing shows, whichever form of it the component
        // matched.
        return PathStep<size_t>{listing.entries[sub.entry].name, sub.directory, sub.directory};
      });
}

PathStatus ZipDrive::FindDirectory(DosPath& dir) {
  size_t exact = 0;
  if (!Resolve(dir, exact)) return PathStatus::kNotFound;
  path_.NameIn(dir, exact);
  return PathStatus::kOk;
}

PathStatus ZipDrive::ReadDirectory(const DosPath& dir,
                                   std::shared_ptr<const DirectoryListing>& listing) {
  size_t exact = 0;
  const std::optional<size_t> directory = Resolve(dir, exact);
  if (!directory) return PathStatus::kNotFound;
  // The caller shares ownership of the listing, so it stays valid even after the drive is gone.
  listing = listings_[*directory];
  return PathStatus::kOk;
}

// An archive has no clusters: a cluster of one byte makes the space of what lies elsewhere its
// size.
DiskFigures ZipDrive::DiskSpace() {
  DiskFigures figures;
  figures.sectorsPerCluster = 1;
  figures.bytesPerSector = 1;
  figures.totalBytes = static_cast<int64_t>(archiveBytes_);
  figures.freeBytes = 0;
  return figures;
}

std::optional<DirEntry> ZipDrive::VolumeLabelEntry() {
  DirEntry label;
  label.name = DeliveredLabelName(label_);
  // An empty name means no label entry at all, not an entry with a blank name.
  if (label.name.empty()) return std::nullopt;
  label.attributes = attr::kVolume;
  return label;
}

DriveTraits ZipDrive::Traits() {
  return DriveTraits{};
}

}  // namespace tav
