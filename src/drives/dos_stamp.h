#pragma once

#include <cstdint>

#include "dos/types.h"

namespace tav {

struct DosStamp {
  uint16_t date = 0;
  uint16_t time = 0;
};

inline constexpr int kFirstDosYear = 1980;
inline constexpr int kLastDosYear = 2107;
inline constexpr DosStamp kFirstDosStamp{PackDosDate(kFirstDosYear, 1, 1), PackDosTime(0, 0, 0)};
inline constexpr DosStamp kLastDosStamp{PackDosDate(kLastDosYear, 12, 31), PackDosTime(23, 59, 59)};

// A local date and time as the DOS date and time words: seconds in two-second steps, a leap
// second (60) within its minute, and moments before 1980 or after 2107 clamped to the first or
// last one DOS can hold.
constexpr DosStamp DosStampOfLocal(int year, int month, int day, int hour, int minute, int second) {
  if (year < kFirstDosYear) return kFirstDosStamp;
  if (year > kLastDosYear) return kLastDosStamp;
  return DosStamp{PackDosDate(year, month, day),
                  PackDosTime(hour, minute, second > 59 ? 59 : second)};
}

}  // namespace tav
