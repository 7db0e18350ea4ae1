#pragma once

#include <optional>
#include <string_view>

namespace tav {

// The display code of the terminal named by TERM: 0 (monochrome) for "dumb" and for the
// monochrome entries of the terminal database (names ending in "-m" or "-mono", or with such a
// part before a further "-" suffix), 3 (colour) for every other terminal and when TERM is unset.
int DisplayCodeForTerm(std::optional<std::string_view> term);

}  // namespace tav
