#pragma once

#include <string>

namespace tav {

// How the PC's colours reach a terminal.
enum class ColorMode {
  kColor,       // ANSI foreground colours, blinking as blink
  kMonochrome,  // a monochrome display: bright as bold, blinking as blink, the rest plain
  kNone,        // no rendition codes at all
};

// A PC colour (0 to 31) that no code has set yet.
inline constexpr int kNoColorSet = -1;

// The parameters of the one SGR code that takes the terminal from colour `from` (kNoColorSet: as
// the terminal started) to colour `to`, such as "5;97"; empty when nothing visible changes.
std::string SgrChange(ColorMode mode, int from, int to);

}  // namespace tav
