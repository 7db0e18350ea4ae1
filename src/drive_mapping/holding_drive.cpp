#include "drive_mapping/holding_drive.h"

namespace tav {
namespace {

// What the parameter block of a drive names when no letter holds the directory it stands for:
// a drive beyond Z:, as the file system it lies in is one that no letter shows.
constexpr int kUnseenDrive = 26;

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
    logical.drive->NameParameterBlockDrive(holder ? holder->letter : kUnseenDrive);
  }
}

}  // namespace tav
