#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <string_view>

#include "dos/machine.h"
#include "support/memory_drive.h"
#include "support/scripted_platform.h"

namespace tav::test {

// A DosMachine over a scripted platform and drives set up by the test. Set the drives up first,
// then call Machine(); the drives stay reachable through Drive() afterwards.
class TestMachine {
 public:
  ScriptedPlatform platform;
  // Interrupt 21h requests answered by the test in place of the machine, keyed by AX: the answers
  // no drive or platform gives (a failing call, another drive's parameter block). The registers
  // each came with are kept in `asked`.
  std::map<uint16_t, InterruptRegistersEx> interruptAnswers;
  std::map<uint16_t, InterruptRegistersEx> asked;

  // The memory drive behind `letter`, made on first use (before the machine is built).
  MemoryDrive& Drive(char letter);
  // Any other kind of drive behind `letter` (before the machine is built).
  void SetDrive(char letter, std::unique_ptr<tav::Drive> drive);
  DosMachine& Machine();
  // The start state: current drive and its directory ("\DOCS"); the machine starts at C:\.
  void Start(char letter, std::string_view directory);
  // A byte that reads as `value` whatever the machine keeps there: a BIOS byte that the machine
  // refreshes from the platform, as an adapter the platform cannot be leaves it.
  void PlantByte(uint16_t segment, uint16_t offset, uint8_t value);

 private:
  static size_t Index(char letter);
  void RequireUnbuilt() const;

  DriveTable drives_;
  std::array<MemoryDrive*, 26> memoryDrives_{};
  std::unique_ptr<DosMachine> machine_;
  int startDrive_ = 2;
  DosPath startDirectory_;
  std::map<uint32_t, uint8_t> plantedBytes_;
};

}  // namespace tav::test
