#include "drives/win32/path_forms.h"

#include <windows.h>

#include <string_view>

namespace tav {
namespace {

constexpr size_t kShortPathLimit = MAX_PATH - 12;
constexpr std::wstring_view kLongPathPrefix = L"\\\\?\\";
constexpr std::wstring_view kLongUncPrefix = L"\\\\?\\UNC\\";
constexpr std::wstring_view kUncPrefix = L"\\\\";

}  // namespace

std::wstring LongPathForm(const std::wstring& path) {
  if (path.size() < kShortPathLimit || path.starts_with(kLongPathPrefix)) return path;
  if (path.starts_with(kUncPrefix)) {
    return std::wstring(kLongUncPrefix) + path.substr(kUncPrefix.size());
  }
  return std::wstring(kLongPathPrefix) + path;
}

std::wstring PlainPathForm(const std::wstring& path) {
  if (path.starts_with(kLongUncPrefix)) {
    return std::wstring(kUncPrefix) + path.substr(kLongUncPrefix.size());
  }
  if (path.starts_with(kLongPathPrefix)) return path.substr(kLongPathPrefix.size());
  return path;
}

}  // namespace tav
