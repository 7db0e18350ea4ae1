#include "platform/win32/handle_sink.h"

#include "os/win32/system_error_text.h"

namespace tav {
namespace {

// WriteFile counts in a DWORD, narrower than a 64-bit size_t, so larger output goes in pieces.
constexpr size_t kLargestWrite = 1U << 30;

// The ways a pipe says its reader has gone: closed its end, or (a named pipe, and a POSIX pipe as
// Wine shows it) no longer connected.
bool IsReaderGone(DWORD error) {
  return error == ERROR_BROKEN_PIPE || error == ERROR_NO_DATA || error == ERROR_PIPE_NOT_CONNECTED;
}

}  // namespace

HandleSink::HandleSink(HANDLE handle, size_t capacity) : BufferedSink(capacity), handle_(handle) {}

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
    if (IsReaderGone(error)) throw OutputClosed{};
    throw OutputFailed(SystemErrorText(error));  // the reason alone; the caller names the output
  }
}

}  // namespace tav
