/*
 * Chooses the start drive and directory from the working directory, then gives the other drives
 * over directories the ones the host keeps for them.
 */
#include "drive_mapping/start_state.h"

#include <utility>

namespace tav {
namespace {

constexpr int kDriveC = 2;
constexpr int kLetters = 26;

int StartLetter(const DosMachine& machine) {
  if (machine.drive(kDriveC)) return kDriveC;
  for (int letter = 0; letter < kLetters; ++letter) {
    if (machine.drive(letter)) return letter;
  }
  // Without a single drive the start letter is still C:.
  return kDriveC;
}

}  // namespace

void EnterStartState(DosMachine& machine, const MappingHost& host,
                     const std::vector<LetterDirectory>& directories,
                     const std::string& workingDirectory) {
  int start = StartLetter(machine);
  DosPath directory;
  if (const LetterDirectory* holding = DeepestHolder(host, directories, workingDirectory)) {
    start = holding->letter;
    // A working directory with no DOS form leaves the start at the root of the drive that holds
    // it.
    directory = holding->drive->DosPathOf(workingDirectory).value_or(DosPath{});
  }
  for (const LetterDirectory& entry : directories) {
    // The start letter is skipped because its directory comes from the working directory, not from
    // the kept one.
    if (entry.letter == start || !entry.place.keptDirectory) continue;
    if (std::optional<DosPath> kept = entry.drive->DosPathOf(*entry.place.keptDirectory)) {
      machine.SetStartDirectory(entry.letter, std::move(*kept));
    }
  }
  machine.SetStartState(start, std::move(directory));
}

}  // namespace tav
