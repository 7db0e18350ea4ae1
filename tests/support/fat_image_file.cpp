/*
 * Gives each test its own writable copy of a disk image and removes it afterwards. The constructor
 * makes a private directory and writes the fixture's bytes there; reads and patches then work on
 * that file by byte offset. No stream stays open between calls, so each call sees the file as the
 * last one left it, and the drive under test can open it by path.
 */
#include "support/fat_image_file.h"

#include <filesystem>
#include <fstream>
#include <random>
#include <stdexcept>

namespace tav::test {
namespace {

// A directory of its own under the temporary directory, which no other test process has.
std::string MakePrivateDirectory() {
  std::random_device seed;
  std::mt19937_64 random(seed());
  for (int attempt = 0; attempt < 100; ++attempt) {
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("tav-fat-" + std::to_string(random()));
    // `create_directory` returns false when the directory already exists, so a name taken by
    // another process leads to a new try; other errors throw at once.
    if (std::filesystem::create_directory(dir)) return dir.string();
  }
  throw std::runtime_error("cannot make a temporary directory");
}

}  // namespace

// The build decompressed the fixtures (TAV_FIXTURE_IMAGES), so the suite needs no compression
// library and runs the same on every platform.
std::string FixtureImagePath(const std::string& fixtureName) {
  return std::string(TAV_FIXTURE_IMAGES) + "/" + fixtureName + ".img";
}

std::vector<uint8_t> FatFixtureBytes(const std::string& fixtureName) {
  const std::string path = FixtureImagePath(fixtureName);
  // Opened at the end so that `tellg` gives the size. The check comes before that, because a
  // failed stream reports -1, which would turn into a huge vector size.
  std::ifstream in(path, std::ios::binary | std::ios::ate);
  if (!in) throw std::runtime_error("no fixture " + path);
  // Read at once: byte by byte, a disk of megabytes took most of a second in the sanitized build.
  std::vector<uint8_t> bytes(static_cast<size_t>(in.tellg()));
  in.seekg(0);
  in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  if (!in) throw std::runtime_error("cannot read " + path);
  return bytes;
}

FatImageFile::FatImageFile(const std::string& fixtureName) {
  dir_ = MakePrivateDirectory();
  path_ = (std::filesystem::path(dir_) / (fixtureName + ".img")).string();
  std::vector<uint8_t> bytes = FatFixtureBytes(fixtureName);
  std::ofstream out(path_, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
  if (!out) throw std::runtime_error("cannot write " + path_);
}

FatImageFile::~FatImageFile() {
  // The overload with an error code keeps a failed removal from throwing out of the destructor,
  // which would terminate the process.
  std::error_code ignored;
  std::filesystem::remove_all(dir_, ignored);
}

std::vector<uint8_t> FatImageFile::Bytes() const {
  return Read(0, std::filesystem::file_size(path_));
}

std::vector<uint8_t> FatImageFile::Read(uint64_t offset, size_t length) const {
  std::ifstream in(path_, std::ios::binary);
  in.seekg(static_cast<std::streamoff>(offset));
  std::vector<uint8_t> bytes(length);
  in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(length));
  // A read that runs past the end sets the fail state, so after `Truncate` the caller gets an
  // exception and not a partly filled vector.
  if (!in) throw std::runtime_error("cannot read " + path_);
  return bytes;
}

void FatImageFile::Patch(uint64_t offset, const std::vector<uint8_t>& bytes) {
  // Opening for both input and output keeps the existing bytes; output alone would empty the file
  // first. It also needs the file to exist, so a patch after `Remove` throws.
  std::fstream file(path_, std::ios::binary | std::ios::in | std::ios::out);
  file.seekp(static_cast<std::streamoff>(offset));
  file.write(reinterpret_cast<const char*>(bytes.data()),
             static_cast<std::streamsize>(bytes.size()));
  if (!file) throw std::runtime_error("cannot patch " + path_);
}

void FatImageFile::PatchLe16(uint64_t offset, uint16_t value) {
  // Low byte first: 0x1234 is written as 34 12.
  Patch(offset, {static_cast<uint8_t>(value), static_cast<uint8_t>(value >> 8)});
}

void FatImageFile::PatchLe32(uint64_t offset, uint32_t value) {
  Patch(offset, {static_cast<uint8_t>(value), static_cast<uint8_t>(value >> 8),
                 static_cast<uint8_t>(value >> 16), static_cast<uint8_t>(value >> 24)});
}

void FatImageFile::Truncate(uint64_t size) {
  std::filesystem::resize_file(path_, size);
}

void FatImageFile::Remove() {
  // Only the image goes; its directory stays until the destructor.
  std::filesystem::remove(path_);
}

}  // namespace tav::test
