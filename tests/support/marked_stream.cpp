/*
 * Records screen output as text with colour and cursor marks, and runs the program against that
 * recorder.
 */
#include "support/marked_stream.h"

#include "console/console.h"
#include "run/run_program.h"

namespace tav::test {

void MarkedStreamRenderer::Glyph(uint8_t c, int color) {
  // Only a change is marked: starting from colour 7, A in 7 and then B and C in 15 give "A{15}BC".
  if (color != color_) marked += "{" + std::to_string(color) + "}";
  color_ = color;
  marked += static_cast<char>(c);
}

void MarkedStreamRenderer::PlaceCursor(int row, int column) {
  marked += "@" + std::to_string(row) + "," + std::to_string(column);
}

MarkedRun RunMarked(TestMachine& machine, const std::string& commandLine) {
  machine.platform.commandLine = commandLine;
  MarkedStreamRenderer renderer;
  Console console(renderer);
  MarkedRun result;
  result.status = RunProgram(machine.Machine(), console);
  result.marked = renderer.marked;
  return result;
}

}  // namespace tav::test
