/*
 * Derives the date order and the clock from strftime formats: each format is reduced to its
 * conversion letters, then the date's letters are searched for the first day, month or year and
 * the time's for a 12-hour one.
 */
#include "platform/posix/locale_country.h"

#include <langinfo.h>

#include <string>

namespace tav {
namespace {

enum class Part { kNone, kDay, kMonth, kYear };

Part PartOf(char conversion) {
  switch (conversion) {
    case 'd':
    case 'e':
      return Part::kDay;
    case 'm':
    case 'b':
    case 'B':
    case 'h':
      return Part::kMonth;
    case 'y':
    case 'Y':
    case 'C':
    case 'g':
    case 'G':
      return Part::kYear;
    default:
      return Part::kNone;
  }
}

// The conversion characters of a format in order, with the composite ones spelled out and the
// E and O modifiers dropped.
std::string Conversions(std::string_view format) {
  std::string found;
  // The bound leaves a character after each % examined, so a lone % at the end is ignored.
  for (size_t i = 0; i + 1 < format.size(); ++i) {
    if (format[i] != '%') continue;
    ++i;
    if ((format[i] == 'E' || format[i] == 'O') && i + 1 < format.size()) ++i;
    const char c = format[i];
    if (c == 'D' || c == 'x') {
      found += "mdy";
    } else if (c == 'F') {
      found += "Ymd";
    } else {
      // "%%" adds a '%', which PartOf maps to kNone, so the d in "%%d" is not taken for a day.
      found += c;
    }
  }
  return found;
}

// The first of the three conversions decides: month-day-year, day-month-year, year-month-day.
DateOrder OrderOfDateFormat(std::string_view dateFormat) {
  // "%a %d %b %Y" gives "adbY": a is passed over and d decides for day-month-year.
  for (char c : Conversions(dateFormat)) {
    switch (PartOf(c)) {
      case Part::kMonth:
        return DateOrder::kMonthDayYear;
      case Part::kDay:
        return DateOrder::kDayMonthYear;
      case Part::kYear:
        return DateOrder::kYearMonthDay;
      case Part::kNone:
        break;
    }
  }
  // A format without a day, month or year, an empty one included, counts as month-day-year.
  return DateOrder::kMonthDayYear;
}

}  // namespace

CountryFormats CountryFromFormats(std::string_view dateFormat, std::string_view timeFormat) {
  CountryFormats country;
  country.dateOrder = OrderOfDateFormat(dateFormat);
  country.clock24 = Conversions(timeFormat).find_first_of("Ilr") == std::string::npos;
  return country;
}

CountryFormats LocaleCountry() {
  return CountryFromFormats(nl_langinfo(D_FMT), nl_langinfo(T_FMT));
}

}  // namespace tav
