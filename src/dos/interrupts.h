#pragma once

#include "dos/emulated_memory.h"
#include "dos/platform.h"
#include "dos/types.h"

namespace tav {

class DosMachine;

// The BIOS and DOS interrupt functions that the machine answers, over its drives, its emulated
// memory and its platform; any other function fails as DOS fails an unknown one.
class Interrupts {
 public:
  Interrupts(const DosMachine& machine, Platform& platform, EmulatedMemory& memory)
      : machine_(machine), platform_(platform), memory_(memory) {}

  // `regs` go in as loaded (segments resolved) and come out as the function leaves them.
  void Call(int interruptNumber, InterruptRegistersEx& regs);

 private:
  void Dos21(InterruptRegistersEx& regs);
  void AllocationInfo(InterruptRegistersEx& regs);
  void CountryInfo(InterruptRegistersEx& regs);
  void ParameterBlock(InterruptRegistersEx& regs);
  void Ioctl(InterruptRegistersEx& regs);

  const DosMachine& machine_;
  Platform& platform_;
  EmulatedMemory& memory_;
};

}  // namespace tav
