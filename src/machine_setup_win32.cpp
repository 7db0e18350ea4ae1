/*
 * Gives the letters A to Z their drives, first from the TAVDRIVE_ variables and else from the mask
 * of letters Windows has, and hands the table to a new DosMachine. Beside the table runs a list of
 * the drives that stand for Windows directories, which serves to find the holding drives, the
 * start drive and the current directories. Its raw pointers are used even after the table has
 * moved into the machine, since a move passes on the owning pointers and leaves the drive objects
 * in place. The machine gets its start state before the other drives enter their directories.
 */
#include "machine_setup_win32.h"

#include <vector>

#include "dos/failure.h"
#include "drives/absent_drive.h"
#include "drives/image/disk_image_drive.h"
#include "drives/win32/drive.h"
#include "drives/win32/host_paths.h"
#include "drives/win32/volume.h"

namespace tav {
namespace {

constexpr int kDriveC = 2;
constexpr int kLetters = 26;

// A letter that stands for a Windows directory: its root, or a mapped directory.
struct DirectoryDrive {
  // Counts from 0 for A, so 2 is C; it is also the index in the DriveTable.
  int drive = 0;
  // Not owned: the drive belongs to the table, later to the machine.
  Win32Drive* host = nullptr;
  std::string directory;  // a full path, ending in a backslash
  bool mapped = false;
};

// The place named in a failure's detail: drive 3 with X:\GONE gives "TAVDRIVE_D=X:\GONE".
std::string MappingName(int drive, const std::string& path) {
  return std::string("TAVDRIVE_") + char('A' + drive) + "=" + path;
}

// Gives -1 for a path without a letter, such as \\server\share, so callers must test before using
// it as an index.
int LetterOf(const std::string& path) {
  if (path.size() < 2 || path[1] != ':') return -1;
  const char letter = path[0];
  if (letter >= 'a' && letter <= 'z') return letter - 'a';
  if (letter >= 'A' && letter <= 'Z') return letter - 'A';
  return -1;
}

// Relies on `directory` ending in a backslash: "C:\WORK\" then holds "c:\work", which gets its own
// backslash here, but not "C:\WORKSHOP". Only the letters a to z are folded; other bytes must
// match exactly.
bool HoldsPath(const std::string& directory, const std::string& path) {
  std::string withSlash = path;
  if (withSlash.empty() || withSlash.back() != '\\') withSlash += '\\';
  if (withSlash.size() < directory.size()) return false;
  for (size_t i = 0; i < directory.size(); ++i) {
    char a = directory[i], b = withSlash[i];
    if (a >= 'a' && a <= 'z') a = static_cast<char>(a - 'a' + 'A');
    if (b >= 'a' && b <= 'z') b = static_cast<char>(b - 'a' + 'A');
    if (a != b) return false;
  }
  return true;
}

// Only a directory is added to `directories`, so an image or absent drive cannot become the start
// drive through the working directory.
std::unique_ptr<Drive> OpenMapping(int drive, const std::string& path,
                                   std::vector<DirectoryDrive>& directories) {
  const HostPathInfo info = LookAtPath(path);
  switch (info.kind) {
    case HostPathKind::kDirectory: {
      auto host = std::make_unique<Win32Drive>(info.fullPath);
      directories.push_back({drive, host.get(), info.fullPath, true});
      return host;
    }
    case HostPathKind::kFile:
      return OpenDiskImageDrive(info.fullPath);
    case HostPathKind::kRefused:
      return std::make_unique<AbsentDrive>(FailureDetail{MappingName(drive, path), info.reason},
                                           failure::kAccessError);
    case HostPathKind::kMissing:
      break;
  }
  return std::make_unique<AbsentDrive>(FailureDetail{MappingName(drive, path), info.reason});
}

// A SUBST drive, and a mapped directory, name the drive that holds their directory, as DOS does
// for a logical drive.
void NameHoldingDrives(const std::vector<DirectoryDrive>& directories, const DriveTable& drives) {
  for (const DirectoryDrive& entry : directories) {
    std::optional<int> holder =
        entry.mapped ? std::optional<int>(LetterOf(entry.directory)) : SubstitutedFrom(entry.drive);
    if (!holder) continue;
    // C: stands in when the path has no letter, when the holder has no drive in the table, or when
    // a drive would name itself, as with D: mapped to D:\DATA. The test for a negative number must
    // come before the index.
    if (*holder < 0 || !drives[static_cast<size_t>(*holder)] || *holder == entry.drive) {
      holder = kDriveC;
    }
    entry.host->NameParameterBlockDrive(*holder);
  }
}

// The drive that holds `path`: the one of the deepest directory among them.
const DirectoryDrive* HoldingDrive(const std::vector<DirectoryDrive>& directories,
                                   const std::string& path) {
  const DirectoryDrive* holding = nullptr;
  for (const DirectoryDrive& entry : directories) {
    // Strictly longer, so of two equal directories the first in the list, the lower letter, wins.
    if (HoldsPath(entry.directory, path) &&
        (!holding || entry.directory.size() > holding->directory.size())) {
      holding = &entry;
    }
  }
  return holding;
}

std::string DosPathText(int drive, const DosPath& path) {
  std::string text = {static_cast<char>('A' + drive), ':'};
  for (const std::string& component : path) text += "\\" + component;
  if (path.empty()) text += "\\";
  return text;
}

// Every other real drive at the directory Windows keeps for it; one that cannot be reached stays
// at its root.
void EnterDriveDirectories(DosMachine& machine, const std::vector<DirectoryDrive>& directories,
                           int start) {
  for (const DirectoryDrive& entry : directories) {
    if (entry.mapped || entry.drive == start) continue;
    const std::string current = DriveDirectory(entry.drive);
    // A text no longer than the root names nothing below it, so the drive stays where it is.
    if (current.size() <= entry.directory.size()) continue;
    const std::optional<DosPath> path = entry.host->DosPathOf(current);
    if (!path) continue;
    try {
      machine.ChangeDirectory(DosPathText(entry.drive, *path));
    } catch (const DosFailure&) {
    }
  }
}

}  // namespace

std::unique_ptr<DosMachine> MakeWin32Machine(
    Platform& platform, const std::function<std::optional<std::string>(std::string_view)>& getenv) {
  DriveTable drives;
  std::vector<DirectoryDrive> directories;
  const uint32_t letters = LogicalDriveMask();
  int lowest = -1;
  for (int drive = 0; drive < kLetters; ++drive) {
    const std::optional<std::string> mapping =
        getenv(std::string("TAVDRIVE_") + static_cast<char>('A' + drive));
    if (mapping) {
      // An empty value hides a real Windows drive too, and the letter does not count for `lowest`.
      if (mapping->empty()) continue;
      drives[static_cast<size_t>(drive)] = OpenMapping(drive, *mapping, directories);
    } else if (letters & (1U << drive)) {
      auto host = std::make_unique<Win32Drive>(DriveRoot(drive));
      directories.push_back({drive, host.get(), DriveRoot(drive), false});
      drives[static_cast<size_t>(drive)] = std::move(host);
    } else {
      continue;
    }
    if (lowest < 0) lowest = drive;
  }
  // Waits until the table is full, because a holder may have a higher letter than the drive it
  // holds.
  NameHoldingDrives(directories, drives);
  // With only D: and F: present the start is 3, D:. With no drives at all it stays C:.
  int start = (drives[kDriveC] || lowest < 0) ? kDriveC : lowest;
  DosPath directory;
  const std::string processDirectory = ProcessDirectory();
  if (const DirectoryDrive* holding = HoldingDrive(directories, processDirectory)) {
    start = holding->drive;
    // If the drive cannot express the directory as a DOS path, the start is its root.
    directory = holding->host->DosPathOf(processDirectory).value_or(DosPath{});
  }
  auto machine = std::make_unique<DosMachine>(platform, std::move(drives));
  machine->SetStartState(start, std::move(directory));
  EnterDriveDirectories(*machine, directories, start);
  return machine;
}

}  // namespace tav
