/*
 * Moves paths between the plain and the "\\?\" spelling and finds a share's root, by comparing
 * text alone: Windows is never asked whether the path exists.
 */
#include "drives/win32/path_forms.h"

#include <windows.h>

#include <string_view>

namespace tav {
namespace {

// MAX_PATH is 260, so the limit is 248: a path of 247 characters stays plain, one of 248 gets the
// prefix.
constexpr size_t kShortPathLimit = MAX_PATH - 12;
constexpr std::wstring_view kLongPathPrefix = L"\\\\?\\";
constexpr std::wstring_view kLongUncPrefix = L"\\\\?\\UNC\\";
constexpr std::wstring_view kUncPrefix = L"\\\\";
constexpr std::wstring_view kDevicePrefix = L"\\\\.\\";

}  // namespace

std::wstring LongPathForm(const std::wstring& path) {
  if (path.size() < kShortPathLimit || path.starts_with(kLongPathPrefix)) return path;
  if (path.starts_with(kUncPrefix)) {
    return std::wstring(kLongUncPrefix) + path.substr(kUncPrefix.size());
  }
  return std::wstring(kLongPathPrefix) + path;
}

std::wstring PlainPathForm(const std::wstring& path) {
  // Tested first because it begins with the shorter prefix, whose removal would turn
  // "\\?\UNC\server\share" into "UNC\server\share".
  if (path.starts_with(kLongUncPrefix)) {
    return std::wstring(kUncPrefix) + path.substr(kLongUncPrefix.size());
  }
  if (path.starts_with(kLongPathPrefix)) return path.substr(kLongPathPrefix.size());
  return path;
}

bool IsSharePath(std::wstring_view path) {
  if (path.starts_with(kLongUncPrefix)) return true;
  return path.starts_with(kUncPrefix) && !path.starts_with(kLongPathPrefix) &&
         !path.starts_with(kDevicePrefix);
}

std::wstring ShareRootOf(const std::wstring& path) {
  if (!IsSharePath(path)) return path;
  const size_t server =
      path.starts_with(kLongUncPrefix) ? kLongUncPrefix.size() : kUncPrefix.size();
  const size_t share = path.find(L'\\', server);
  if (share == std::wstring::npos) return path;
  const size_t end = path.find(L'\\', share + 1);
  // "\\server\share\dir\" is cut after the backslash that ends the share; "\\server\share" gains
  // one.
  return end == std::wstring::npos ? path + L'\\' : path.substr(0, end + 1);
}

}  // namespace tav
