#pragma once

#include "dos/platform.h"

namespace tav {

// The local time of the process's time zone (set up once by tzset), to the hundredth of a second.
LocalTime LocalNow();

}  // namespace tav
