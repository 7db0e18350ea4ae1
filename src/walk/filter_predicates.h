#pragma once

#include <cstdint>

#include "state/run_state.h"

namespace tav {

// Whether an entry's time, date and size pass the filters of the time, date and size switches.
bool PassesTimeFilters(const OptionState& options, int hour, int minute);
bool PassesDateFilters(const OptionState& options, int year, int month, int day);
bool PassesSizeFilters(const OptionState& options, int64_t size);

}  // namespace tav
