#pragma once

#include <cstdint>
#include <string>

#include "console/renderer.h"

namespace tav::test {

// Records the renderer calls as short words, so that colours, wraps and placements show.
class RecordingRenderer : public ConsoleRenderer {
 public:
  void Glyph(uint8_t c, int color) override {
    if (color != lastColor_) events += "{" + std::to_string(color) + "}";
    lastColor_ = color;
    events += static_cast<char>(c);
  }
  void LineEnd() override { events += "|"; }
  void AutoWrap() override { events += "~"; }
  void Bell() override { events += "!"; }
  void PlaceCursor(int row, int column) override {
    events += "@" + std::to_string(row) + "," + std::to_string(column);
  }
  void Flush() override { events += "F"; }
  void Finish() override { events += "E"; }

  std::string events;

 private:
  int lastColor_ = 7;
};

}  // namespace tav::test
