/*
 * Asks Windows about drive letters, current directories and mapped paths, with UTF-8 outside and
 * UTF-16 inside. A path to be looked at is made full first, so that the result names the same
 * place after the current directory changes. A failed call shows in the result.
 */
#include "drives/win32/host_paths.h"

#include <windows.h>

#include <vector>

#include "os/win32/system_error_text.h"
#include "text/utf16.h"

namespace tav {
namespace {

std::wstring FullPathOf(const std::wstring& path) {
  const DWORD needed = GetFullPathNameW(path.c_str(), 0, nullptr, nullptr);
  if (needed == 0) return path;
  std::vector<wchar_t> full(needed);
  const DWORD length = GetFullPathNameW(path.c_str(), needed, full.data(), nullptr);
  // The first size counts the terminating null and this length does not, so `needed` or more means
  // the path outgrew the buffer between the calls.
  if (length == 0 || length >= needed) return path;
  return std::wstring(full.data(), length);
}

}  // namespace

uint32_t LogicalDriveMask() {
  return GetLogicalDrives();
}

std::string ProcessDirectory() {
  const DWORD needed = GetCurrentDirectoryW(0, nullptr);
  std::vector<wchar_t> directory(needed + 1);
  const DWORD length = GetCurrentDirectoryW(static_cast<DWORD>(directory.size()), directory.data());
  if (length == 0 || length >= directory.size()) return {};
  return WideToUtf8(std::wstring_view(directory.data(), length));
}

std::string DriveDirectory(int drive) {
  // No backslash follows: "C:" stands for the current directory on C, "C:\" for its root.
  const std::wstring letter = {static_cast<wchar_t>(L'A' + drive), L':'};
  return WideToUtf8(std::wstring_view(FullPathOf(letter)));
}

std::string DriveRoot(int drive) {
  return {static_cast<char>('A' + drive), ':', '\\'};
}

HostPathInfo LookAtPath(const std::string& path) {
  HostPathInfo info;
  std::wstring full = FullPathOf(Utf8ToWide(path));
  const DWORD attributes = GetFileAttributesW(full.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES) {
    // Read at once, before another call can replace it.
    const DWORD error = GetLastError();
    info.kind = error == ERROR_ACCESS_DENIED ? HostPathKind::kRefused : HostPathKind::kMissing;
    info.reason = SystemErrorText(error);
    return info;
  }
  if (attributes & FILE_ATTRIBUTE_DIRECTORY) {
    if (!full.ends_with(L'\\')) full += L'\\';
    info.kind = HostPathKind::kDirectory;
  } else {
    info.kind = HostPathKind::kFile;
  }
  info.fullPath = WideToUtf8(std::wstring_view(full));
  return info;
}

}  // namespace tav
