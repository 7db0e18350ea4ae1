#pragma once

#include <string_view>

#include "console/output_sink.h"
#include "console/renderer.h"

namespace tav {

// The DOS byte stream of a redirected output: code-page-437 bytes as they are, CR LF for every
// line end, 07h for the bell; colour, cursor placement and the wrap after column 80 add nothing.
class StreamRenderer : public ConsoleRenderer {
 public:
  explicit StreamRenderer(OutputSink& sink) : sink_(sink) {}

  void Glyph(uint8_t c, int color) override;
  void Glyphs(std::string_view chars, int color) override;
  void GlyphRuns(std::string_view chars, std::span<const GlyphRun> runs) override;
  void LineEnd() override;
  void AutoWrap() override {}
  void Bell() override;
  void PlaceCursor(int, int) override {}
  void Flush() override;

 private:
  OutputSink& sink_;
};

}  // namespace tav
