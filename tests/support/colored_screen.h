#pragma once

#include <set>
#include <string>
#include <vector>

#include "console/renderer.h"

namespace tav::test {

// The screen as lines of text, each with the colours its characters were written in, so that
// a test can tell the colour of every printed line.
class ColoredScreen : public ConsoleRenderer {
 public:
  struct Line {
    std::string text;
    std::set<int> colors;
  };

  void Glyph(uint8_t c, int color) override {
    Current().text += static_cast<char>(c);
    Current().colors.insert(color);
  }
  void LineEnd() override { lines_.push_back({}); }
  void AutoWrap() override {}
  void Bell() override { Current().text += '\a'; }
  void PlaceCursor(int, int) override {}
  void Flush() override {}

  // The lines ended so far; the unfinished last one is left out.
  std::vector<Line> EndedLines() const {
    return std::vector<Line>(lines_.begin(), lines_.end() - 1);
  }

 private:
  Line& Current() { return lines_.back(); }

  std::vector<Line> lines_{Line{}};
};

}  // namespace tav::test
