/*
 * Copies the Windows local time, field by field, into the program's own record.
 */
#include "platform/win32/clock.h"

#include <windows.h>

namespace tav {

LocalTime LocalNow() {
  SYSTEMTIME local{};
  GetLocalTime(&local);
  LocalTime time;
  time.year = local.wYear;
  time.month = local.wMonth;
  time.day = local.wDay;
  time.weekday = local.wDayOfWeek;
  time.hour = local.wHour;
  time.minute = local.wMinute;
  time.second = local.wSecond;
  // Rounded down to whole hundredths: 987 ms gives 98.
  time.hundredths = local.wMilliseconds / 10;
  return time;
}

}  // namespace tav
