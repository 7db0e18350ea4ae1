#pragma once

#include <windows.h>

#include <string>

#include "text/utf16.h"

namespace tav::test {

// Starts TAV_BINARY with `arguments` and the standard handles given, which must be inheritable;
// hProcess is null when it could not start. The caller closes both handles of the result.
inline PROCESS_INFORMATION StartTavExe(const std::wstring& arguments, HANDLE input, HANDLE output,
                                       HANDLE error) {
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdInput = input;
  startup.hStdOutput = output;
  startup.hStdError = error;
  std::wstring line = L"\"" + Utf8ToWide(TAV_BINARY) + L"\" " + arguments;
  PROCESS_INFORMATION process{};
  if (!CreateProcessW(nullptr, line.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr, &startup,
                      &process)) {
    process = {};
  }
  return process;
}

}  // namespace tav::test
