#pragma once

#include <windows.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "dos/drive.h"
#include "dos/name_lookup.h"
#include "drives/win32/path_identities.h"
#include "drives/win32/stamps.h"

namespace tav {

// A directory read once through its handle: the entries as the drive delivers them, in the order
// the file system gave them, and behind each the host entry it stands for. The identities are
// the volume's serial number and the file ids the listings show, where they show one.
struct Win32Listing {
  static constexpr size_t kNone = kNoEntry;

  DirectoryListing listing;
  FILETIME written{};                   // the directory's last write time when it was read
  std::vector<size_t> hostEntries;      // the entries that are host entries ("." and ".." are not)
  std::vector<std::wstring> hostNames;  // hostNames[i] is listing.entries[hostEntries[i]]
  std::vector<bool> enterable;          // a directory, or a link to one
  std::vector<uint32_t> byDosName;      // host entry numbers in order of their 8.3 names

  const DirEntry& EntryOf(size_t host) const { return listing.entries[hostEntries[host]]; }
  // The host entry behind an 8.3 name, or kNone.
  size_t FindShortName(std::string_view dosName) const;
  // The host entry of a long name, matched without regard to case as Windows matches them.
  size_t FindHostName(std::wstring_view hostName) const;
  // The host entry a path component (UTF-8) names: its 8.3 name, else its long name as typed or,
  // when just one entry has it, in any case; else the 8.3 form DOS cuts it to. kNone when none.
  size_t FindNamed(std::string_view component) const;
};

// Whether two names are one to Windows, which matches names without regard to case.
bool SameButForCase(std::wstring_view a, std::wstring_view b);

// Reads the directory `path` (ending in a backslash), whose last write time was `written` before
// the read began, on the volume of serial number `volume`, its times made local by `stamps`. The
// drive's root (`isRoot`) has no "." and "..", whatever the file system gives. A subdirectory
// that is the directory itself or one of those `above` it on the drive's path is listed as a link
// is (DosAttributesOf), so that a walk does not go round it. Gives 0, or the Windows error that
// stopped the read.
DWORD ReadWin32Listing(const std::wstring& path, bool isRoot, const FILETIME& written,
                       uint64_t volume, std::vector<PathDirectory> above, LocalStamps& stamps,
                       Win32Listing& out);

// The last write time of the directory `path`, which changes with every entry added, removed or
// renamed in it; 0 or the Windows error.
DWORD DirectoryWriteTime(const std::wstring& path, FILETIME& written);

}  // namespace tav
