#include "drives/win32/listing.h"

#include <algorithm>

#include "dos/name_lookup.h"
#include "dos/types.h"
#include "drives/listing_names.h"
#include "drives/name_order.h"
#include "drives/win32/attributes.h"
#include "drives/win32/entry_names.h"
#include "drives/win32/path_forms.h"
#include "os/win32/unique_handle.h"
#include "text/cp437_to_utf8.h"
#include "text/utf16.h"

namespace tav {
namespace {

// The most a listing asks for at once, as FindFirstFileExW's large fetch does.
constexpr size_t kFetchBytes = 64 * 1024;

bool IsDotEntry(std::wstring_view name) {
  return name == L"." || name == L"..";
}

FILETIME FileTimeOf(const LARGE_INTEGER& time) {
  return {time.LowPart, static_cast<DWORD>(time.HighPart)};
}

struct FoundEntry {
  std::wstring hostName;
  EntryNames names;
  DirEntry entry;
  DWORD hostAttributes = 0;
  DWORD reparseTag = 0;
  uint64_t fileId = 0;  // as the listing shows it
  bool enterable = false;
  bool dot = false;
};

FoundEntry Describe(const FILE_ID_BOTH_DIR_INFO& data, LocalStamps& stamps) {
  FoundEntry found;
  found.hostName.assign(data.FileName, data.FileNameLength / sizeof(wchar_t));
  found.dot = IsDotEntry(found.hostName);
  found.hostAttributes = data.FileAttributes;
  found.reparseTag = data.EaSize;  // for a reparse point, its tag
  found.fileId = static_cast<uint64_t>(data.FileId.QuadPart);
  found.enterable = (data.FileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
  found.entry.attributes = DosAttributesOf(data.FileAttributes, found.reparseTag, false);
  if (!found.enterable && !IsLinkEntry(data.FileAttributes, found.reparseTag)) {
    found.entry.size = static_cast<uint64_t>(data.EndOfFile.QuadPart);
  }
  const DosStamp stamp = stamps.Of(FileTimeOf(data.LastWriteTime));
  found.entry.date = stamp.date;
  found.entry.time = stamp.time;
  if (found.dot) {
    // A directory's own entries are plain directories, as DOS makes them.
    found.entry.name = WideToUtf8(std::wstring_view(found.hostName));
    found.entry.attributes = attr::kDirectory;
  } else {
    found.names.longName = WideToUtf8(std::wstring_view(found.hostName));
    found.names.alternate =
        WideToUtf8(std::wstring_view(data.ShortName, data.ShortNameLength / sizeof(wchar_t)));
  }
  return found;
}

// A subdirectory that is a directory on the path is listed as a link is.
void MarkWhatLeadsBack(std::vector<FoundEntry>& found, const std::wstring& path,
                       DirectoriesOnPath& onPath) {
  for (FoundEntry& item : found) {
    if (!item.enterable || item.dot || IsLinkEntry(item.hostAttributes, item.reparseTag)) continue;
    if (onPath.Holds(path + item.hostName + L"\\", item.fileId)) {
      item.entry.attributes = DosAttributesOf(item.hostAttributes, item.reparseTag, true);
    }
  }
}

// A subdirectory that a walk may enter is known by its file id, where its entry shows one.
void Assemble(std::vector<FoundEntry>& found, uint64_t volume, Win32Listing& out) {
  std::vector<EntryNames> names;
  for (const FoundEntry& item : found) {
    if (!item.dot) names.push_back(item.names);
  }
  std::vector<std::string> dosNames = DosNamesOf(names);
  size_t host = 0;
  out.listing.entries.reserve(found.size());
  for (FoundEntry& item : found) {
    if (!item.dot) {
      if ((item.entry.attributes & attr::kDirectory) && !IsUnknownListedId(item.fileId)) {
        out.listing.subdirectoryIds.push_back(SubdirectoryId{
            static_cast<uint32_t>(out.listing.entries.size()), DirectoryId{volume, item.fileId}});
      }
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
class Win32Names final : public ListingNames<Win32Listing> {
 public:
  using ListingNames::ListingNames;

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
};

}  // namespace

bool SameButForCase(std::wstring_view a, std::wstring_view b) {
  return CompareStringOrdinal(a.data(), static_cast<int>(a.size()), b.data(),
                              static_cast<int>(b.size()), TRUE) == CSTR_EQUAL;
}

size_t Win32Listing::FindShortName(std::string_view dosName) const {
  const size_t at = FindInNameOrder(
      byDosName.size(), dosName,
      [this](size_t k) -> const std::string& { return EntryOf(byDosName[k]).name; });
  return at == kNoEntry ? kNone : byDosName[at];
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

// Through a handle of the directory: the entries come with their 8.3 names and file ids, "."
// with the directory's own (a root without one asks the handle).
DWORD ReadWin32Listing(const std::wstring& path, bool isRoot, const FILETIME& written,
                       uint64_t volume, std::vector<PathDirectory> above, LocalStamps& stamps,
                       Win32Listing& out) {
  out = Win32Listing{};
  out.written = written;
  UniqueHandle dir(CreateFileW(LongPathForm(path).c_str(), FILE_LIST_DIRECTORY,
                               FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                               OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr));
  if (!dir) return GetLastError();
  std::vector<LONGLONG> buffer(kFetchBytes / sizeof(LONGLONG));
  std::vector<FoundEntry> found;
  std::optional<uint64_t> ownId;
  FILE_INFO_BY_HANDLE_CLASS fetch = FileIdBothDirectoryRestartInfo;
  while (GetFileInformationByHandleEx(dir.get(), fetch, buffer.data(), kFetchBytes)) {
    fetch = FileIdBothDirectoryInfo;
    for (const char* at = reinterpret_cast<const char*>(buffer.data());;) {
      const auto& data = *reinterpret_cast<const FILE_ID_BOTH_DIR_INFO*>(at);
      FoundEntry item = Describe(data, stamps);
      if (item.hostName == L".") ownId = item.fileId;
      if (!isRoot || !item.dot) found.push_back(std::move(item));
      if (data.NextEntryOffset == 0) break;
      at += data.NextEntryOffset;
    }
  }
  const DWORD error = GetLastError();
  // A root without entries has not even "." to give.
  const bool empty = fetch == FileIdBothDirectoryRestartInfo && error == ERROR_FILE_NOT_FOUND;
  const bool read = error == ERROR_NO_MORE_FILES || empty;
  if (read && !ownId) {
    if (const std::optional<FileIdentity> identity = IdentityOf(dir.get()))
      ownId = identity->ListedId();
  }
  // Let go of before the walk back up the path opens its own.
  dir.Reset();
  if (!read) return error;
  const uint64_t listedId = ownId.value_or(0);
  if (!IsUnknownListedId(listedId)) out.listing.id = DirectoryId{volume, listedId};
  above.push_back({path, listedId});
  DirectoriesOnPath onPath(std::move(above));
  MarkWhatLeadsBack(found, path, onPath);
  Assemble(found, volume, out);
  return 0;
}

DWORD DirectoryWriteTime(const std::wstring& path, FILETIME& written) {
  WIN32_FILE_ATTRIBUTE_DATA data;
  if (!GetFileAttributesExW(LongPathForm(path).c_str(), GetFileExInfoStandard, &data)) {
    return GetLastError();
  }
  // A path that leads to a file succeeds above, so it is turned into an error here;
  // PathStatusOfError makes it "not found".
  if (!(data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) return ERROR_DIRECTORY;
  written = data.ftLastWriteTime;
  return 0;
}

}  // namespace tav
