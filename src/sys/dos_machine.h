#pragma once

#include <array>
#include <memory>

#include "sys/dos_services.h"
#include "sys/drive.h"
#include "sys/platform.h"

namespace tav {

using DriveTable = std::array<std::unique_ptr<Drive>, 26>;

// The emulated DOS machine: drives A: to Z:, the current drive, a current directory per drive,
// the one search area, emulated memory for interrupt buffers, and the platform behind the rest.
// Everything lives in the process; nothing outlasts the run.
class DosMachine : public DosServices {
 public:
  DosMachine(Platform& platform, DriveTable drives);
  ~DosMachine() override;

  // The start state: current drive (0 = A) and that drive's current directory.
  void SetStartState(int drive, DosPath directory);
  Drive* drive(int number) const;  // nullptr when the letter is not mapped

  // (DosServices overrides: see dos_machine.cpp)
};

}  // namespace tav
