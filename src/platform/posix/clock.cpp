/*
 * Splits one reading of the system clock into local calendar fields and hundredths.
 */
#include "platform/posix/clock.h"

#include <ctime>

namespace tav {

LocalTime LocalNow() {
  timespec now{};
  clock_gettime(CLOCK_REALTIME, &now);
  tm local{};
  localtime_r(&now.tv_sec, &local);
  LocalTime time;
  time.year = local.tm_year + 1900;
  time.month = local.tm_mon + 1;
  time.day = local.tm_mday;
  time.weekday = local.tm_wday;
  time.hour = local.tm_hour;
  time.minute = local.tm_min;
  time.second = local.tm_sec > 59 ? 59 : local.tm_sec;  // a leap second stays in its minute
  // Cut down, not rounded: 999,999,999 ns gives 99, so the field never reaches 100.
  time.hundredths = static_cast<int>(now.tv_nsec / 10'000'000);
  return time;
}

}  // namespace tav
