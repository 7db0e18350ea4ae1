/*
 * Asks DOS and the BIOS about drives, standard output, country formats, memory and the screen,
 * through the DosServices passed in. The register queries load a function word and, where needed,
 * a drive or handle, raise an interrupt and decode the answer from a register or from memory it
 * points to. The screen's size is read straight from the BIOS data area. No state is kept here
 * between calls.
 */
#include "dos/calls.h"

#include <algorithm>

#include "dos/bios_data_area.h"
#include "dos/failure.h"
#include "dos/function_numbers.h"

namespace tav {
namespace {

constexpr uint16_t kStandardOutput = 1;
constexpr uint16_t kFixedMedium = 1;  // the answer of IOCTL 4408h, and the error "not supported"
constexpr size_t kNameFieldBytes = 12;

// "A:" is 1, "C:" is 3; only the low byte reaches the register.
uint16_t DriveNumber(std::string_view drive) {
  // Upper-case letters are expected: 'c' would give 35, not 3. An empty name gives 0 - 64, which
  // the mask turns into C0h.
  const int letter = drive.empty() ? 0 : static_cast<unsigned char>(drive[0]);
  return static_cast<uint16_t>((letter - 64) & 0xFF);
}

InterruptRegisters CallDos(DosServices& dos, const InterruptRegisters& in) {
  InterruptRegisters out;
  int number = interrupt::kDos;
  dos.CallInterrupt(number, in, out);
  return out;
}

InterruptRegistersEx CallDosEx(DosServices& dos, const InterruptRegistersEx& in) {
  InterruptRegistersEx out;
  int number = interrupt::kDos;
  dos.CallInterruptEx(number, in, out);
  return out;
}

}  // namespace

bool IsRemovableDrive(DosServices& dos, std::string_view drive) {
  InterruptRegisters in;
  in.ax = FunctionWord(IoctlFunction::kRemovableMedium);
  in.bx = DriveNumber(drive);
  // Any answer but 1 counts as removable, other error codes included.
  return CallDos(dos, in).ax != kFixedMedium;
}

bool IsRemoteDrive(DosServices& dos, std::string_view drive) {
  InterruptRegisters in;
  in.ax = FunctionWord(IoctlFunction::kRemoteDrive);
  in.bx = DriveNumber(drive);
  return (CallDos(dos, in).dx & drive_word::kRemote) != 0;
}

bool IsLogicalDrive(DosServices& dos, std::string_view drive) {
  InterruptRegistersEx in;
  in.ax = FunctionWord(DosFunction::kParameterBlock);
  in.dx = DriveNumber(drive);
  const InterruptRegistersEx out = CallDosEx(dos, in);
  // This test must come before the read below: without a drive there is no parameter block for
  // DS:BX to point to.
  if ((out.ax & 0xFF) == kNoSuchDrive) return false;
  const int owner = dos.ReadByte(out.ds, static_cast<uint16_t>(out.bx + kParameterBlockDrive));
  // The block counts drives from 0, DriveNumber from 1. If the block for B: names drive 0, then 0
  // + 1 differs from 2 and B: is a logical drive; if it names drive 1, B: is its own.
  return owner + 1 != DriveNumber(drive);
}

bool StdoutIsDevice(DosServices& dos) {
  InterruptRegisters in;
  in.ax = FunctionWord(IoctlFunction::kDeviceInfo);
  in.bx = kStandardOutput;
  return (CallDos(dos, in).dx & device_word::kCharacterDevice) != 0;
}

uint32_t ClusterBytes(DosServices& dos) {
  InterruptRegisters in;
  in.ax = FunctionWord(DosFunction::kAllocationInfo);
  const InterruptRegisters out = CallDos(dos, in);
  // Sectors per cluster times bytes per sector, widened before the product: 128 sectors of 512
  // bytes make 65536, which 16 bits could not hold.
  return static_cast<uint32_t>(out.ax & 0xFF) * out.cx;
}

CountryFormats CountrySettings(DosServices& dos) {
  const uint16_t segment = dos.DataSegment();
  constexpr uint16_t kBuffer = 0;
  // The answer of the call below is not checked, so the buffer is cleared first: fields that DOS
  // leaves unfilled read as 0, which for the clock means not 24-hour.
  for (uint16_t i = 0; i < country_buffer::kBytes; ++i) dos.WriteByte(segment, kBuffer + i, 0);
  InterruptRegistersEx in;
  in.ax = FunctionWord(DosFunction::kCountryInfo);
  in.ds = segment;
  in.dx = kBuffer;
  CallDosEx(dos, in);
  CountryFormats country;
  country.dateOrder =
      static_cast<DateOrder>(dos.ReadByte(segment, kBuffer + country_buffer::kDateOrder));
  country.clock24 = (dos.ReadByte(segment, kBuffer + country_buffer::kClockFormat) & 1) != 0;
  return country;
}

int ConventionalMemoryKb(DosServices& dos) {
  int number = interrupt::kMemorySize;
  InterruptRegisters in, out;
  dos.CallInterrupt(number, in, out);
  return out.ax;
}

int ScreenRows(DosServices& dos) {
  const int lastRow = dos.ReadByte(bios_data::kSegment, bios_data::kLastRow);
  // A stored 49 means 50 rows.
  return lastRow == 0 ? bios_data::kTextScreenRows : lastRow + 1;
}

// The low byte first: its read brings the whole word up to date.
int ScreenColumns(DosServices& dos) {
  const int low = dos.ReadByte(bios_data::kSegment, bios_data::kColumns);
  const int high =
      dos.ReadByte(bios_data::kSegment, static_cast<uint16_t>(bios_data::kColumns + 1));
  const int columns = low | high << 8;
  return columns == 0 ? bios_data::kTextScreenColumns : columns;
}

void RequireListable(DosServices& dos) {
  // The match itself is not used; the call is made for its failure, which passes on to the caller
  // as an exception.
  dos.FindFirst("*.*", attr::kAll);
}

bool TryChangeDir(DosServices& dos, std::string_view path) {
  try {
    dos.ChangeDirectory(path);
  } catch (const DosFailure& failed) {
    // Only a missing path becomes false; other failures go on to the caller.
    if (failed.code() != failure::kPathNotFound) throw;
    return false;
  }
  return true;
}

std::string FoundNameText(DosServices& dos) {
  std::string field(kNameFieldBytes, ' ');
  const int length = dos.FoundName(field);
  // The clamp keeps the resize within the 12 bytes of the field: a negative length gives an empty
  // name.
  field.resize(std::clamp<int>(length, 0, kNameFieldBytes));
  return field;
}

}  // namespace tav
