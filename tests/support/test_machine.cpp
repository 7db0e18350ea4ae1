/*
 * Builds an emulated DOS machine for a test from the drives, interrupt answers and bytes it sets
 * up. The drives gather in a table that the first Machine() call moves into a ScriptedMachine;
 * adding a drive after that throws std::logic_error. Answers and planted bytes are shared by
 * reference, so a test can still change them once the machine stands.
 */
#include "support/test_machine.h"

#include <stdexcept>
#include <utility>

#include "dos/emulated_memory.h"

namespace tav::test {
namespace {

// The machine itself but for the requests and bytes the test scripted.
class ScriptedMachine final : public DosMachine {
 public:
  ScriptedMachine(Platform& platform, DriveTable drives,
                  const std::map<uint16_t, InterruptRegistersEx>& answers,
                  std::map<uint16_t, InterruptRegistersEx>& asked,
                  const std::map<uint32_t, uint8_t>& plantedBytes)
      : DosMachine(platform, std::move(drives)),
        answers_(answers),
        asked_(asked),
        plantedBytes_(plantedBytes) {}

  void CallInterruptEx(int& number, const InterruptRegistersEx& in,
                       InterruptRegistersEx& out) override {
    // The whole of AX must match: an answer under 0x4400 does not serve a request with 0x4401,
    // which goes to the machine.
    const auto found = number == 0x21 ? answers_.find(in.ax) : answers_.end();
    if (found == answers_.end()) return DosMachine::CallInterruptEx(number, in, out);
    // A repeated request overwrites the earlier one, so the last registers per AX remain.
    asked_[in.ax] = in;
    out = found->second;
  }
  uint8_t ReadByte(uint16_t segment, uint16_t offset) override {
    const auto planted = plantedBytes_.find(EmulatedMemory::Linear(segment, offset));
    return planted == plantedBytes_.end() ? DosMachine::ReadByte(segment, offset) : planted->second;
  }

 private:
  const std::map<uint16_t, InterruptRegistersEx>& answers_;
  std::map<uint16_t, InterruptRegistersEx>& asked_;
  const std::map<uint32_t, uint8_t>& plantedBytes_;
};

}  // namespace

size_t TestMachine::Index(char letter) {
  // For example 'c' (99) becomes 'C' (67), which gives index 2, the default start drive.
  const char upper = (letter >= 'a' && letter <= 'z') ? static_cast<char>(letter - 32) : letter;
  if (upper < 'A' || upper > 'Z') throw std::logic_error("no drive letter");
  return static_cast<size_t>(upper - 'A');
}

void TestMachine::RequireUnbuilt() const {
  if (machine_) throw std::logic_error("drives are set up before the machine is built");
}

MemoryDrive& TestMachine::Drive(char letter) {
  const size_t index = Index(letter);
  if (!memoryDrives_[index]) {
    RequireUnbuilt();
    auto drive = std::make_unique<MemoryDrive>();
    // The plain pointer stays good when ownership moves on to the table and then the machine,
    // because the drive itself does not move.
    memoryDrives_[index] = drive.get();
    drives_[index] = std::move(drive);
  }
  return *memoryDrives_[index];
}

void TestMachine::SetDrive(char letter, std::unique_ptr<tav::Drive> drive) {
  RequireUnbuilt();
  const size_t index = Index(letter);
  // The assignment below may destroy a memory drive, so its pointer is dropped first.
  memoryDrives_[index] = nullptr;
  drives_[index] = std::move(drive);
}

DosMachine& TestMachine::Machine() {
  if (!machine_) {
    machine_ = std::make_unique<ScriptedMachine>(platform, std::move(drives_), interruptAnswers,
                                                 asked, plantedBytes_);
    machine_->SetStartState(startDrive_, startDirectory_);
  }
  return *machine_;
}

void TestMachine::Start(char letter, std::string_view directory) {
  startDrive_ = static_cast<int>(Index(letter));
  startDirectory_ = SplitPath(directory);
  if (machine_) machine_->SetStartState(startDrive_, startDirectory_);
}

void TestMachine::PlantByte(uint16_t segment, uint16_t offset, uint8_t value) {
  plantedBytes_[EmulatedMemory::Linear(segment, offset)] = value;
}

}  // namespace tav::test
