// The bytes layer's OpenFileBytes on Windows: an image file, or a device such as \\.\A:, read
// through a handle opened for reading only, shared with every other reader and writer.
#include <windows.h>
#include <winioctl.h>

#include <optional>
#include <utility>

#include "dos/failure.h"
#include "drives/bytes/file_bytes.h"
#include "os/win32/system_error_text.h"
#include "os/win32/unique_handle.h"
#include "text/utf16.h"

namespace tav {
namespace {

class HandleBytes final : public ByteSource {
 public:
  HandleBytes(UniqueHandle handle, uint64_t size) : handle_(std::move(handle)), size_(size) {}

  uint64_t Size() const override { return size_; }

  void ReadAt(uint64_t offset, uint8_t* buffer, size_t length) override {
    if (!Holds(offset, length)) throw DosFailure(failure::kGeneralFailure);
    while (length > 0) {
      OVERLAPPED at{};
      at.Offset = static_cast<DWORD>(offset);
      at.OffsetHigh = static_cast<DWORD>(offset >> 32);
      const DWORD want = length > kLargestRead ? kLargestRead : static_cast<DWORD>(length);
      DWORD got = 0;
      // A file that shrank under us reads short: the sector is gone.
      if (!ReadFile(handle_.get(), buffer, want, &got, &at) || got == 0) {
        throw DosFailure(failure::kGeneralFailure);
      }
      buffer += got;
      offset += got;
      length -= got;
    }
  }

 private:
  static constexpr DWORD kLargestRead = 1U << 30;
  UniqueHandle handle_;
  uint64_t size_;
};

// A disk device has no file size; its length comes from the device.
std::optional<uint64_t> ImageSize(HANDLE handle) {
  LARGE_INTEGER size{};
  if (GetFileType(handle) != FILE_TYPE_DISK) return std::nullopt;
  if (GetFileSizeEx(handle, &size)) return static_cast<uint64_t>(size.QuadPart);
  GET_LENGTH_INFORMATION device{};
  DWORD returned = 0;
  if (DeviceIoControl(handle, IOCTL_DISK_GET_LENGTH_INFO, nullptr, 0, &device, sizeof device,
                      &returned, nullptr)) {
    return static_cast<uint64_t>(device.Length.QuadPart);
  }
  return std::nullopt;
}

int FailureCodeOfOpen(DWORD error) {
  switch (error) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
    case ERROR_NOT_READY:
      return failure::kNotReady;
    case ERROR_ACCESS_DENIED:
    case ERROR_SHARING_VIOLATION:
      return failure::kAccessError;
    default:
      return failure::kGeneralFailure;
  }
}

}  // namespace

std::unique_ptr<ByteSource> OpenFileBytes(const std::string& path) {
  UniqueHandle handle(CreateFileW(Utf8ToWide(path).c_str(), GENERIC_READ,
                                  FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                                  FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!handle) {
    const DWORD error = GetLastError();
    throw DosFailure(FailureCodeOfOpen(error), FailureDetail{path, SystemErrorText(error)});
  }
  const std::optional<uint64_t> size = ImageSize(handle.get());
  if (!size) {
    throw DosFailure(failure::kGeneralFailure, FailureDetail{path, "not a disk image"});
  }
  return std::make_unique<HandleBytes>(std::move(handle), *size);
}

}  // namespace tav
