#include "drives/bytes/file_bytes.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <optional>
#include <utility>

#include "dos/failure.h"
#include "os/posix/unique_fd.h"

namespace tav {
namespace {

class FileBytes final : public ByteSource {
 public:
  FileBytes(UniqueFd fd, uint64_t size) : fd_(std::move(fd)), size_(size) {}

  uint64_t Size() const override { return size_; }

  void ReadAt(uint64_t offset, uint8_t* buffer, size_t length) override {
    if (!Holds(offset, length)) throw DosFailure(failure::kGeneralFailure);
    while (length > 0) {
      ssize_t got = ::pread(fd_.get(), buffer, length, static_cast<off_t>(offset));
      if (got < 0 && errno == EINTR) continue;
      // A file that shrank under us reads short: the sector is gone.
      if (got <= 0) throw DosFailure(failure::kGeneralFailure);
      buffer += got;
      offset += static_cast<uint64_t>(got);
      length -= static_cast<size_t>(got);
    }
  }

 private:
  UniqueFd fd_;
  uint64_t size_;
};

// A block device has no size in its status; its end is where a seek to the end lands.
std::optional<uint64_t> ImageSize(int fd) {
  struct stat info {};
  if (::fstat(fd, &info) != 0) return std::nullopt;
  if (S_ISREG(info.st_mode)) return static_cast<uint64_t>(info.st_size);
  if (!S_ISBLK(info.st_mode)) return std::nullopt;
  off_t end = ::lseek(fd, 0, SEEK_END);
  if (end < 0) return std::nullopt;
  return static_cast<uint64_t>(end);
}

}  // namespace

// Without O_NONBLOCK a pipe would wait here for a writer; it is refused once open.
std::unique_ptr<ByteSource> OpenFileBytes(const std::string& path) {
  UniqueFd fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
  if (!fd) {
    const int error = errno;
    int code = failure::kGeneralFailure;
    if (error == ENOENT || error == ENOTDIR) code = failure::kNotReady;
    if (error == EACCES || error == EPERM) code = failure::kAccessError;
    throw DosFailure(code, FailureDetail{path, std::strerror(error)});
  }
  std::optional<uint64_t> size = ImageSize(fd.get());
  if (!size) {
    throw DosFailure(failure::kGeneralFailure, FailureDetail{path, "not a disk image"});
  }
  return std::make_unique<FileBytes>(std::move(fd), *size);
}

}  // namespace tav
