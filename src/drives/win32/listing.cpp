#include "drives/win32/listing.h"

#include <algorithm>

#include "dos/name_lookup.h"
#include "dos/types.h"
#include "drives/win32/attributes.h"
#include "drives/win32/entry_names.h"
#include "text/cp437_to_utf8.h"
#include "text/utf16.h"

namespace tav {
namespace {

// Beyond MAX_PATH a path is handed over in the form that lifts the limit: "\\?\C:\..." or
// "\\?\UNC\server\share\...".
constexpr size_t kShortPathLimit = MAX_PATH - 12;
constexpr std::wstring_view kLongPathPrefix = L"\\\\?\\";
constexpr std::wstring_view kLongUncPrefix = L"\\\\?\\UNC\\";
constexpr std::wstring_view kUncPrefix = L"\\\\";

std::wstring LongPathForm(const std::wstring& path) {
  if (path.size() < kShortPathLimit || path.starts_with(kLongPathPrefix)) return path;
  if (path.starts_with(kUncPrefix)) {
    return std::wstring(kLongUncPrefix) + path.substr(kUncPrefix.size());
  }
  return std::wstring(kLongPathPrefix) + path;
}

bool IsDotEntry(const wchar_t* name) {
  return name[0] == L'.' && (name[1] == L'\0' || (name[1] == L'.' && name[2] == L'\0'));
}

struct FoundEntry {
  std::wstring hostName;
  EntryNames names;
  DirEntry entry;
  bool enterable = false;
  bool dot = false;
};

FoundEntry Describe(const WIN32_FIND_DATAW& data, LocalStamps& stamps) {
  FoundEntry found;
  found.hostName = data.cFileName;
  found.dot = IsDotEntry(data.cFileName);
  const DWORD tag = data.dwReserved0;  // the reparse tag, for a reparse point
  found.entry.attributes = DosAttributesOf(data.dwFileAttributes, tag);
  found.enterable = (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
  if (!(found.entry.attributes & attr::kDirectory) && !IsLinkEntry(data.dwFileAttributes, tag)) {
    found.entry.size = (static_cast<uint64_t>(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
  }
  const DosStamp stamp = stamps.Of(data.ftLastWriteTime);
  found.entry.date = stamp.date;
  found.entry.time = stamp.time;
  if (found.dot) {
    // A directory's own entries are plain directories, as DOS makes them.
    found.entry.name = WideToUtf8(std::wstring_view(data.cFileName));
    found.entry.attributes = attr::kDirectory;
  } else {
    found.names.longName = WideToUtf8(std::wstring_view(data.cFileName));
    found.names.alternate = WideToUtf8(std::wstring_view(data.cAlternateFileName));
  }
  return found;
}

void Assemble(std::vector<FoundEntry>& found, Win32Listing& out) {
  std::vector<EntryNames> names;
  for (const FoundEntry& item : found) {
    if (!item.dot) names.push_back(item.names);
  }
  std::vector<std::string> dosNames = DosNamesOf(names);
  size_t host = 0;
  out.listing.entries.reserve(found.size());
  for (FoundEntry& item : found) {
    if (!item.dot) {
      item.entry.name = std::move(dosNames[host++]);
      out.hostEntries.push_back(out.listing.entries.size());
      out.hostNames.push_back(std::move(item.hostName));
      out.enterable.push_back(item.enterable);
    }
    out.listing.entries.push_back(std::move(item.entry));
  }
  out.byDosName.resize(out.hostNames.size());
  for (uint32_t i = 0; i < out.byDosName.size(); ++i) out.byDosName[i] = i;
  std::sort(out.byDosName.begin(), out.byDosName.end(),
            [&out](uint32_t a, uint32_t b) { return out.EntryOf(a).name < out.EntryOf(b).name; });
}

// A listing's names as a path component (code page 437) reaches them: 8.3 names as shown, long
// names as Windows holds them.
class Win32Names final : public DirectoryNames {
 public:
  explicit Win32Names(const Win32Listing& listing) : listing_(listing) {}

  size_t WithShortName(std::string_view component) const override {
    return listing_.FindDosName(component);
  }
  size_t WithOwnName(std::string_view component) const override {
    const std::wstring wide = Utf8ToWide(Cp437NameToUtf8(component));
    const auto& names = listing_.hostNames;
    const auto found = std::find(names.begin(), names.end(), wide);
    return found == names.end() ? kNoEntry : static_cast<size_t>(found - names.begin());
  }
  // A directory Windows keeps case-sensitive may hold names that differ only in case.
  size_t WithOwnNameInAnyCase(std::string_view component) const override {
    const std::wstring wide = Utf8ToWide(Cp437NameToUtf8(component));
    size_t found = kNoEntry;
    for (size_t host = 0; host < listing_.hostNames.size(); ++host) {
      if (!SameButForCase(listing_.hostNames[host], wide)) continue;
      if (found != kNoEntry) return kNoEntry;
      found = host;
    }
    return found;
  }

 private:
  const Win32Listing& listing_;
};

}  // namespace

bool SameButForCase(std::wstring_view a, std::wstring_view b) {
  return CompareStringOrdinal(a.data(), static_cast<int>(a.size()), b.data(),
                              static_cast<int>(b.size()), TRUE) == CSTR_EQUAL;
}

size_t Win32Listing::FindDosName(std::string_view dosName) const {
  const auto found = std::lower_bound(
      byDosName.begin(), byDosName.end(), dosName,
      [this](uint32_t host, std::string_view name) { return EntryOf(host).name < name; });
  if (found == byDosName.end() || EntryOf(*found).name != dosName) return kNone;
  return *found;
}

size_t Win32Listing::FindHostName(std::wstring_view hostName) const {
  for (size_t i = 0; i < hostNames.size(); ++i) {
    if (SameButForCase(hostNames[i], hostName)) return i;
  }
  return kNone;
}

size_t Win32Listing::FindNamed(std::string_view component) const {
  return FindNamedEntry(Win32Names(*this), component);
}

// The large fetch asks for many entries per call; the standard information level brings the
// volume's 8.3 names.
DWORD ReadWin32Listing(const std::wstring& path, bool isRoot, const FILETIME& written,
                       LocalStamps& stamps, Win32Listing& out) {
  out = Win32Listing{};
  out.written = written;
  WIN32_FIND_DATAW data;
  const HANDLE search =
      FindFirstFileExW(LongPathForm(path + L"*").c_str(), FindExInfoStandard, &data,
                       FindExSearchNameMatch, nullptr, FIND_FIRST_EX_LARGE_FETCH);
  if (search == INVALID_HANDLE_VALUE) {
    const DWORD error = GetLastError();
    // A root without entries has not even "." to give.
    return error == ERROR_FILE_NOT_FOUND ? 0 : error;
  }
  std::vector<FoundEntry> found;
  DWORD error = 0;
  do {
    if (isRoot && IsDotEntry(data.cFileName)) continue;
    found.push_back(Describe(data, stamps));
  } while (FindNextFileW(search, &data));
  error = GetLastError();
  FindClose(search);
  if (error != ERROR_NO_MORE_FILES) return error;
  Assemble(found, out);
  return 0;
}

DWORD DirectoryWriteTime(const std::wstring& path, FILETIME& written) {
  WIN32_FILE_ATTRIBUTE_DATA data;
  if (!GetFileAttributesExW(LongPathForm(path).c_str(), GetFileExInfoStandard, &data)) {
    return GetLastError();
  }
  if (!(data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) return ERROR_DIRECTORY;
  written = data.ftLastWriteTime;
  return 0;
}

}  // namespace tav
