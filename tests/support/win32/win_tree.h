/*
 * Gives a test its own directory on a Windows volume, where entries can have real attributes,
 * times and 8.3 names. The constructor claims a root that did not exist before, later calls put
 * that root before each relative path through Wide, and the destructor deletes what is left below
 * it. Parents are not made on the way, so a directory must be made before its contents.
 */
#pragma once

#include <windows.h>

#include <random>
#include <stdexcept>
#include <string>

#include "text/utf16.h"

namespace tav::test {

// A directory tree of the test's own under the temporary directory, made through the Windows API,
// removed on destruction. Paths are relative to its root, in UTF-8, with backslashes.
class WinTree {
 public:
  WinTree() {
    wchar_t temp[MAX_PATH + 1];
    GetTempPathW(MAX_PATH + 1, temp);
    std::mt19937_64 random(std::random_device{}());
    // CreateDirectoryW fails on a name already taken, so success means that the directory is new
    // and this object's own.
    for (int attempt = 0; attempt < 100 && root_.empty(); ++attempt) {
      const std::wstring dir = std::wstring(temp) + L"tav-win-" + std::to_wstring(random());
      if (CreateDirectoryW(dir.c_str(), nullptr)) root_ = dir + L"\\";
    }
    // After a throw here the destructor does not run. Remove with an empty path would search `*`
    // in the current directory, so no finished object may have an empty root_.
    if (root_.empty()) throw std::runtime_error("cannot make a temporary directory");
  }
  ~WinTree() { Remove(root_); }
  // A copy would hold the same root, and the first of the two destroyed would delete the other's
  // tree.
  WinTree(const WinTree&) = delete;
  WinTree& operator=(const WinTree&) = delete;

  // The root in UTF-8, ending in a backslash.
  std::string root() const { return WideToUtf8(std::wstring_view(root_)); }
  std::wstring Wide(const std::string& relative) const { return root_ + Utf8ToWide(relative); }

  void Dir(const std::string& relative) {
    if (!CreateDirectoryW(Wide(relative).c_str(), nullptr)) Fail("mkdir", relative);
  }
  // CREATE_ALWAYS empties an existing file, so a second call replaces the content.
  void File(const std::string& relative, const std::string& content) {
    const HANDLE file = CreateFileW(Wide(relative).c_str(), GENERIC_WRITE, 0, nullptr,
                                    CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) Fail("create", relative);
    DWORD written = 0;
    WriteFile(file, content.data(), static_cast<DWORD>(content.size()), &written, nullptr);
    CloseHandle(file);
  }
  // With no flags, MoveFileExW refuses a target that exists.
  void Rename(const std::string& from, const std::string& to) {
    if (!MoveFileExW(Wide(from).c_str(), Wide(to).c_str(), 0)) Fail("rename", from);
  }
  // Replaces the whole set: an attribute that is not passed is cleared.
  void Attributes(const std::string& relative, DWORD attributes) {
    if (!SetFileAttributesW(Wide(relative).c_str(), attributes)) Fail("attrib", relative);
  }
  // Its last write time set to a local date and time of the user's time zone.
  void Stamp(const std::string& relative, WORD year, WORD month, WORD day, WORD hour, WORD minute,
             WORD second) {
    SYSTEMTIME local{year, month, 0, day, hour, minute, second, 0};
    SYSTEMTIME universal{};
    FILETIME stamp{};
    TzSpecificLocalTimeToSystemTime(nullptr, &local, &universal);
    SystemTimeToFileTime(&universal, &stamp);
    // CreateFileW opens a directory only with FILE_FLAG_BACKUP_SEMANTICS; with it, directories can
    // be stamped too.
    const HANDLE file = CreateFileW(Wide(relative).c_str(), FILE_WRITE_ATTRIBUTES, FILE_SHARE_READ,
                                    nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (file == INVALID_HANDLE_VALUE) Fail("open", relative);
    SetFileTime(file, nullptr, nullptr, &stamp);
    CloseHandle(file);
  }
  // The volume's own 8.3 name of an entry, as GetShortPathNameW gives it, upper-cased.
  std::string ShortName(const std::string& relative) const {
    wchar_t shortPath[MAX_PATH + 1];
    const DWORD length = GetShortPathNameW(Wide(relative).c_str(), shortPath, MAX_PATH + 1);
    std::wstring path(shortPath, length);
    std::string name = WideToUtf8(std::wstring_view(path).substr(path.rfind(L'\\') + 1));
    for (char& c : name) c = static_cast<char>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
    return name;
  }

 private:
  [[noreturn]] void Fail(const char* what, const std::string& relative) const {
    throw std::runtime_error(std::string(what) + " " + relative +
                             " failed: " + std::to_string(GetLastError()));
  }

  static void Remove(const std::wstring& dir) {
    WIN32_FIND_DATAW data;
    const HANDLE search = FindFirstFileW((dir + L"*").c_str(), &data);
    if (search != INVALID_HANDLE_VALUE) {
      do {
        const std::wstring name = data.cFileName;
        // In a do loop `continue` still evaluates FindNextFileW. Following these two names would
        // recurse without end or climb out of the tree.
        if (name == L"." || name == L"..") continue;
        const std::wstring path = dir + name;
        // DeleteFileW refuses a read-only file, which Attributes can make.
        SetFileAttributesW(path.c_str(), FILE_ATTRIBUTE_NORMAL);
        if (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
          Remove(path + L"\\");
        } else {
          DeleteFileW(path.c_str());
        }
      } while (FindNextFileW(search, &data));
      // An open search handle can keep the directory from being removed, so it is closed first.
      FindClose(search);
    }
    RemoveDirectoryW(dir.c_str());
  }

  std::wstring root_;
};

}  // namespace tav::test
