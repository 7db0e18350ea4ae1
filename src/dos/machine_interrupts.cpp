#include <algorithm>

#include "dos/machine.h"

namespace tav {
namespace {

constexpr uint16_t kFlagsLoaded = 0x0FD5;
constexpr uint16_t kInvalidFunction = 1;
constexpr uint16_t kInvalidHandle = 6;
constexpr uint16_t kInvalidDrive = 15;
constexpr uint16_t kParameterBlockSegment = 0x0070;
constexpr uint16_t kParameterBlockSize = 0x20;
constexpr uint16_t kCountryBufferSize = 34;
constexpr uint16_t kConventionalKilobytes = 640;
constexpr uint16_t kConsoleDeviceWord = 0x80D3;
constexpr uint16_t kRemoteBit = 0x1000;
constexpr uint16_t kSubstitutedBit = 0x8000;

uint8_t High(uint16_t word) {
  return static_cast<uint8_t>(word >> 8);
}
uint8_t Low(uint16_t word) {
  return static_cast<uint8_t>(word & 0xFF);
}
void SetLow(uint16_t& word, uint8_t value) {
  word = static_cast<uint16_t>((word & 0xFF00) | value);
}

void Succeed(InterruptRegistersEx& regs) {
  regs.flags &= static_cast<uint16_t>(~kCarryFlag);
}
void Fail(InterruptRegistersEx& regs, uint16_t error) {
  regs.ax = error;
  regs.flags |= kCarryFlag;
}

}  // namespace

void DosMachine::CallInterrupt(int& interruptNumber, const InterruptRegisters& in,
                               InterruptRegisters& out) {
  InterruptRegistersEx in16;
  static_cast<InterruptRegisters&>(in16) = in;
  InterruptRegistersEx out16;
  CallInterruptEx(interruptNumber, in16, out16);
  if (interruptNumber != -1) out = out16;
}

// DS and ES hold the program's data segment unless the record names another; "out" may be "in".
void DosMachine::CallInterruptEx(int& interruptNumber, const InterruptRegistersEx& in,
                                 InterruptRegistersEx& out) {
  if (interruptNumber < 0 || interruptNumber > 255) {
    interruptNumber = -1;
    return;
  }
  InterruptRegistersEx regs = in;
  regs.flags &= kFlagsLoaded;
  if (regs.ds == 0xFFFF) regs.ds = DataSegment();
  if (regs.es == 0xFFFF) regs.es = DataSegment();
  if (interruptNumber == 0x21) {
    Dos21(regs);
  } else if (interruptNumber == 0x12) {
    regs.ax = kConventionalKilobytes;
  } else {
    Fail(regs, kInvalidFunction);  // no other service stands behind the machine
  }
  out = regs;
}

void DosMachine::Dos21(InterruptRegistersEx& regs) {
  switch (High(regs.ax)) {
    case 0x30:
      regs.ax = 0x0005;  // AL major 5, AH minor 0
      return;
    case 0x38:
      if (Low(regs.ax) == 0) return CountryInfo(regs);
      break;
    case 0x1B:
      return AllocationInfo(regs);
    case 0x32:
      return ParameterBlock(regs);
    case 0x44:
      return Ioctl(regs);
  }
  Fail(regs, kInvalidFunction);
}

// Only the fields the program reads are filled: the date order and the clock; the rest are 0.
void DosMachine::CountryInfo(InterruptRegistersEx& regs) {
  const CountryFormats country = platform_.Country();
  for (uint16_t i = 0; i < kCountryBufferSize; ++i) memory_.Write(regs.ds, regs.dx + i, 0);
  memory_.Write(regs.ds, regs.dx, static_cast<uint8_t>(country.dateOrder));
  memory_.Write(regs.ds, static_cast<uint16_t>(regs.dx + 0x11), country.clock24 ? 1 : 0);
  Succeed(regs);
}

// AL is 8 bits wide: a drive with more sectors per cluster reports bigger sectors instead, which
// keeps the cluster size the product.
void DosMachine::AllocationInfo(InterruptRegistersEx& regs) {
  Drive* current = drive(current_);
  if (!current) return SetLow(regs.ax, 0xFF);
  const DiskFigures figures = current->DiskSpace();
  uint32_t sectors = figures.sectorsPerCluster;
  uint32_t bytes = figures.bytesPerSector;
  while (sectors > 0xFF && bytes <= 0x7FFF) {
    sectors /= 2;
    bytes *= 2;
  }
  SetLow(regs.ax, static_cast<uint8_t>(std::min<uint32_t>(sectors, 0xFF)));
  regs.cx = static_cast<uint16_t>(bytes);
}

// The blocks live in emulated memory, one per drive; only the drive and unit bytes are kept.
void DosMachine::ParameterBlock(InterruptRegistersEx& regs) {
  const int index = MappedDrive(Low(regs.dx));
  if (index < 0) return SetLow(regs.ax, 0xFF);
  const int named = drive(index)->Traits().parameterBlockDrive;
  const uint8_t number = static_cast<uint8_t>(named < 0 ? index : named);
  const uint16_t offset = static_cast<uint16_t>(index * kParameterBlockSize);
  memory_.Write(kParameterBlockSegment, offset, number);
  memory_.Write(kParameterBlockSegment, static_cast<uint16_t>(offset + 1), number);
  SetLow(regs.ax, 0);
  regs.ds = kParameterBlockSegment;
  regs.bx = offset;
}

void DosMachine::Ioctl(InterruptRegistersEx& regs) {
  const uint8_t function = Low(regs.ax);
  if (function == 0x00) {
    if (regs.bx > 2) return Fail(regs, kInvalidHandle);
    const bool device = regs.bx != 1 || platform_.StdoutIsCharacterDevice();
    // The console device's word, or for a file the number of the drive it lives on.
    regs.dx = device ? kConsoleDeviceWord : static_cast<uint16_t>(current_);
    return Succeed(regs);
  }
  if (function != 0x08 && function != 0x09) return Fail(regs, kInvalidFunction);
  const int index = MappedDrive(Low(regs.bx));
  if (index < 0) return Fail(regs, kInvalidDrive);
  const DriveTraits traits = drive(index)->Traits();
  if (function == 0x08) {
    regs.ax = traits.removable ? 0 : 1;
  } else {
    const bool logical = traits.parameterBlockDrive >= 0 && traits.parameterBlockDrive != index;
    regs.dx =
        static_cast<uint16_t>((traits.remote ? kRemoteBit : 0) | (logical ? kSubstitutedBit : 0));
  }
  Succeed(regs);
}

}  // namespace tav
