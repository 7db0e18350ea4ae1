#pragma once

#include <string_view>

#include "dos/platform.h"

namespace tav {

// The country settings of a locale from its date and time formats (strftime conversions): the
// date order is the order of the day, month and year conversions of the date format, and the
// clock is 24-hour unless the time format uses a 12-hour conversion (%I, %l, %r).
CountryFormats CountryFromFormats(std::string_view dateFormat, std::string_view timeFormat);

// The same for the locale in force (set up once by main).
CountryFormats LocaleCountry();

}  // namespace tav
