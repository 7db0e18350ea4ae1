#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "run/run.h"

namespace tav {

// The value switches: each reads what follows its switch into the options and cuts both out of
// the text; an unreadable value prints its message and ends the run.
void ParseSizeSwitch(Run& run, std::string& text, const std::string& sw, int64_t& bound);
void ParseTimeSwitch(Run& run, std::string& text, const std::string& sw);
void ParseDateSwitch(Run& run, std::string& text, const std::string& sw);
void ReadClockTime(Run& run);
void ReadToday(Run& run);

bool PassesTimeFilters(const OptionState& options, int hour, int minute);
bool PassesDateFilters(const OptionState& options, int year, int month, int day);
bool PassesSizeFilters(const OptionState& options, int64_t size);

}  // namespace tav
