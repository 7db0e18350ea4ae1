#pragma once

#include <cstdint>

namespace tav {

// The interrupts the machine answers.
namespace interrupt {
inline constexpr int kDos = 0x21;
inline constexpr int kMemorySize = 0x12;  // BIOS: conventional memory in kilobytes, in AX
}  // namespace interrupt

// The functions of interrupt 21h that the program calls, by their number in AH.
enum class DosFunction : uint8_t {
  kAllocationInfo = 0x1B,  // of the current drive: sectors per cluster in AL, sector bytes in CX
  kVersion = 0x30,
  kParameterBlock = 0x32,  // of drive DL (0 the current one): its address in DS:BX
  kCountryInfo = 0x38,     // AL 0: the current country, into the buffer at DS:DX
  kIoctl = 0x44,
};

// The IOCTL subfunctions of function 44h, by their number in AL.
enum class IoctlFunction : uint8_t {
  kDeviceInfo = 0x00,       // of handle BX: the device word in DX
  kRemovableMedium = 0x08,  // of drive BL: AX 0 removable, 1 fixed
  kRemoteDrive = 0x09,      // of drive BL: the attribute word in DX
};

// AX for a function and its subfunction.
constexpr uint16_t FunctionWord(DosFunction function, uint8_t subfunction = 0) {
  return static_cast<uint16_t>(static_cast<unsigned>(function) << 8 | subfunction);
}
constexpr uint16_t FunctionWord(IoctlFunction subfunction) {
  return FunctionWord(DosFunction::kIoctl, static_cast<uint8_t>(subfunction));
}

// Bits of the answers of function 44h.
namespace device_word {
inline constexpr uint16_t kCharacterDevice = 0x0080;  // else a file, DX's low bits its drive
inline constexpr uint16_t kConsole = 0x80D3;          // the console device's whole word
}  // namespace device_word
namespace drive_word {
inline constexpr uint16_t kRemote = 0x1000;
inline constexpr uint16_t kSubstituted = 0x8000;
}  // namespace drive_word

// The buffer of function 38h, by the offsets of the fields the program reads.
namespace country_buffer {
inline constexpr uint16_t kBytes = 34;
inline constexpr uint16_t kDateOrder =
    0x00;  // 0 month-day-year, 1 day-month-year, 2 year-month-day
inline constexpr uint16_t kClockFormat = 0x11;  // bit 0: the 24-hour clock
}  // namespace country_buffer

// The byte a drive parameter block of function 32h begins with: the number of its drive (0 = A).
inline constexpr uint16_t kParameterBlockDrive = 0x00;

}  // namespace tav
