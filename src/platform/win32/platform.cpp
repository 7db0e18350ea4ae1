#include "platform/win32/platform.h"

#include <windows.h>

#include <vector>

#include "platform/win32/clock.h"
#include "platform/win32/command_line.h"
#include "platform/win32/locale_country.h"
#include "text/utf16.h"

namespace tav {
namespace {

// A console shows colour, whatever its adapter.
constexpr int kColourDisplay = 3;

}  // namespace

std::optional<std::string> EnvironmentVariable(std::string_view name) {
  const std::wstring wideName = Utf8ToWide(name);
  SetLastError(ERROR_SUCCESS);
  const DWORD needed = GetEnvironmentVariableW(wideName.c_str(), nullptr, 0);
  if (needed == 0) {
    if (GetLastError() == ERROR_ENVVAR_NOT_FOUND) return std::nullopt;
    return std::string();
  }
  std::vector<wchar_t> value(needed);
  const DWORD length = GetEnvironmentVariableW(wideName.c_str(), value.data(), needed);
  if (length >= needed) return std::string();
  return WideToUtf8(std::wstring_view(value.data(), length));
}

Win32Platform::Win32Platform() : commandLine_(CommandTailOf(GetCommandLineW())) {}

LocalTime Win32Platform::Now() {
  return LocalNow();
}

CountryFormats Win32Platform::Country() {
  return UserCountry();
}

int Win32Platform::DisplayCode() {
  return kColourDisplay;
}

int Win32Platform::ReadKeyNoWait() {
  return keyboard_.ReadKeyNoWait();
}

int Win32Platform::WaitForKey() {
  return keyboard_.WaitForKey();
}

// A console and the NUL device are character devices; a file or a pipe is not.
bool Win32Platform::StdoutIsCharacterDevice() {
  return GetFileType(GetStdHandle(STD_OUTPUT_HANDLE)) == FILE_TYPE_CHAR;
}

// The rows of the console window, not of its buffer, which may run to thousands.
int Win32Platform::ScreenRows() {
  CONSOLE_SCREEN_BUFFER_INFO info;
  if (!GetConsoleScreenBufferInfo(GetStdHandle(STD_OUTPUT_HANDLE), &info)) return 0;
  return info.srWindow.Bottom - info.srWindow.Top + 1;
}

// The columns of the buffer, where the console wraps a line, whatever part of it the window shows.
int Win32Platform::ScreenColumns() {
  CONSOLE_SCREEN_BUFFER_INFO info;
  if (!GetConsoleScreenBufferInfo(GetStdHandle(STD_OUTPUT_HANDLE), &info)) return 0;
  return info.dwSize.X;
}

std::string Win32Platform::CommandLine() {
  return commandLine_;
}

std::string Win32Platform::EnvironmentValue(std::string_view name) {
  return EnvironmentVariable(name).value_or(std::string());
}

uint32_t Win32Platform::FreeMemoryBytes() {
  return kProgramFreeMemoryBytes;
}

}  // namespace tav
