#pragma once

#include <windows.h>

#include <optional>
#include <string>

#include "dos/drive.h"

namespace tav {

// The root of the volume that holds `directory` ("C:\", a mount point's folder, "\\server\share\"),
// in the form `directory` has; when Windows cannot tell, the share's root for a share's
// directory, else `directory` itself.
std::wstring VolumeRootOf(const std::wstring& directory);

// The volume's label in upper-case code page 437 (a control code as "_"); none when it has none.
// Gives 0 or the Windows error.
DWORD ReadVolumeLabel(const std::wstring& volumeRoot, std::optional<std::string>& label);

// Total and free bytes (those free to this user) of the volume that holds `directory`, with the
// cluster of `volumeRoot`, all in 64 bits. A cluster of more than 255 sectors is told with larger
// sectors, as allocation information can hand over no more. Gives 0 or the Windows error.
DWORD ReadDiskFigures(const std::wstring& directory, const std::wstring& volumeRoot,
                      DiskFigures& figures);

// Removable media (DRIVE_REMOVABLE); remote (a share, DRIVE_REMOTE, and DRIVE_CDROM, as a DOS
// CD-ROM extension presented its drives).
struct VolumeKind {
  bool removable = false;
  bool remote = false;
};
VolumeKind KindOfVolume(const std::wstring& volumeRoot);

// For a drive letter (0 = A) that SUBST made, the directory it stands for as a full path in UTF-8
// ending in a backslash ("C:\WORK\", "\\server\share\"); none for any other letter.
std::optional<std::string> SubstituteTarget(int drive);

}  // namespace tav
