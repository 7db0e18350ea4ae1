/*
 * Checks that a RowText, which gathers the items of a row, leaves the same result as the same
 * calls made on the console one by one. Apply sends an item to either target, and Show runs a
 * writer on a recording console and on a stream console and packs what they show into an Outcome.
 * The test compares the two Outcomes and then the number of gathered pieces, so the row must not
 * only look right but also be delivered in the expected way.
 */
#include "console/row_text.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <type_traits>
#include <vector>

#include "console/console.h"
#include "console/stream_renderer.h"
#include "support/case_name.h"
#include "support/recording_renderer.h"
#include "support/string_sink.h"

namespace tav {
namespace {

// The renderer calls as short words, and how many runs of glyphs came in one piece.
class CountingRenderer : public test::RecordingRenderer {
 public:
  // The ConsoleRenderer version is called after the count, so the glyphs still reach the event
  // text and the comparison does not depend on how they were delivered.
  void GlyphRuns(std::string_view chars, std::span<const GlyphRun> runs) override {
    ++wholeRows;
    ConsoleRenderer::GlyphRuns(chars, runs);
  }

  int wholeRows = 0;
};

struct Item {
  enum Kind { kColor, kText, kName, kInPlace, kTemplate, kTab } kind;
  std::string text;
  int value = 0;
};

// On the console or on a row of it: the same calls, but for the template's line end.
template <class Target>
void Apply(Target& target, const Item& item) {
  switch (item.kind) {
    case Item::kColor:
      return target.SetColor(item.value);
    case Item::kText:
      return target.PrintText(item.text);
    case Item::kName:
      return target.PrintName(item.text);
    case Item::kInPlace:
      return target.PrintInPlace(item.text);
    case Item::kTemplate:
      // The row's PrintTemplate has no parameter for the line end. The if constexpr drops the
      // branch that does not suit the target; with a plain if both calls would have to compile for
      // both targets.
      if constexpr (std::is_same_v<Target, Console>) {
        return target.PrintTemplate(item.text, item.value, false);
      } else {
        return target.PrintTemplate(item.text, item.value);
      }
    case Item::kTab:
      return target.TabTo(item.value);
  }
}

struct RowCase {
  const char* name;
  int startColumn;
  std::vector<Item> items;
  int wholePieces;  // the gathered glyphs reach the renderer in one piece, or none
};

void PrintTo(const RowCase& c, std::ostream* os) {
  *os << c.name;
}

// What a console shows and where it stands after the items.
struct Outcome {
  std::string events;
  std::string stream;
  int row, column, color, pageRows;
  bool ranOn;

  bool operator==(const Outcome&) const = default;
};

void PrintTo(const Outcome& o, std::ostream* os) {
  *os << '"' << o.events << "\" row " << o.row << " column " << o.column << " colour " << o.color
      << " page rows " << o.pageRows << (o.ranOn ? " ran on" : "");
}

// write is called twice, on two consoles, so it must not keep anything from one call to the next.
template <class Write>
Outcome Show(const RowCase& c, Write write, int* wholeRows = nullptr) {
  CountingRenderer renderer;
  Console console(renderer);
  StringSink sink;
  StreamRenderer streamRenderer(sink);
  Console stream(streamRenderer);
  for (Console* each : {&console, &stream}) {
    each->SetColor(3);
    each->PlaceCursor(1, c.startColumn);
    each->BeginPage();
  }
  // Drops the colour and the placement of the set-up from the event text; the stream writes
  // nothing for them.
  renderer.events.clear();
  write(console);
  write(stream);
  if (wholeRows != nullptr) *wholeRows = renderer.wholeRows;
  return {renderer.events, sink.text(),        console.row(),      console.column(),
          console.color(), console.pageRows(), console.lineRanOn()};
}

class RowTextTest : public testing::TestWithParam<RowCase> {};

// Gathered or not, the items show and leave the cursor as the console's own calls do.
TEST_P(RowTextTest, ShowsWhatTheConsoleCallsShow) {
  const RowCase& c = GetParam();
  const Outcome direct = Show(c, [&](Console& console) {
    for (const Item& item : c.items) Apply(console, item);
  });
  int wholeRows = 0;
  const Outcome gathered = Show(
      c,
      [&](Console& console) {
        RowText row(console);
        for (const Item& item : c.items) Apply(row, item);
        // Hands on what is still gathered; without it a row that nothing had broken up would not
        // show.
        row.Print();
      },
      &wholeRows);
  EXPECT_EQ(gathered, direct);
  // The outcomes would also agree if the glyphs went out one at a time, so the pieces are checked
  // apart.
  EXPECT_EQ(wholeRows, c.wholePieces);
}

// After the four glyphs of the name these end at column 64, so of the next 30 only 16 fit in the
// row and the field runs on.
const std::string kSixty(60, '6');

// No piece is expected where there are no glyphs, as with a colour alone, or where a name of 20
// from column 70 needs a line end first. Blanks alone do count as a piece. A bell inside a name is
// one more glyph of the piece, whereas a bell in text printed in place rings.
INSTANTIATE_TEST_SUITE_P(
    Rows, RowTextTest,
    testing::Values(RowCase{"EntryLine",
                            1,
                            {{Item::kColor, "", 14},
                             {Item::kName, "README  TXT "},
                             {Item::kColor, "", 7},
                             {Item::kInPlace, "       123"},
                             {Item::kInPlace, " "},
                             {Item::kColor, "", 10},
                             {Item::kInPlace, " 1-03-27"},
                             {Item::kTab, "", 41},
                             {Item::kColor, "", 14},
                             {Item::kInPlace, "*"},
                             {Item::kTab, "", 59},
                             {Item::kColor, "", 12},
                             {Item::kInPlace, "R-O"}},
                            1},
                    RowCase{"EndsAtTheLastColumn", 75, {{Item::kText, "abcdef"}}, 1},
                    RowCase{"ColourAlone", 5, {{Item::kColor, "", 44}}, 0},
                    RowCase{"BlanksAloneReachNothing", 1, {{Item::kTab, "", 20}}, 1},
                    RowCase{"TabStopsWrapAround",
                            1,
                            {{Item::kTab, "", 0}, {Item::kInPlace, "a"}, {Item::kTab, "", 85}},
                            1},
                    RowCase{"NameBellIsAGlyph", 1, {{Item::kName, "a\ab"}}, 1},
                    RowCase{"TemplateFigure", 1, {{Item::kTemplate, " ###", 65}}, 1},
                    RowCase{"NextItemTakesTheFitRule",
                            75,
                            {{Item::kText, "abcdef"}, {Item::kColor, "", 2}, {Item::kText, "x"}},
                            1},
                    RowCase{"NameTooLongForTheRest", 70, {{Item::kName, std::string(20, 'n')}}, 0},
                    RowCase{"WideFieldRunsOnInPlace",
                            1,
                            {{Item::kName, "NAME"},
                             {Item::kColor, "", 9},
                             {Item::kInPlace, kSixty},
                             {Item::kInPlace, std::string(30, 'w')},
                             {Item::kColor, "", 4},
                             {Item::kTab, "", 43},
                             {Item::kInPlace, "ARC"}},
                            1},
                    RowCase{"TabBehindTheCursor",
                            50,
                            {{Item::kInPlace, "abc"}, {Item::kTab, "", 10}, {Item::kInPlace, "z"}},
                            1},
                    RowCase{"ProgramBellRings",
                            1,
                            {{Item::kText, "ab"}, {Item::kInPlace, "c\ad"}, {Item::kText, "e"}},
                            1}),
    test::CaseName());

}  // namespace
}  // namespace tav
