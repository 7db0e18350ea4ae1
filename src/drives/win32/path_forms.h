#pragma once

#include <string>

namespace tav {

// A path as handed to Windows: beyond MAX_PATH in the form that lifts the limit ("\\?\C:\..." or
// "\\?\UNC\server\share\..."), else as it stands.
std::wstring LongPathForm(const std::wstring& path);

// A path without the "\\?\" prefix, which names what the plain form names: "\\?\C:\x" is "C:\x",
// "\\?\UNC\server\share" is "\\server\share".
std::wstring PlainPathForm(const std::wstring& path);

}  // namespace tav
