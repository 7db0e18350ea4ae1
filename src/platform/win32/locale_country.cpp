/*
 * Derives the date order and clock style from the user's Windows locale. UserCountry fetches the
 * values as strings, and CountryFromLocaleInfo decides from those strings alone, without asking
 * the system.
 */
#include "platform/win32/locale_country.h"

#include <windows.h>

#include <string>

#include "text/utf16.h"

namespace tav {
namespace {

constexpr int kMonthFirst = 0;
constexpr int kDayFirst = 1;
constexpr int kYearFirst = 2;

// The first field letter outside quotes decides: in "'den' d/M" the quoted d is skipped and the
// next one gives day first. Case matters, as only a capital M is the month.
std::optional<int> OrderOfFormat(std::string_view format) {
  bool quoted = false;
  for (char c : format) {
    if (c == '\'') quoted = !quoted;
    if (quoted) continue;
    if (c == 'M') return kMonthFirst;
    if (c == 'd') return kDayFirst;
    if (c == 'y') return kYearFirst;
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
  if (std::optional<int> order = OrderOfFormat(shortDate)) {
    country.dateOrder = *order;
  } else if (idate == "1") {
    country.dateOrder = kDayFirst;
  } else if (idate == "2") {
    // Any other digit, or an empty value, leaves the order CountryFormats starts with.
    country.dateOrder = kYearFirst;
  }
  country.clock24 = itime == "1";
  return country;
}

CountryFormats UserCountry() {
  return CountryFromLocaleInfo(LocaleValue(LOCALE_SSHORTDATE), LocaleValue(LOCALE_IDATE),
                               LocaleValue(LOCALE_ITIME));
}

}  // namespace tav
