/*
 * Converts a host time to a DOS stamp by way of the local calendar.
 */
#include "drives/host/stamps.h"

namespace tav {

DosStamp DosStampOf(time_t seconds) {
  struct tm local {};
  // The conversion fails when the year does not fit an int, so the sign alone tells which end to
  // clamp to.
  if (::localtime_r(&seconds, &local) == nullptr)
    return seconds < 0 ? kFirstDosStamp : kLastDosStamp;
  return DosStampOfLocal(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour,
                         local.tm_min, local.tm_sec);
}

}  // namespace tav
