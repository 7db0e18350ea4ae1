/*
 * Answers interrupts by changing the caller's register record in place and, for results too big
 * for registers, writing bytes into emulated memory. Call picks the interrupt, Dos21 picks the
 * function from AH, and the handlers ask the machine for drives and the platform for host facts.
 * Errors come back in two ways: IOCTL and unknown functions set the carry flag with a number in
 * AX, while the allocation and parameter block functions put kNoSuchDrive in AL and leave the
 * flags alone.
 */
#include "dos/interrupts.h"

#include <algorithm>

#include "dos/error_numbers.h"
#include "dos/function_numbers.h"
#include "dos/machine.h"

namespace tav {
namespace {

constexpr uint16_t kParameterBlockSegment = 0x0070;
constexpr uint16_t kParameterBlockSize = 0x20;
constexpr uint16_t kConventionalKilobytes = 640;
constexpr uint16_t kStandardOutput = 1;
constexpr uint16_t kLastStandardHandle = 2;

uint8_t High(uint16_t word) {
  return static_cast<uint8_t>(word >> 8);
}
uint8_t Low(uint16_t word) {
  return static_cast<uint8_t>(word & 0xFF);
}
// Keeps AH for the functions that answer in AL alone: 1B00h with 8 becomes 1B08h.
void SetLow(uint16_t& word, uint8_t value) {
  word = static_cast<uint16_t>((word & 0xFF00) | value);
}

// The record arrives with the caller's carry flag, which may be set, so success has to clear it
// explicitly. AX is left for the handler's own answer.
void Succeed(InterruptRegistersEx& regs) {
  regs.flags &= static_cast<uint16_t>(~kCarryFlag);
}
void Fail(InterruptRegistersEx& regs, uint16_t error) {
  regs.ax = error;
  regs.flags |= kCarryFlag;
}

}  // namespace

void Interrupts::Call(int interruptNumber, InterruptRegistersEx& regs) {
  if (interruptNumber == interrupt::kDos) {
    Dos21(regs);
  } else if (interruptNumber == interrupt::kMemorySize) {
    regs.ax = kConventionalKilobytes;
  } else {
    Fail(regs, dos_error::kInvalidFunction);  // no other service stands behind the machine
  }
}

void Interrupts::Dos21(InterruptRegistersEx& regs) {
  // The enum's underlying type is fixed, so any AH value converts; one without a case leaves the
  // switch and fails below.
  switch (static_cast<DosFunction>(High(regs.ax))) {
    case DosFunction::kVersion:
      regs.ax = 0x0005;  // AL major 5, AH minor 0
      return;
    case DosFunction::kCountryInfo:
      // Any other subfunction breaks out to the failure below before the buffer is touched.
      if (Low(regs.ax) == 0) return CountryInfo(regs);
      break;
    case DosFunction::kAllocationInfo:
      return AllocationInfo(regs);
    case DosFunction::kParameterBlock:
      return ParameterBlock(regs);
    case DosFunction::kIoctl:
      return Ioctl(regs);
  }
  Fail(regs, dos_error::kInvalidFunction);
}

// Only the fields the program reads are filled: the date order and the clock; the rest are 0.
void Interrupts::CountryInfo(InterruptRegistersEx& regs) {
  const CountryFormats country = platform_.Country();
  // Zeroing has to come before the two field writes, or it would wipe them. The offset narrows to
  // 16 bits, so a buffer at the end of the segment wraps within it.
  for (uint16_t i = 0; i < country_buffer::kBytes; ++i) memory_.Write(regs.ds, regs.dx + i, 0);
  memory_.Write(regs.ds, static_cast<uint16_t>(regs.dx + country_buffer::kDateOrder),
                static_cast<uint8_t>(country.dateOrder));
  memory_.Write(regs.ds, static_cast<uint16_t>(regs.dx + country_buffer::kClockFormat),
                country.clock24 ? 1 : 0);
  Succeed(regs);
}

// AL is 8 bits wide: a drive with more sectors per cluster reports bigger sectors instead, which
// keeps the cluster size the product.
void Interrupts::AllocationInfo(InterruptRegistersEx& regs) {
  Drive* current = machine_.drive(machine_.currentDrive());
  if (!current) return SetLow(regs.ax, kNoSuchDrive);
  const DiskFigures figures = current->DiskSpace();
  uint32_t sectors = figures.sectorsPerCluster;
  uint32_t bytes = figures.bytesPerSector;
  // 256 sectors of 512 bytes become 128 of 1024, still 131072 bytes per cluster. The limit on the
  // sector size keeps the doubled value inside CX: 7FFFh doubles to FFFEh, while 8000h would
  // overflow to 0.
  while (sectors > 0xFF && bytes <= 0x7FFF) {
    sectors /= 2;
    bytes *= 2;
  }
  // The loop may stop at the sector size limit with more than 255 sectors left; clamping reports
  // 255 where a bare cast would turn 256 into 0.
  SetLow(regs.ax, static_cast<uint8_t>(std::min<uint32_t>(sectors, 0xFF)));
  regs.cx = static_cast<uint16_t>(bytes);
}

// The blocks live in emulated memory, one per drive; only the drive and unit bytes are kept.
void Interrupts::ParameterBlock(InterruptRegistersEx& regs) {
  // DL 0 means the current drive and 1 means A:, but the index counts A: as 0. A result of 0 or
  // more is a mapped drive, so the pointer used below is not null.
  const int index = machine_.MappedDrive(Low(regs.dx));
  if (index < 0) return SetLow(regs.ax, kNoSuchDrive);
  const int named = machine_.drive(index)->Traits().parameterBlockDrive;
  const uint8_t number = static_cast<uint8_t>(named < 0 ? index : named);
  // Drive C:, index 2, gets offset 40h; the spacing keeps one drive's block from overlapping the
  // next.
  const uint16_t offset = static_cast<uint16_t>(index * kParameterBlockSize);
  memory_.Write(kParameterBlockSegment, static_cast<uint16_t>(offset + kParameterBlockDrive),
                number);
  memory_.Write(kParameterBlockSegment, static_cast<uint16_t>(offset + 1), number);
  SetLow(regs.ax, 0);
  regs.ds = kParameterBlockSegment;
  regs.bx = offset;
}

void Interrupts::Ioctl(InterruptRegistersEx& regs) {
  const auto function = static_cast<IoctlFunction>(Low(regs.ax));
  if (function == IoctlFunction::kDeviceInfo) {
    if (regs.bx > kLastStandardHandle) return Fail(regs, dos_error::kInvalidHandle);
    // Only handle 1 asks the platform, since handles 0 and 2 are reported as the console
    // regardless.
    const bool device = regs.bx != kStandardOutput || platform_.StdoutIsCharacterDevice();
    // The console device's word, or for a file the number of the drive it lives on.
    regs.dx = device ? device_word::kConsole : static_cast<uint16_t>(machine_.currentDrive());
    return Succeed(regs);
  }
  if (function != IoctlFunction::kRemovableMedium && function != IoctlFunction::kRemoteDrive) {
    return Fail(regs, dos_error::kInvalidFunction);
  }
  const int index = machine_.MappedDrive(Low(regs.bx));
  if (index < 0) return Fail(regs, dos_error::kInvalidDrive);
  const DriveTraits traits = machine_.drive(index)->Traits();
  if (function == IoctlFunction::kRemovableMedium) {
    regs.ax = traits.removable ? 0 : 1;
  } else {
    // A block number of -1, or one equal to the drive's own index, means that no other drive
    // stands behind the letter.
    const bool logical = traits.parameterBlockDrive >= 0 && traits.parameterBlockDrive != index;
    regs.dx = static_cast<uint16_t>((traits.remote ? drive_word::kRemote : 0) |
                                    (logical ? drive_word::kSubstituted : 0));
  }
  Succeed(regs);
}

}  // namespace tav
