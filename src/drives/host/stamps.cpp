#include "drives/host/stamps.h"

namespace tav {
namespace {

constexpr int kFirstYear = 1980;
constexpr int kLastYear = 2107;

constexpr DosStamp kFirst{(1 << 5) | 1, 0};
constexpr DosStamp kLast{((kLastYear - kFirstYear) << 9) | (12 << 5) | 31,
                         (23 << 11) | (59 << 5) | 29};

}  // namespace

DosStamp DosStampOf(time_t seconds) {
  struct tm local {};
  if (::localtime_r(&seconds, &local) == nullptr) return seconds < 0 ? kFirst : kLast;
  const int year = local.tm_year + 1900;
  if (year < kFirstYear) return kFirst;
  if (year > kLastYear) return kLast;
  DosStamp stamp;
  stamp.date =
      static_cast<uint16_t>((year - kFirstYear) << 9 | (local.tm_mon + 1) << 5 | local.tm_mday);
  // A leap second (60) stays within the minute.
  const int second = local.tm_sec > 59 ? 59 : local.tm_sec;
  stamp.time = static_cast<uint16_t>(local.tm_hour << 11 | local.tm_min << 5 | second / 2);
  return stamp;
}

}  // namespace tav
