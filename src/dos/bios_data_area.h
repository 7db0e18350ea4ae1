#pragma once

#include <cstdint>

namespace tav {

// The bytes of the BIOS data area that the machine keeps, by their address.
namespace bios_data {
inline constexpr uint16_t kSegment = 0x0040;
// The screen's columns, a word, kept by the video BIOS.
inline constexpr uint16_t kColumns = 0x004A;
// The screen's rows less one, kept by the video BIOS of the EGA and later adapters.
inline constexpr uint16_t kLastRow = 0x0084;
// The rows of the PC's text screen: what an adapter that leaves kLastRow 0 shows.
inline constexpr int kTextScreenRows = 25;
// The columns of the PC's text screen: what a word of 0 stands for.
inline constexpr int kTextScreenColumns = 80;
}  // namespace bios_data

}  // namespace tav
