#pragma once

#include <string>
#include <string_view>

namespace tav {

// A directory's key on a host drive, by which its cache and its read-ahead know it: its DOS path
// in the 8.3 names of the listings it is entered from, "" for the drive's root and "\A\B" below.
inline void AppendChildKey(std::string& key, std::string_view shortName) {
  key += '\\';
  key += shortName;
}

inline std::string ChildKey(std::string_view parent, std::string_view shortName) {
  std::string key(parent);
  AppendChildKey(key, shortName);
  return key;
}

// Whether `key` is a directory below the directory `dir`: "\A\B" below "\A", not "\AB".
inline bool IsKeyBelow(std::string_view key, std::string_view dir) {
  return key.size() > dir.size() && key.substr(0, dir.size()) == dir && key[dir.size()] == '\\';
}

}  // namespace tav
