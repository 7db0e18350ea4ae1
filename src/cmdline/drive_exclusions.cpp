#include "cmdline/drive_exclusions.h"

#include "run/end_program.h"
#include "run/exit_status.h"

namespace tav {

namespace {

constexpr int kDosInterrupt = 0x21;

// "A:" is 1, "C:" is 3; only the low byte reaches the register.
uint16_t DriveNumber(std::string_view drive) {
  const int letter = drive.empty() ? 0 : static_cast<unsigned char>(drive[0]);
  return static_cast<uint16_t>((letter - 64) & 0xFF);
}

InterruptRegisters CallDos(Run& run, const InterruptRegisters& in) {
  InterruptRegisters out;
  int interrupt = kDosInterrupt;
  run.dos.CallInterrupt(interrupt, in, out);
  return out;
}

}  // namespace

void ExcludeTargetDrive(Run& run) {
  if (run.options.skipRemovable && IsRemovableDrive(run, run.location.targetDrive)) {
    EndProgram(exit_status::kOk);
  }
}

void ExcludeListingDrive(Run& run) {
  const OptionState& o = run.options;
  const std::string& drive = run.location.listDrive;
  if ((o.skipRemovable && IsRemovableDrive(run, drive)) ||
      (o.skipNetwork && IsRemoteDrive(run, drive)) ||
      (o.skipLogical && IsLogicalDrive(run, drive))) {
    EndProgram(exit_status::kOk);
  }
}

// The carry flag is not looked at: after a failing call AX holds the error code, so only
// "function not supported" (1) reads as fixed, and an invalid drive reads as removable.
bool IsRemovableDrive(Run& run, std::string_view drive) {
  InterruptRegisters in;
  in.ax = 0x4408;
  in.bx = DriveNumber(drive);
  const int r = CallDos(run, in).ax - 1;
  return r != 0;
}

// DX goes in as 0, so a failing call reads as a local drive.
bool IsRemoteDrive(Run& run, std::string_view drive) {
  InterruptRegisters in;
  in.ax = 0x4409;
  in.bx = DriveNumber(drive);
  return (CallDos(run, in).dx & 0x1000) != 0;
}

// The parameter block's first byte names the drive it belongs to (0 = A); a letter that stands
// for another drive's directory gets that drive's block. A drive without a block (AL = FFh, as
// for a redirector) has no other drive behind it.
bool IsLogicalDrive(Run& run, std::string_view drive) {
  InterruptRegistersEx in;
  InterruptRegistersEx out;
  in.ax = 0x3200;
  in.dx = DriveNumber(drive);
  int interrupt = kDosInterrupt;
  run.dos.CallInterruptEx(interrupt, in, out);
  if ((out.ax & 0xFF) == 0xFF) return false;
  const int owner = run.dos.ReadByte(out.ds, out.bx);
  return owner + 1 != DriveNumber(drive);
}

}  // namespace tav
