/*
 * Writes each glyph to the sink as its unchanged byte and drops the colours, so a row of several
 * colour runs goes out in one write.
 */
#include "console/stream_renderer.h"

#include <string_view>

namespace tav {

void StreamRenderer::Glyph(uint8_t c, int) {
  const char byte = static_cast<char>(c);
  sink_.Write(std::string_view(&byte, 1));
}

void StreamRenderer::Glyphs(std::string_view chars, int) {
  sink_.Write(chars);
}

void StreamRenderer::GlyphRuns(std::string_view chars, std::span<const GlyphRun>) {
  sink_.Write(chars);
}

void StreamRenderer::LineEnd() {
  sink_.Write("\r\n");
}

void StreamRenderer::Bell() {
  sink_.Write("\a");
}

void StreamRenderer::Flush() {
  sink_.Flush();
}

}  // namespace tav
