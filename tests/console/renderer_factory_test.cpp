/*
 * Checks the two steps that lead to a renderer. ChooseRendering takes facts about standard output
 * and the locale, together with the colour requests of the environment, and decides on terminal or
 * stream output, the character set, the colours and the cursor control. MakeRenderer turns such a
 * choice into a renderer, which is judged by the bytes it writes for a short print.
 */
#include "console/renderer_factory.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "console/console.h"
#include "support/string_sink.h"

namespace tav {
namespace {

// Either of the two texts can bring UTF-8 about: "de_DE.utf8" is enough beside the codeset
// "ANSI_X3.4-1968", even in small letters and without the hyphen.
struct CharsetCase {
  std::string_view codeset;
  std::string_view localeName;
  bool utf8;
};

TEST(ChooseRenderingTest, Utf8FromTheLocale) {
  const std::vector<CharsetCase> cases = {
      {"UTF-8", "en_US.UTF-8", true},         {"UTF-8", "", true}, {"ANSI_X3.4-1968", "", false},
      {"ANSI_X3.4-1968", "de_DE.utf8", true},  // locale not installed
      {"ISO-8859-1", "de_DE", false},
  };
  for (const CharsetCase& c : cases) {
    const TerminalFacts facts{true, c.codeset, c.localeName, false, false};
    EXPECT_EQ(ChooseRendering(facts, {}).options.utf8, c.utf8) << c.codeset << " " << c.localeName;
  }
}

// Stands for a variable that is not set, as opposed to one set to the empty string. The two differ
// for FORCE_COLOR, whose empty value forces terminal output, while an empty NO_COLOR or
// CLICOLOR_FORCE changes nothing.
std::optional<std::string> Unset() {
  return std::nullopt;
}

struct ChoiceCase {
  const char* what;
  bool stdoutIsTerminal, dumb, monochrome;
  // The order is NO_COLOR, CLICOLOR_FORCE, FORCE_COLOR; empty braces leave the three unset.
  ColorRequests requests;
  bool terminal;
  ColorMode colors;
  bool cursorControl;
};

TEST(ChooseRenderingTest, TerminalColoursAndCursorFromTheEnvironment) {
  // NO_COLOR counts with "0" in it as with "1", but a "0" in the other two does not force. With
  // NO_COLOR set as well, a forced pipe still gets terminal output, only without colours. Forcing
  // gives a dumb or monochrome terminal full colour, yet the dumb one gets no cursor control back.
  const std::vector<ChoiceCase> cases = {
      {"colour terminal", true, false, false, {}, true, ColorMode::kColor, true},
      {"NO_COLOR=1", true, false, false, {"1", Unset(), Unset()}, true, ColorMode::kNone, true},
      {"NO_COLOR=0 is set",
       true,
       false,
       false,
       {"0", Unset(), Unset()},
       true,
       ColorMode::kNone,
       true},
      {"NO_COLOR empty", true, false, false, {"", Unset(), Unset()}, true, ColorMode::kColor, true},
      {"dumb terminal", true, true, true, {}, true, ColorMode::kNone, false},
      {"monochrome terminal", true, false, true, {}, true, ColorMode::kMonochrome, true},
      {"file or pipe", false, false, false, {}, false, ColorMode::kColor, true},
      {"pipe, CLICOLOR_FORCE=1",
       false,
       false,
       false,
       {Unset(), "1", Unset()},
       true,
       ColorMode::kColor,
       true},
      {"pipe, CLICOLOR_FORCE=0",
       false,
       false,
       false,
       {Unset(), "0", Unset()},
       false,
       ColorMode::kColor,
       true},
      {"pipe, CLICOLOR_FORCE empty",
       false,
       false,
       false,
       {Unset(), "", Unset()},
       false,
       ColorMode::kColor,
       true},
      {"pipe, FORCE_COLOR empty",
       false,
       false,
       false,
       {Unset(), Unset(), ""},
       true,
       ColorMode::kColor,
       true},
      {"pipe, FORCE_COLOR=3",
       false,
       false,
       false,
       {Unset(), Unset(), "3"},
       true,
       ColorMode::kColor,
       true},
      {"pipe, FORCE_COLOR=0",
       false,
       false,
       false,
       {Unset(), Unset(), "0"},
       false,
       ColorMode::kColor,
       true},
      {"pipe, forced, NO_COLOR wins",
       false,
       false,
       false,
       {"1", "1", "1"},
       true,
       ColorMode::kNone,
       true},
      {"dumb terminal, forced",
       true,
       true,
       true,
       {Unset(), "1", Unset()},
       true,
       ColorMode::kColor,
       false},
      {"monochrome terminal, forced",
       true,
       false,
       true,
       {Unset(), Unset(), "1"},
       true,
       ColorMode::kColor,
       true},
  };
  for (const ChoiceCase& c : cases) {
    const TerminalFacts facts{c.stdoutIsTerminal, "UTF-8", "", c.dumb, c.monochrome};
    const RenderingChoice choice = ChooseRendering(facts, c.requests);
    EXPECT_EQ(choice.terminal, c.terminal) << c.what;
    // The colours and the cursor control written in the stream cases are not compared.
    if (!choice.terminal) continue;
    EXPECT_EQ(choice.options.colors, c.colors) << c.what;
    EXPECT_EQ(choice.options.cursorControl, c.cursorControl) << c.what;
    // Forced into a file or a pipe, each line sets its colour anew; a terminal keeps its bytes.
    EXPECT_EQ(choice.options.colorEachLine, !c.stdoutIsTerminal) << c.what;
  }
}

TEST(MakeRendererTest, TerminalOrStream) {
  for (const bool terminal : {true, false}) {
    StringSink sink;
    auto renderer = MakeRenderer(sink, {terminal, TerminalOptions{true, ColorMode::kColor, true}});
    Console console(*renderer);
    console.SetColor(14);
    console.PrintLine("\xB3");
    // On the terminal, byte B3h becomes a UTF-8 line character behind the colour's escape
    // sequence; the stream passes the byte through and drops the colour.
    EXPECT_EQ(sink.text(), terminal ? "\x1b[93m│\r\n" : "\xB3\r\n");
  }
}

}  // namespace
}  // namespace tav
