// Feeds arbitrary bytes to the FAT image reader as a disk image: mounting, the figures, the label
// and every directory reachable within a bound must end in a listing or a critical error, never
// in a crash, a hang or a sanitizer report.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "dos/failure.h"
#include "drives/fat/byte_source.h"
#include "drives/fat/image_drive.h"
#include "support/memory_bytes.h"

namespace {

constexpr size_t kMaxDepth = 8;
constexpr int kMaxDirectories = 64;

// Media faults are the only failures an image in memory can give.
void CheckFailure(const tav::DosFailure& failure) {
  if (failure.code() != tav::failure::kGeneralFailure &&
      failure.code() != tav::failure::kUnknownMedia) {
    std::abort();
  }
}

void CheckName(const std::string& name) {
  if (name.size() > 12) std::abort();
}

void Walk(tav::Drive& drive, tav::DosPath& path, int& budget) {
  std::shared_ptr<const tav::DirectoryListing> listing;
  if (drive.ReadDirectory(path, listing) != tav::PathStatus::kOk) std::abort();
  for (const tav::DirEntry& entry : listing->entries) {
    CheckName(entry.name);
    bool subdirectory = (entry.attributes & 0x10) != 0 && entry.name != "." && entry.name != "..";
    if (!subdirectory || path.size() >= kMaxDepth || --budget <= 0) continue;
    path.push_back(entry.name);
    try {
      Walk(drive, path, budget);
    } catch (const tav::DosFailure& failure) {
      CheckFailure(failure);
    }
    path.pop_back();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  tav::FatImageDrive drive(
      [&] { return tav::MemoryBytes(std::vector<uint8_t>(data, data + size)); });
  try {
    tav::DiskFigures figures = drive.DiskSpace();
    if (figures.freeBytes > figures.totalBytes || figures.totalBytes <= 0) std::abort();
  } catch (const tav::DosFailure& failure) {
    CheckFailure(failure);
  }
  try {
    if (std::optional<tav::DirEntry> label = drive.VolumeLabelEntry()) CheckName(label->name);
    drive.Traits();
    tav::DosPath root;
    int budget = kMaxDirectories;
    Walk(drive, root, budget);
  } catch (const tav::DosFailure& failure) {
    CheckFailure(failure);
  }
  return 0;
}
