#include "drive_mapping/holding_drive.h"

namespace tav {
namespace {

constexpr int kDriveC = 2;

}  // namespace

const LetterDirectory* DeepestHolder(const MappingHost& host,
                                     const std::vector<LetterDirectory>& directories,
                                     const std::string& path, int except) {
  const LetterDirectory* holding = nullptr;
  size_t deepest = 0;
  for (const LetterDirectory& entry : directories) {
    const size_t held = host.HeldLength(entry.place.directory, path);
    if (entry.letter != except && held > deepest) {
      deepest = held;
      holding = &entry;
    }
  }
  return holding;
}

void NameHoldingDrives(const MappingHost& host, const std::vector<LetterDirectory>& directories) {
  for (const LetterDirectory& logical : directories) {
    if (!logical.place.standsFor) continue;
    const LetterDirectory* holder =
        DeepestHolder(host, directories, *logical.place.standsFor, logical.letter);
    logical.drive->NameParameterBlockDrive(holder ? holder->letter : kDriveC);
  }
}

}  // namespace tav
