#pragma once

#include <windows.h>

#include <map>
#include <optional>

#include "drives/dos_stamp.h"

namespace tav {

// File times (UTC) as DOS stamps in local time, each with the time zone's rules for its own year
// (its daylight saving or not, as Explorer shows it), clamped to 1980-2107.
class LocalStamps {
 public:
  LocalStamps();  // reads the time zone once

  DosStamp Of(const FILETIME& utc);

 private:
  // The zone's rules in `year`; none when Windows has none for it.
  const TIME_ZONE_INFORMATION* RulesOf(int year);

  DYNAMIC_TIME_ZONE_INFORMATION zone_{};
  bool zoneKnown_ = false;
  std::map<int, std::optional<TIME_ZONE_INFORMATION>> rules_;
};

}  // namespace tav
