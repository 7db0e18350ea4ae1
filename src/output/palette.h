#pragma once

#include "state/run_state.h"

namespace tav {

// The 16 colours of the PC's text screen; a colour number of 16 to 31 is the same colour blinking.
namespace color {
inline constexpr int kBlack = 0;
inline constexpr int kBlue = 1;
inline constexpr int kGreen = 2;
inline constexpr int kCyan = 3;
inline constexpr int kRed = 4;
inline constexpr int kMagenta = 5;
inline constexpr int kBrown = 6;
inline constexpr int kLightGray = 7;
inline constexpr int kDarkGray = 8;
inline constexpr int kLightBlue = 9;
inline constexpr int kLightGreen = 10;
inline constexpr int kLightCyan = 11;
inline constexpr int kLightRed = 12;
inline constexpr int kLightMagenta = 13;
inline constexpr int kYellow = 14;
inline constexpr int kWhite = 15;
inline constexpr int kBlinking = 16;
}  // namespace color

// A colour that follows the display: the bright form of `base` (0 to 7) on a colour display, the
// plain one on a monochrome display.
inline int DisplayColor(const OptionState& options, int base) {
  return options.colorDisplay ? base + 8 : base;
}

inline int SizeColor(const OptionState& options) {
  return DisplayColor(options, color::kMagenta);
}
inline int DateColor(const OptionState& options) {
  return DisplayColor(options, color::kCyan);
}
inline int TimeColor(const OptionState& options) {
  return DisplayColor(options, color::kRed);
}

}  // namespace tav
