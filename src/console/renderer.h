#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

namespace tav {

// So many characters in one colour.
struct GlyphRun {
  size_t length;
  int color;
};

// How the console model's events reach standard output: as the DOS byte stream (a file or a
// pipe) or drawn on today's terminal.
class ConsoleRenderer {
 public:
  virtual ~ConsoleRenderer() = default;

  virtual void Glyph(uint8_t c, int color) = 0;  // one code-page-437 character at the cursor
  // Characters that fit in the row, one after the other; a 07h among them is its glyph, the bell
  // comes by Bell().
  virtual void Glyphs(std::string_view chars, int color) {
    for (char c : chars) Glyph(static_cast<uint8_t>(c), color);
  }
  // Characters that fit in the row, in runs of their colours: as Glyphs for each run in turn.
  virtual void GlyphRuns(std::string_view chars, std::span<const GlyphRun> runs) {
    for (const GlyphRun& run : runs) {
      Glyphs(chars.substr(0, run.length), run.color);
      chars.remove_prefix(run.length);
    }
  }
  virtual void LineEnd() = 0;
  virtual void AutoWrap() = 0;  // the cursor leaves a full line of 80 columns
  virtual void Bell() = 0;
  virtual void PlaceCursor(int row, int column) = 0;
  virtual void Flush() = 0;  // before a wait for a key
  // Once, at the end of the run: leaves the output device as it was found, then flushes.
  virtual void Finish() { Flush(); }
};

}  // namespace tav
