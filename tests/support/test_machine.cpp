/*
 * Builds a DosMachine in two phases: drives are collected by letter first, then the first
 * Machine() call moves them into the machine, after which no drive can be added. The start state
 * may be set in either phase.
 */
#include "support/test_machine.h"

#include <stdexcept>

namespace tav::test {

// Maps a letter of either case to 0 to 25, so 'c' and 'C' both give 2; anything else throws.
size_t TestMachine::Index(char letter) {
  const char upper = (letter >= 'a' && letter <= 'z') ? static_cast<char>(letter - 32) : letter;
  if (upper < 'A' || upper > 'Z') throw std::logic_error("no drive letter");
  return static_cast<size_t>(upper - 'A');
}

void TestMachine::RequireUnbuilt() const {
  if (machine_) throw std::logic_error("drives are set up before the machine is built");
}

MemoryDrive& TestMachine::Drive(char letter) {
  const size_t index = Index(letter);
  // Only a letter without a memory drive needs the unbuilt state, so existing drives stay
  // reachable later.
  if (!memoryDrives_[index]) {
    RequireUnbuilt();
    auto drive = std::make_unique<MemoryDrive>();
    // The plain pointer is taken before ownership moves to drives_, and later to the machine.
    memoryDrives_[index] = drive.get();
    drives_[index] = std::move(drive);
  }
  return *memoryDrives_[index];
}

void TestMachine::SetDrive(char letter, std::unique_ptr<tav::Drive> drive) {
  RequireUnbuilt();
  const size_t index = Index(letter);
  // Drops the pointer to a memory drive that the next line replaces.
  memoryDrives_[index] = nullptr;
  drives_[index] = std::move(drive);
}

DosMachine& TestMachine::Machine() {
  if (!machine_) {
    machine_ = std::make_unique<DosMachine>(platform, std::move(drives_));
    machine_->SetStartState(startDrive_, startDirectory_);
  }
  return *machine_;
}

void TestMachine::Start(char letter, std::string_view directory) {
  startDrive_ = static_cast<int>(Index(letter));
  startDirectory_ = SplitPath(directory);
  // Before the build the stored values suffice, since Machine() passes them on.
  if (machine_) machine_->SetStartState(startDrive_, startDirectory_);
}

}  // namespace tav::test
