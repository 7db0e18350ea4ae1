#pragma once

#include <string>

#include "console/renderer.h"
#include "support/test_machine.h"

namespace tav::test {

// The DOS byte stream with the screen events that a plain stream drops: "{n}" before a glyph
// whose colour differs from the glyph before it (the screen starts in colour 7) and "@r,c" for a
// cursor placement. Line ends are CR LF, the bell 07h, as in the plain stream.
class MarkedStreamRenderer : public ConsoleRenderer {
 public:
  void Glyph(uint8_t c, int color) override;
  void LineEnd() override { marked += "\r\n"; }
  void AutoWrap() override {}
  void Bell() override { marked += '\a'; }
  void PlaceCursor(int row, int column) override;
  void Flush() override {}

  std::string marked;

 private:
  int color_ = 7;
};

struct MarkedRun {
  int status = 0;
  std::string marked;
};

// The whole program in-process, as RunTav runs it, through the marking renderer.
MarkedRun RunMarked(TestMachine& machine, const std::string& commandLine);

}  // namespace tav::test
