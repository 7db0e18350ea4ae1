#include "platform/win32/handle_sink.h"

#include <cstring>
#include <utility>

#include "win32/system_error_text.h"

namespace tav {
namespace {

constexpr size_t kLargestWrite = 1U << 30;

}  // namespace

HandleSink::HandleSink(HANDLE handle, size_t capacity)
    : handle_(handle), capacity_(capacity), buffer_(std::make_unique<char[]>(capacity)) {}

void HandleSink::Write(std::string_view bytes) {
  if (bytes.empty()) return;
  if (bytes.size() > capacity_ - used_) {
    Flush();
    if (bytes.size() >= capacity_) {
      WriteAll(bytes);
      return;
    }
  }
  std::memcpy(buffer_.get() + used_, bytes.data(), bytes.size());
  used_ += bytes.size();
}

void HandleSink::Flush() {
  // The buffer is emptied even when the write fails, so that a failure is reported once.
  const size_t pending = std::exchange(used_, 0);
  if (pending != 0) WriteAll(std::string_view(buffer_.get(), pending));
}

void HandleSink::WriteAll(std::string_view bytes) {
  while (!bytes.empty()) {
    const DWORD want =
        static_cast<DWORD>(bytes.size() < kLargestWrite ? bytes.size() : kLargestWrite);
    DWORD written = 0;
    if (WriteFile(handle_, bytes.data(), want, &written, nullptr)) {
      bytes.remove_prefix(written);
      continue;
    }
    const DWORD error = GetLastError();
    if (error == ERROR_BROKEN_PIPE || error == ERROR_NO_DATA) throw OutputClosed{};
    throw OutputFailed(SystemErrorText(error));  // the reason alone; the caller names the output
  }
}

}  // namespace tav
