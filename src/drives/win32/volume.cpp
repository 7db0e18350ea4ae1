/*
 * Answers questions about a volume by asking Windows: its root, label, cluster size and space,
 * kind, and the directory behind a SUBST letter. The root VolumeRootOf finds has the form the
 * label, cluster and kind queries take. No state is kept between calls, so each answer is fresh.
 * The two Read functions return an error code and write their result only once their Windows calls
 * have succeeded.
 */
#include "drives/win32/volume.h"

#include <vector>

#include "drives/win32/path_forms.h"
#include "text/utf16.h"
#include "text/utf8_to_cp437.h"

namespace tav {
namespace {

constexpr uint64_t kMostSectorsPerCluster = 255;
constexpr uint64_t kMostSectorBytes = 32768;
constexpr size_t kLongPathLength = 32768;
// How QueryDosDeviceW shows a SUBST drive's target: "\??\C:\WORK".
constexpr std::wstring_view kSubstPrefix = L"\\??\\";

}  // namespace

// A share that cannot be asked (its server is away) still has its root in its name.
std::wstring VolumeRootOf(const std::wstring& directory) {
  std::vector<wchar_t> root(kLongPathLength);
  if (!GetVolumePathNameW(directory.c_str(), root.data(), static_cast<DWORD>(root.size()))) {
    return ShareRootOf(directory);
  }
  // The buffer is far longer than the root; building the string from the pointer stops at the
  // terminator and drops the rest.
  return root.data();
}

DWORD ReadVolumeLabel(const std::wstring& volumeRoot, std::optional<std::string>& label) {
  wchar_t name[MAX_PATH + 1] = {};
  if (!GetVolumeInformationW(volumeRoot.c_str(), name, MAX_PATH + 1, nullptr, nullptr, nullptr,
                             nullptr, 0)) {
    return GetLastError();
  }
  std::string text = Cp437LabelText(WideToUtf8(std::wstring_view(name)));
  // An old label in the caller's variable is cleared first, so a volume without one gives none
  // rather than an empty string.
  label.reset();
  if (!text.empty()) label = std::move(text);
  return 0;
}

DWORD ReadDiskFigures(const std::wstring& directory, const std::wstring& volumeRoot,
                      DiskFigures& figures) {
  ULARGE_INTEGER available{}, total{}, totalFree{};
  if (!GetDiskFreeSpaceExW(directory.c_str(), &available, &total, &totalFree)) {
    return GetLastError();
  }
  // Only the cluster's shape is taken from this call. Its cluster counts are 32 bits wide, so the
  // totals come from the 64-bit call above.
  DWORD sectorsPerCluster = 0, bytesPerSector = 0, freeClusters = 0, clusters = 0;
  if (!GetDiskFreeSpaceW(volumeRoot.c_str(), &sectorsPerCluster, &bytesPerSector, &freeClusters,
                         &clusters)) {
    return GetLastError();
  }
  uint64_t sectors = sectorsPerCluster, sector = bytesPerSector;
  // Each turn halves the sectors and doubles their size, so the cluster keeps its bytes: 512
  // sectors of 512 become 256 of 1,024, then 128 of 2,048. An odd count stops it, since halving
  // would lose bytes.
  while (sectors > kMostSectorsPerCluster && sector < kMostSectorBytes && sectors % 2 == 0) {
    sectors /= 2;
    sector *= 2;
  }
  figures.sectorsPerCluster = static_cast<uint32_t>(sectors);
  figures.bytesPerSector = static_cast<uint32_t>(sector);
  figures.totalBytes = static_cast<int64_t>(total.QuadPart);
  figures.freeBytes = static_cast<int64_t>(available.QuadPart);
  return 0;
}

// A share is remote by its name, whatever its server answers or whether it does; a drive letter
// is asked in its plain form.
VolumeKind KindOfVolume(const std::wstring& volumeRoot) {
  if (IsSharePath(volumeRoot)) return {false, true};
  switch (GetDriveTypeW(PlainPathForm(volumeRoot).c_str())) {
    case DRIVE_REMOVABLE:
      return {true, false};
    case DRIVE_REMOTE:
    case DRIVE_CDROM:
      return {false, true};
    default:
      return {};
  }
}

std::optional<std::string> SubstituteTarget(int drive) {
  const wchar_t device[] = {static_cast<wchar_t>(L'A' + drive), L':', L'\0'};
  std::vector<wchar_t> target(kLongPathLength);
  if (QueryDosDeviceW(device, target.data(), static_cast<DWORD>(target.size())) == 0) {
    return std::nullopt;
  }
  // Windows may return several strings, each with its terminator; the view ends at the first,
  // which is the mapping in force.
  const std::wstring_view shown(target.data());
  if (!shown.starts_with(kSubstPrefix)) return std::nullopt;
  // "\??\UNC\server\share" is "\\server\share", as "\\?\UNC\" is.
  std::wstring path = PlainPathForm(L"\\\\?\\" + std::wstring(shown.substr(kSubstPrefix.size())));
  if (!path.ends_with(L'\\')) path += L'\\';
  return WideToUtf8(std::wstring_view(path));
}

}  // namespace tav
