#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "run/run_state.h"

namespace tav {

// The value switches: each reads what follows its switch into the given bound and cuts both out
// of the text; an unreadable value prints its message and ends the run. A switch at the end of
// the text stands for the time or date of now.
void ParseSizeSwitch(RunState& run, std::string& text, std::string_view sw, int64_t& bound);
void ParseTimeSwitch(RunState& run, std::string& text, std::string_view sw, FilterTime& time);
void ParseDateSwitch(RunState& run, std::string& text, std::string_view sw, FilterDate& date);

}  // namespace tav
