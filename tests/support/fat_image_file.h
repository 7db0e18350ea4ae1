#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace tav::test {

// A committed disk image fixture (tests/fixtures/<name>.img.gz: FAT volumes, partitioned disks,
// a CD image, VHD files), decompressed into a private temporary file that a test may patch or cut
// before the drive reads it. Removed on destruction.
class FatImageFile {
 public:
  explicit FatImageFile(const std::string& fixtureName);
  ~FatImageFile();
  FatImageFile(const FatImageFile&) = delete;
  FatImageFile& operator=(const FatImageFile&) = delete;

  const std::string& path() const { return path_; }
  std::vector<uint8_t> Bytes() const;
  std::vector<uint8_t> Read(uint64_t offset, size_t length) const;

  void Patch(uint64_t offset, const std::vector<uint8_t>& bytes);
  void PatchLe16(uint64_t offset, uint16_t value);
  void PatchLe32(uint64_t offset, uint32_t value);
  void Truncate(uint64_t size);
  void Remove();

 private:
  std::string dir_;
  std::string path_;
};

// The bytes of a fixture image, decompressed.
std::vector<uint8_t> FatFixtureBytes(const std::string& fixtureName);
// The decompressed fixture image itself, for a test that only reads it: a large image is not
// copied.
std::string FixtureImagePath(const std::string& fixtureName);

}  // namespace tav::test
