#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "dos/drive.h"
#include "drives/directory_path.h"
#include "drives/zip/central_directory.h"
#include "drives/zip/zip_tree.h"

namespace tav {

// A ZIP archive as a drive: its tree from the central directory, read once, each file's size
// uncompressed and the space it takes its compressed size. The drive is fixed and local; its
// total is the archive's size and nothing is free; the label is the first line of the archive's
// comment, cut to eleven characters.
class ZipDrive final : public Drive {
 public:
  ZipDrive(const ZipArchive& archive, uint64_t archiveBytes);

  PathStatus ReadDirectory(const DosPath& dir,
                           std::shared_ptr<const DirectoryListing>& listing) override;
  PathStatus FindDirectory(DosPath& dir) override;
  DiskFigures DiskSpace() override;
  std::optional<DirEntry> VolumeLabelEntry() override;
  DriveTraits Traits() override;

 private:
  std::optional<size_t> Resolve(const DosPath& dir, size_t& exact);

  std::vector<std::shared_ptr<const ZipListing>> listings_;  // by directory number, root first
  uint64_t archiveBytes_;
  std::string label_;
  DirectoryPath<size_t> path_;
};

// The first line of an archive's comment, as a label holds it: eleven characters at most.
std::string ZipLabelText(std::string_view comment);

}  // namespace tav
