#pragma once

#include <optional>
#include <string_view>

namespace tav {

inline constexpr int kMonochromeDisplay = 0;
inline constexpr int kColourDisplay = 3;

// The display code of the terminal named by TERM: monochrome for "dumb" and for the monochrome
// entries of the terminal database (names ending in "-m" or "-mono", or with such a part before a
// further "-" suffix), colour for every other terminal and when TERM is unset.
int DisplayCodeForTerm(std::optional<std::string_view> term);

// A terminal of text alone, without colours or cursor movement: TERM unset, empty or "dumb".
bool IsDumbTerminal(std::optional<std::string_view> term);

}  // namespace tav
