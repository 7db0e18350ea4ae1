#pragma once

#include <windows.h>

#include <string>
#include <string_view>

#include "text/utf16.h"

namespace tav {

// The system's words for a Windows error, in UTF-8 and on one line, without the closing period, as
// strerror gives them on POSIX. Shared by the platform and the drives of Windows.
inline std::string SystemErrorText(DWORD error) {
  wchar_t* text = nullptr;
  const DWORD length = FormatMessageW(
      FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
      nullptr, error, 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
  std::string words = length == 0 ? "Windows error " + std::to_string(error)
                                  : WideToUtf8(std::wstring_view(text, length));
  LocalFree(text);
  while (!words.empty() && (words.back() == '\n' || words.back() == '\r' || words.back() == ' ' ||
                            words.back() == '.')) {
    words.pop_back();
  }
  return words;
}

}  // namespace tav
