#pragma once

#include <string>
#include <string_view>

namespace tav {

// A path as handed to Windows: beyond MAX_PATH in the form that lifts the limit ("\\?\C:\..." or
// "\\?\UNC\server\share\..."), else as it stands.
std::wstring LongPathForm(const std::wstring& path);

// A path without the "\\?\" prefix, which names what the plain form names: "\\?\C:\x" is "C:\x",
// "\\?\UNC\server\share" is "\\server\share".
std::wstring PlainPathForm(const std::wstring& path);

// Whether a path names a network share: "\\server\share\..." or "\\?\UNC\server\share\...", not
// a device ("\\.\...") or a drive letter's long form ("\\?\C:\...").
bool IsSharePath(std::wstring_view path);

// The root of the share a share path lies on ("\\server\share\", in the form the path has); the
// path itself when it names no share.
std::wstring ShareRootOf(const std::wstring& path);

}  // namespace tav
