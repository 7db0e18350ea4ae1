#include "console/color_codes.h"

namespace tav {
namespace {

constexpr int kBrightBit = 8;
constexpr int kFirstBlinking = 16;
constexpr int kAnsiForeground = 30;
constexpr int kAnsiBrightForeground = 90;

// ANSI colour index of each PC colour 0 to 7 (the PC puts blue at 1, ANSI red).
constexpr int kAnsiOfPc[8] = {0, 4, 2, 6, 1, 5, 3, 7};

bool Blinking(int color) {
  return color >= kFirstBlinking;
}

bool Bright(int color) {
  return color != kNoColorSet && (color & kBrightBit) != 0;
}

// Blinking is switched on and off explicitly, so a later colour does not inherit it.
std::string AnsiChange(int from, int to) {
  const int base = to & 15;
  const int code =
      (base < kBrightBit ? kAnsiForeground : kAnsiBrightForeground) + kAnsiOfPc[base & 7];
  std::string body = Blinking(to) ? "5;" : (Blinking(from) ? "25;" : "");
  return body + std::to_string(code);
}

// The monochrome adapter's attribute: the intensity bit as bold, the blink bit as blink.
std::string MonochromeChange(int from, int to) {
  std::string body;
  const auto add = [&body](const char* part) {
    if (!body.empty()) body += ';';
    body += part;
  };
  if (Bright(from) != Bright(to)) add(Bright(to) ? "1" : "22");
  if (Blinking(from) != Blinking(to)) add(Blinking(to) ? "5" : "25");
  return body;
}

}  // namespace

std::string SgrChange(ColorMode mode, int from, int to) {
  if (from == to) return {};
  switch (mode) {
    case ColorMode::kColor:
      return AnsiChange(from, to);
    case ColorMode::kMonochrome:
      return MonochromeChange(from, to);
    case ColorMode::kNone:
      break;
  }
  return {};
}

}  // namespace tav
