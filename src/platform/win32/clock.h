#pragma once

#include "dos/platform.h"

namespace tav {

// The local time of the user's time zone, to the hundredth of a second.
LocalTime LocalNow();

}  // namespace tav
