#pragma once

#include <time.h>

#include "drives/dos_stamp.h"

namespace tav {

// A host time as the DOS date and time words in local time: seconds in two-second steps, and
// times before 1980 or after 2107 clamped to the first or last moment DOS can hold.
DosStamp DosStampOf(time_t seconds);

}  // namespace tav
