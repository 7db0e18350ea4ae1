// The shared conformance table on a disk image drive: the conformance floppy inside a fixed VHD,
// so that every search passes through the recognition of the image and the VHD's disk.
#include <cstring>
#include <vector>

#include "drives/bytes/memory_bytes.h"
#include "drives/image/disk_image_drive.h"
#include "support/drive_conformance.h"
#include "support/fat_image_file.h"

namespace tav::test {
namespace {

void PutBe32(std::vector<uint8_t>& bytes, size_t at, uint32_t value) {
  for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<uint8_t>(value >> (24 - 8 * i));
}

// The image followed by the footer of a fixed VHD: its cookie, the disk's size, type 2 and the
// checksum (the one's complement of the sum of its other bytes).
std::vector<uint8_t> AsFixedVhd(std::vector<uint8_t> disk) {
  constexpr size_t kFooterBytes = 512;
  const uint64_t size = disk.size();
  std::vector<uint8_t> footer(kFooterBytes);
  std::memcpy(footer.data(), "conectix", 8);
  PutBe32(footer, 12, 0x00010000);
  PutBe32(footer, 16, 0xFFFFFFFF);
  PutBe32(footer, 20, 0xFFFFFFFF);
  for (const size_t at : {size_t{40}, size_t{48}}) {
    PutBe32(footer, at, static_cast<uint32_t>(size >> 32));
    PutBe32(footer, at + 4, static_cast<uint32_t>(size));
  }
  PutBe32(footer, 60, 2);
  uint32_t sum = 0;
  for (const uint8_t byte : footer) sum += byte;
  PutBe32(footer, 64, ~sum);
  disk.insert(disk.end(), footer.begin(), footer.end());
  return disk;
}

std::unique_ptr<Drive> VhdConformanceDrive() {
  return std::make_unique<DiskImageDrive>(
      [] { return MemoryBytes(AsFixedVhd(FatFixtureBytes("conformance"))); }, "conformance.vhd");
}

INSTANTIATE_TEST_SUITE_P(DiskImage, DriveConformance,
                         testing::Values(ConformanceDrive{"FixedVhd", VhdConformanceDrive, true}),
                         ConformanceName);

}  // namespace
}  // namespace tav::test
