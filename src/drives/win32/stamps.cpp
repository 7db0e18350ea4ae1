#include "drives/win32/stamps.h"

namespace tav {

LocalStamps::LocalStamps() {
  zoneKnown_ = GetDynamicTimeZoneInformation(&zone_) != TIME_ZONE_ID_INVALID;
}

const TIME_ZONE_INFORMATION* LocalStamps::RulesOf(int year) {
  auto found = rules_.find(year);
  if (found == rules_.end()) {
    TIME_ZONE_INFORMATION rules{};
    std::optional<TIME_ZONE_INFORMATION> known;
    if (zoneKnown_ && GetTimeZoneInformationForYear(static_cast<USHORT>(year), &zone_, &rules)) {
      known = rules;
    }
    found = rules_.emplace(year, known).first;
  }
  return found->second ? &*found->second : nullptr;
}

// A time beyond what a SYSTEMTIME holds (year 30827) is past DOS's end; one that cannot be made
// local is taken as it is.
DosStamp LocalStamps::Of(const FILETIME& utc) {
  SYSTEMTIME universal{};
  if (!FileTimeToSystemTime(&utc, &universal)) return kLastDosStamp;
  SYSTEMTIME local = universal;
  const TIME_ZONE_INFORMATION* rules = RulesOf(universal.wYear);
  if (!SystemTimeToTzSpecificLocalTime(rules, &universal, &local)) local = universal;
  return DosStampOfLocal(local.wYear, local.wMonth, local.wDay, local.wHour, local.wMinute,
                         local.wSecond);
}

}  // namespace tav
