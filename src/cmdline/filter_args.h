#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "run/run_state.h"

namespace tav {

// The value switches: each reads what follows its switch into the options and cuts both out of
// the text; an unreadable value prints its message and ends the run.
void ParseSizeSwitch(Run& run, std::string& text, const std::string& sw, int64_t& bound);
void ParseTimeSwitch(Run& run, std::string& text, const std::string& sw);
void ParseDateSwitch(Run& run, std::string& text, const std::string& sw);
void ReadClockTime(Run& run);
void ReadToday(Run& run);

}  // namespace tav
