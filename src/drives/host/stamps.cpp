#include "drives/host/stamps.h"

#include "dos/types.h"

namespace tav {
namespace {

constexpr int kFirstYear = 1980;
constexpr int kLastYear = 2107;

constexpr DosStamp kFirst{PackDosDate(kFirstYear, 1, 1), PackDosTime(0, 0, 0)};
constexpr DosStamp kLast{PackDosDate(kLastYear, 12, 31), PackDosTime(23, 59, 59)};

}  // namespace

DosStamp DosStampOf(time_t seconds) {
  struct tm local {};
  if (::localtime_r(&seconds, &local) == nullptr) return seconds < 0 ? kFirst : kLast;
  const int year = local.tm_year + 1900;
  if (year < kFirstYear) return kFirst;
  if (year > kLastYear) return kLast;
  // A leap second (60) stays within the minute.
  const int second = local.tm_sec > 59 ? 59 : local.tm_sec;
  return DosStamp{PackDosDate(year, local.tm_mon + 1, local.tm_mday),
                  PackDosTime(local.tm_hour, local.tm_min, second)};
}

}  // namespace tav
