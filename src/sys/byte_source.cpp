/*
 * Gives positioned reads over a fixed number of bytes, held either in an open regular file or in a
 * vector. Both sources check a request with Holds first, and a read either fills the whole buffer
 * or throws DosFailure.
 */
#include "sys/byte_source.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "sys/dos_failure.h"

namespace tav {
namespace {

class FileBytes final : public ByteSource {
 public:
  FileBytes(int fd, uint64_t size) : fd_(fd), size_(size) {}
  ~FileBytes() override { ::close(fd_); }
  // A copy would close the same descriptor a second time.
  FileBytes(const FileBytes&) = delete;
  FileBytes& operator=(const FileBytes&) = delete;

  uint64_t Size() const override { return size_; }

  void ReadAt(uint64_t offset, uint8_t* buffer, size_t length) override {
    if (!Holds(offset, length)) throw DosFailure(failure::kGeneralFailure);
    while (length > 0) {
      // pread may return fewer bytes than asked for, so the loop moves buffer, offset and length
      // on by what arrived until nothing is left.
      ssize_t got = ::pread(fd_, buffer, length, static_cast<off_t>(offset));
      if (got < 0 && errno == EINTR) continue;
      // A file that shrank under us reads short: the sector is gone.
      if (got <= 0) throw DosFailure(failure::kGeneralFailure);
      buffer += got;
      offset += static_cast<uint64_t>(got);
      length -= static_cast<size_t>(got);
    }
  }

 private:
  int fd_;
  uint64_t size_;
};

class MemoryBytesSource final : public ByteSource {
 public:
  explicit MemoryBytesSource(std::vector<uint8_t> bytes) : bytes_(std::move(bytes)) {}

  uint64_t Size() const override { return bytes_.size(); }

  void ReadAt(uint64_t offset, uint8_t* buffer, size_t length) override {
    if (!Holds(offset, length)) throw DosFailure(failure::kGeneralFailure);
    // An empty vector may have a null data pointer, which memcpy must not be given even for zero
    // bytes.
    if (length > 0) std::memcpy(buffer, bytes_.data() + offset, length);
  }

 private:
  std::vector<uint8_t> bytes_;
};

}  // namespace

std::unique_ptr<ByteSource> OpenFileBytes(const std::string& path) {
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    // A missing file or path answers like a drive without a disk; other errors, such as a refused
    // permission, are general failures.
    bool gone = errno == ENOENT || errno == ENOTDIR;
    throw DosFailure(gone ? failure::kNotReady : failure::kGeneralFailure);
  }
  struct stat info {};
  // Only for a regular file is st_size sure to be the length that reads are checked against.
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    ::close(fd);
    throw DosFailure(failure::kGeneralFailure);
  }
  return std::make_unique<FileBytes>(fd, static_cast<uint64_t>(info.st_size));
}

std::unique_ptr<ByteSource> MemoryBytes(std::vector<uint8_t> bytes) {
  return std::make_unique<MemoryBytesSource>(std::move(bytes));
}

}  // namespace tav
