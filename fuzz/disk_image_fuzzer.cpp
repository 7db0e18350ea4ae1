// Feeds arbitrary bytes to the disk image reader as an image file: recognising its kind (a
// virtual machine's disk, VHD, ZIP archive and its sole image, CD image, bare FAT volume, MBR or
// GPT disk), mounting, the figures, the label and every directory reachable within a bound must
// end in a listing or a critical error, never in a crash, a hang or a sanitizer report. Each input
// is mounted twice: for its own volume (or first FAT partition), and for the partition that its
// byte at kPartitionByte names.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <vector>

#include "dos/failure.h"
#include "drives/bytes/byte_source.h"
#include "drives/bytes/memory_bytes.h"
#include "drives/image/disk_image_drive.h"

namespace {

// Deeper than the seeds' chain of 40 directories, so that a walk reaches its bottom.
constexpr size_t kMaxDepth = 48;
constexpr int kMaxDirectories = 64;
// A byte of an MBR's disk signature, which no reader looks at; 1 to 8 name partitions 1 to 8.
constexpr size_t kPartitionByte = 0x1B8;
constexpr uint32_t kPartitionsTried = 8;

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

void Exercise(const uint8_t* data, size_t size, std::optional<uint32_t> partition) {
  tav::DiskImageDrive drive(
      [&] { return tav::MemoryBytes(std::vector<uint8_t>(data, data + size)); }, "fuzz", partition);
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
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Exercise(data, size, std::nullopt);
  if (size > kPartitionByte) {
    Exercise(data, size, 1 + data[kPartitionByte] % kPartitionsTried);
  }
  return 0;
}
