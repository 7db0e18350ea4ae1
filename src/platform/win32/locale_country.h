#pragma once

#include <optional>
#include <string_view>

#include "dos/platform.h"

namespace tav {

// The country settings from a locale's values: the date order is the order of day, month and year
// in the short date format ("M/d/yyyy", "dd.MM.yyyy", "yyyy-MM-dd"; quoted text skipped), or
// LOCALE_IDATE's digit (0 month-day-year, 1 day-month-year, 2 year-month-day) where the format
// names none; the clock is 24-hour when LOCALE_ITIME is "1".
CountryFormats CountryFromLocaleInfo(std::string_view shortDate, std::string_view idate,
                                     std::string_view itime);

// The same for the user's locale.
CountryFormats UserCountry();

}  // namespace tav
