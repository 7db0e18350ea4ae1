/*
 * Two table tests over functions that read an optional TERM value, one turning it into a display
 * code and the other telling whether the terminal is dumb.
 */
#include "platform/posix/display.h"

#include <gtest/gtest.h>

#include <optional>
#include <string_view>
#include <vector>

namespace tav {
namespace {

struct TermCase {
  std::optional<std::string_view> term;
  int code;
};

TEST(DisplayCodeForTermTest, MonochromeTerminals) {
  // A part "m" or "mono" after a dash gives 0, even with another part behind it as in
  // "screen-m-w", but "mono" as the whole name gives 3.
  const std::vector<TermCase> cases = {
      {"xterm-256color", 3}, {"linux", 3},         {"screen", 3},  {std::nullopt, 3},
      {"dumb", 0},           {"xterm-mono", 0},    {"linux-m", 0}, {"screen-m-w", 0},
      {"vt100-nav", 3},      {"tmux-256color", 3}, {"mono", 3},
  };
  for (const TermCase& c : cases) {
    EXPECT_EQ(DisplayCodeForTerm(c.term), c.code) << c.term.value_or("(unset)");
  }
}

struct DumbCase {
  std::optional<std::string_view> term;
  bool dumb;
};

TEST(IsDumbTerminalTest, UnsetEmptyOrDumb) {
  // Unset and empty both count as dumb, and the match is exact: neither a suffix nor a capital
  // letter passes.
  const std::vector<DumbCase> cases = {
      {std::nullopt, true},  {"", true},
      {"dumb", true},        {"xterm", false},
      {"xterm-mono", false}, {"dumb-emacs", false},
      {"Dumb", false},
  };
  for (const DumbCase& c : cases) {
    EXPECT_EQ(IsDumbTerminal(c.term), c.dumb) << c.term.value_or("(unset)");
  }
}

}  // namespace
}  // namespace tav
