#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>

#include "console/renderer.h"

namespace tav {

// The 80 x 25 text screen: cursor, column-81 state, colour, fit rule, tabs and templates.
// Rows 1 to 24 scroll; row 25 is reached only by PlaceCursor. It also counts the rows of the
// window that its output has filled since a page began, for the "/P" pause.
class Console {
 public:
  static constexpr int kColumns = 80;
  static constexpr int kTextRows = 24;
  static constexpr int kStatusRow = 25;

  explicit Console(ConsoleRenderer& renderer);
  Console(const Console&) = delete;
  Console& operator=(const Console&) = delete;

  void PrintText(std::string_view text);
  void PrintLine(std::string_view text = {});
  // As PrintText, for what a disk holds (names, paths, labels): every byte shows as its glyph, 07h
  // too; only the program's own texts ring the bell.
  void PrintName(std::string_view text);
  void PrintNumber(int64_t value);
  void PrintTemplate(std::string_view tmpl, int64_t value, bool lineEnd);
  // Writes the characters as a template's own are written: from the cursor on, without the fit
  // rule, so that a row running past the last column goes on in the next one.
  void PrintInPlace(std::string_view chars);
  void TabTo(int column);
  void SetColor(int foreground);
  void PlaceCursor(int row, int column);
  void Flush();   // before a wait for a key
  void Finish();  // once, at the end of the run (resets a terminal's colour, then flushes)

  int row() const { return cursor_.row; }
  int column() const { return cursor_.column; }  // 1 to 81
  int color() const { return cursor_.color; }
  // The line written since the last line end ran on past the last column into the next row.
  bool lineRanOn() const { return cursor_.ranOn; }

  // The page of the pause begins at the cursor, on a fresh row of the window.
  void BeginPage();
  // The width of the window that shows the screen, from now on: a row of the screen whose
  // glyphs reach beyond it fills more than one of the window's rows. 0 or less: 80.
  void SetWindowColumns(int columns);
  // The rows of the window that the output since the page began holds: every row ended, the
  // empty ones too, and the cursor's row once something shows on it. Blanks show only when
  // something follows them on their row, as on the terminal.
  int pageRows() const;
  // The page's rows as they would be once `print` has written: it runs without reaching the
  // screen, and the console is then as before.
  int PageRowsAfter(const std::function<void()>& print);

 private:
  // Where the output stands; kept whole so that a measured print can be taken back.
  struct Cursor {
    int row = 1;
    int column = 1;
    int color = 7;
    bool ranOn = false;
    int pageRowsEnded = 0;  // the rows of the window that the page's ended rows fill
    int rowReach = 0;       // the column of the last glyph that shows on the cursor's row
  };

  // Takes what a measured print writes and shows nothing.
  class Muted : public ConsoleRenderer {
   public:
    void Glyph(uint8_t, int) override {}
    void Glyphs(std::string_view, int) override {}
    void LineEnd() override {}
    void AutoWrap() override {}
    void Bell() override {}
    void PlaceCursor(int, int) override {}
    void Flush() override {}
  };

  // An item that does not fit in the rest of the row starts a new one.
  void FitItem(std::string_view text);
  void Put(std::string_view chars, bool bellsRing = true);  // writes without the fit rule
  // Glyphs laid out by a RowText, which fit in the cursor's row, and the colour in force after
  // them.
  void PutRow(std::string_view chars, std::span<const GlyphRun> runs, int color);
  void Glyphs(std::string_view chars);   // that fit in the cursor's row
  void Advance(std::string_view chars);  // the cursor past written glyphs
  void LineEnd();
  void Wrap();
  void NextRow();
  int WindowRows(int reach) const;

  friend class RowText;

  ConsoleRenderer& screen_;
  Muted muted_;
  ConsoleRenderer* renderer_;  // the screen, or nothing while a print is measured
  Cursor cursor_;
  int windowColumns_ = kColumns;
};

}  // namespace tav
