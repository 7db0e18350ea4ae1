#pragma once

#include <array>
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

  // The memory drive behind `letter`, made on first use (before the machine is built).
  MemoryDrive& Drive(char letter);
  // Any other kind of drive behind `letter` (before the machine is built).
  void SetDrive(char letter, std::unique_ptr<tav::Drive> drive);
  DosMachine& Machine();
  // The start state: current drive and its directory ("\DOCS"); the machine starts at C:\.
  void Start(char letter, std::string_view directory);

 private:
  static size_t Index(char letter);
  void RequireUnbuilt() const;

  DriveTable drives_;
  std::array<MemoryDrive*, 26> memoryDrives_{};
  std::unique_ptr<DosMachine> machine_;
  int startDrive_ = 2;
  DosPath startDirectory_;
};

}  // namespace tav::test
