#include "support/fat_image_file.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>

namespace tav::test {

// Decompressed by gzip (always present on Debian), so the suite needs no compression library.
std::vector<uint8_t> FatFixtureBytes(const std::string& fixtureName) {
  std::string path = std::string(TAV_FIXTURES) + "/" + fixtureName + ".img.gz";
  if (!std::filesystem::is_regular_file(path)) throw std::runtime_error("no fixture " + path);
  std::string command = "gzip -dc '" + path + "'";
  FILE* in = ::popen(command.c_str(), "r");
  if (in == nullptr) throw std::runtime_error("cannot run " + command);
  std::vector<uint8_t> bytes;
  std::vector<uint8_t> chunk(1 << 16);
  size_t got = 0;
  while ((got = std::fread(chunk.data(), 1, chunk.size(), in)) > 0) {
    bytes.insert(bytes.end(), chunk.begin(), chunk.begin() + static_cast<ptrdiff_t>(got));
  }
  if (::pclose(in) != 0) throw std::runtime_error("cannot decompress fixture " + path);
  return bytes;
}

FatImageFile::FatImageFile(const std::string& fixtureName) {
  std::string pattern = (std::filesystem::temp_directory_path() / "tav-fat-XXXXXX").string();
  if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
  dir_ = pattern;
  path_ = dir_ + "/" + fixtureName + ".img";
  std::vector<uint8_t> bytes = FatFixtureBytes(fixtureName);
  std::ofstream out(path_, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
  if (!out) throw std::runtime_error("cannot write " + path_);
}

FatImageFile::~FatImageFile() {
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
  if (!in) throw std::runtime_error("cannot read " + path_);
  return bytes;
}

void FatImageFile::Patch(uint64_t offset, const std::vector<uint8_t>& bytes) {
  std::fstream file(path_, std::ios::binary | std::ios::in | std::ios::out);
  file.seekp(static_cast<std::streamoff>(offset));
  file.write(reinterpret_cast<const char*>(bytes.data()),
             static_cast<std::streamsize>(bytes.size()));
  if (!file) throw std::runtime_error("cannot patch " + path_);
}

void FatImageFile::PatchLe16(uint64_t offset, uint16_t value) {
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
  std::filesystem::remove(path_);
}

}  // namespace tav::test
