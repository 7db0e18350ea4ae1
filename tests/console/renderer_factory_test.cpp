#include "console/renderer_factory.h"

#include <gtest/gtest.h>

#include <optional>
#include <string_view>
#include <vector>

#include "console/console.h"
#include "support/string_sink.h"

namespace tav {
namespace {

struct OptionsCase {
  std::string_view codeset;
  std::string_view localeName;
  std::optional<std::string_view> noColor;
  bool utf8;
  bool color;
};

TEST(ChooseTerminalOptionsTest, CharsetAndNoColor) {
  const std::vector<OptionsCase> cases = {
      {"UTF-8", "en_US.UTF-8", std::nullopt, true, true},
      {"UTF-8", "", std::nullopt, true, true},
      {"ANSI_X3.4-1968", "", std::nullopt, false, true},
      {"ANSI_X3.4-1968", "de_DE.utf8", std::nullopt, true, true},  // locale not installed
      {"ISO-8859-1", "de_DE", std::nullopt, false, true},
      {"UTF-8", "C.UTF-8", "1", true, false},
      {"UTF-8", "C.UTF-8", "", true, true},
  };
  for (const OptionsCase& c : cases) {
    const TerminalOptions options = ChooseTerminalOptions(c.codeset, c.localeName, c.noColor);
    EXPECT_EQ(options.utf8, c.utf8) << c.codeset << " " << c.localeName;
    EXPECT_EQ(options.color, c.color) << c.codeset << " " << c.localeName;
  }
}

TEST(MakeRendererTest, TerminalOrStream) {
  for (const bool terminal : {true, false}) {
    StringSink sink;
    auto renderer = MakeRenderer(sink, terminal, TerminalOptions{true, true});
    Console console(*renderer);
    console.SetColor(14);
    console.PrintLine("\xB3");
    EXPECT_EQ(sink.text(), terminal ? "\x1b[93m│\r\n" : "\xB3\r\n");
  }
}

}  // namespace
}  // namespace tav
