#include "platform/win32/locale_country.h"

#include <windows.h>

#include <string>

#include "text/utf16.h"

namespace tav {
namespace {

std::optional<DateOrder> OrderOfFormat(std::string_view format) {
  bool quoted = false;
  for (char c : format) {
    if (c == '\'') quoted = !quoted;
    if (quoted) continue;
    if (c == 'M') return DateOrder::kMonthDayYear;
    if (c == 'd') return DateOrder::kDayMonthYear;
    if (c == 'y') return DateOrder::kYearMonthDay;
  }
  return std::nullopt;
}

std::string LocaleValue(LCTYPE type) {
  wchar_t value[LOCALE_NAME_MAX_LENGTH * 2] = {};
  const int length =
      GetLocaleInfoEx(LOCALE_NAME_USER_DEFAULT, type, value, LOCALE_NAME_MAX_LENGTH * 2);
  // The length counts the closing null: 0 is a failure, 1 an empty value, and "1" comes back as 2.
  if (length <= 1) return {};
  return WideToUtf8(std::wstring_view(value, static_cast<size_t>(length - 1)));
}

}  // namespace

CountryFormats CountryFromLocaleInfo(std::string_view shortDate, std::string_view idate,
                                     std::string_view itime) {
  CountryFormats country;
  if (std::optional<DateOrder> order = OrderOfFormat(shortDate)) {
    country.dateOrder = *order;
  } else if (idate == "1") {
    country.dateOrder = DateOrder::kDayMonthYear;
  } else if (idate == "2") {
    country.dateOrder = DateOrder::kYearMonthDay;
  }
  country.clock24 = itime == "1";
  return country;
}

CountryFormats UserCountry() {
  return CountryFromLocaleInfo(LocaleValue(LOCALE_SSHORTDATE), LocaleValue(LOCALE_IDATE),
                               LocaleValue(LOCALE_ITIME));
}

}  // namespace tav
