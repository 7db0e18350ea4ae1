/*
 * Tells whether a subdirectory is one of the directories on the path that led to it. Listed ids
 * first rule out candidates without opening anything; for those left, the whole identities are
 * fetched through handles and compared. What is learnt of the directories on the path is kept in
 * the object, so one object serves a whole listing with fewer opens.
 */
#include "drives/win32/path_identities.h"

#include <cstring>
#include <utility>

#include "drives/win32/path_forms.h"
#include "os/win32/unique_handle.h"

namespace tav {
namespace {

// FILE_ID_INFO and its class, which Windows 8 brought: the build targets Windows 7, which
// refuses the class, so that the file index serves there.
constexpr auto kFileIdInfo = static_cast<FILE_INFO_BY_HANDLE_CLASS>(18);
static_assert(FileFullDirectoryRestartInfo + 3 == kFileIdInfo,
              "FileIdInfo comes after FileStorageInfo and FileAlignmentInfo");
struct FileIdInfo {
  ULONGLONG volumeSerialNumber;
  BYTE fileId[16];
};

}  // namespace

bool IsUnknownListedId(uint64_t id) {
  return id == 0 || id == UINT64_MAX;
}

uint64_t FileIdentity::ListedId() const {
  uint64_t listed = 0;
  // The first eight bytes, where IdentityOf's fallback also puts the file index, so that both
  // kinds of identity yield a listed id.
  std::memcpy(&listed, id.data(), sizeof listed);
  return listed;
}

std::optional<FileIdentity> IdentityOf(HANDLE handle) {
  FileIdentity identity;
  FileIdInfo wide{};
  if (GetFileInformationByHandleEx(handle, kFileIdInfo, &wide, sizeof wide)) {
    identity.volume = wide.volumeSerialNumber;
    std::memcpy(identity.id.data(), wide.fileId, identity.id.size());
    return identity;
  }
  BY_HANDLE_FILE_INFORMATION info{};
  if (!GetFileInformationByHandle(handle, &info)) return std::nullopt;
  identity.volume = info.dwVolumeSerialNumber;
  const uint64_t index = (static_cast<uint64_t>(info.nFileIndexHigh) << 32) | info.nFileIndexLow;
  std::memcpy(identity.id.data(), &index, sizeof index);
  return identity;
}

// Attributes alone open nothing for reading; links are followed, to what a walk would enter.
std::optional<FileIdentity> IdentityAt(const std::wstring& path) {
  const UniqueHandle handle(CreateFileW(LongPathForm(path).c_str(), FILE_READ_ATTRIBUTES,
                                        FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                        nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS,
                                        nullptr));
  if (!handle) return std::nullopt;
  return IdentityOf(handle.get());
}

DirectoriesOnPath::DirectoriesOnPath(std::vector<PathDirectory> directories)
    : directories_(std::move(directories)), identities_(directories_.size()) {}

bool DirectoriesOnPath::Holds(const std::wstring& path, uint64_t listedId) {
  // Outer empty means not looked up yet; inner empty means looked up without an answer, so Windows
  // is not asked again.
  std::optional<std::optional<FileIdentity>> entry;
  for (size_t at = 0; at < directories_.size(); ++at) {
    const uint64_t known = directories_[at].listedId;
    // Only two known, different ids settle it: 5 against 7 is passed over, 0 against 7 is looked
    // up.
    if (!IsUnknownListedId(listedId) && !IsUnknownListedId(known) && known != listedId) continue;
    if (!entry) entry = IdentityAt(path);
    // An entry that cannot be identified counts as not on the path.
    if (!*entry) return false;
    if (!identities_[at]) identities_[at] = IdentityAt(directories_[at].path);
    if (*identities_[at] == *entry) return true;
  }
  return false;
}

}  // namespace tav
