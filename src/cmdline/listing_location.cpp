#include "cmdline/listing_location.h"

#include "cmdline/drive_exclusions.h"
#include "cmdline/drive_tokens.h"
#include "cmdline/resolve_path.h"
#include "dos/calls.h"
#include "dos/path_text.h"
#include "output/error_lines.h"
#include "state/end_program.h"
#include "state/exit_status.h"

namespace tav {

namespace {

// Cleared before the target drive's figures are read into them.
void ResetListingTotals(RunState& run) {
  ListingTotals& t = run.totals;
  t.totalBytes = 0;
  t.usedBytes = 0;
  t.driveTotalBytes = 0;
  t.driveFreeBytes = 0;
  t.fileSeen = false;
}

[[noreturn]] void ReportInvalidDrive(RunState& run) {
  run.console.PrintLine("Invalided Driveway\x07");
  TellError(run, "Invalided Driveway");
  EndProgram(exit_status::kFailure);
}

// Nothing has been changed yet, so the run ends without restoring.
void ReadTargetSpace(RunState& run) {
  ListingTotals& totals = run.totals;
  if (run.dos.GetDiskSpace(run.location.targetDrive, totals.driveTotalBytes,
                           totals.driveFreeBytes) != -1) {
    return;
  }
  if (run.options.skipRemovable) EndProgram(exit_status::kOk);
  ReportInvalidDrive(run);
}

// A listing drive that does not exist is reported like a missing target drive rather than
// listing the start drive under its name. A text that is no drive letter may still have
// selected some drive, so the start drive is put back first.
void SelectListingDrive(RunState& run) {
  run.dos.SelectDrive(run.location.listDrive);
  if (run.dos.GetCurrentDrive() == run.location.listDrive) return;
  run.dos.SelectDrive(run.location.startDrive);
  ReportInvalidDrive(run);
}

// A fetched name overwrites only its own length of the field, and a label longer than eight
// characters comes with a dot after the eighth, which the 8 + 3 split drops.
std::string ReadVolumeLabel(RunState& run) {
  DosServices& dos = run.dos;
  const std::string mask = run.location.listDrive + "*.*" + std::string(1, '\0');
  if (dos.FindFirst(mask, attr::kVolume) != SearchStatus::kFound) return {};
  std::string field(12, ' ');
  do {
    const std::string name = FoundNameText(dos);
    field.replace(0, name.size(), name);
  } while (dos.FoundAttribute() != attr::kVolume && dos.FindNext() == SearchStatus::kFound);
  return field.substr(0, 8) + field.substr(9, 3);
}

uint32_t TargetClusterBytes(RunState& run) {
  const ListingLocation& loc = run.location;
  const bool otherDrive = loc.targetDrive != loc.listDrive;
  if (otherDrive) run.dos.SelectDrive(loc.targetDrive);
  const uint32_t bytes = ClusterBytes(run.dos);
  if (otherDrive) run.dos.SelectDrive(loc.listDrive);
  return bytes;
}

// From the selection of the listing drive on, every way out restores what is recorded here.
void EnterListingDrive(RunState& run) {
  ListingLocation& loc = run.location;
  SelectListingDrive(run);
  loc.listDir = run.dos.GetCurrentDirectory(loc.listDrive);
  loc.listDriveStartDir = loc.listDir;
  if (run.options.fullPaths || run.options.showHeadings) loc.volumeLabel = ReadVolumeLabel(run);
  loc.clusterBytes = TargetClusterBytes(run);
  ResolvePath(run);
  if (loc.pattern.empty()) loc.pattern = "*.*";
  if (loc.listDir.empty()) loc.listDir = loc.listDriveStartDir;
  if (loc.listDir[0] != '\\') loc.listDir.insert(0, "\\");
  run.dos.ChangeDirectory(loc.listDir);
  // "." and ".." as the change resolved them, so that the heading names the directory entered.
  loc.listDir = ResolvedDirectoryText(loc.listDir);
  RequireListable(run.dos);
}

}  // namespace

void LocateListing(RunState& run) {
  ListingLocation& loc = run.location;
  loc.startDrive = run.dos.GetCurrentDrive();
  loc.listDrive = loc.startDrive;
  loc.startDir = run.dos.GetCurrentDirectory(loc.startDrive);
  const bool targetGiven = ParseTargetDrive(run);
  if (loc.skipListing) return;
  ParseDriveLetter(run);
  // The tree always starts at the root; a path given with it is dropped.
  if (run.options.dirTree) loc.pattern = "\\";
  if (!targetGiven) loc.targetDrive = loc.listDrive;
  ResetListingTotals(run);
  ExcludeTargetDrive(run);
  ReadTargetSpace(run);
  ExcludeListingDrive(run);
  EnterListingDrive(run);
}

}  // namespace tav
