#include "cmdline/filter_args.h"

#include <optional>
#include <string_view>
#include <utility>

#include "output/error_lines.h"
#include "state/end_program.h"
#include "state/exit_status.h"

namespace tav {

namespace {

// Sizes are 64-bit: eighteen digits always fit.
constexpr size_t kMaxSizeDigits = 18;
constexpr int kAny = -1;

[[noreturn]] void RejectArgument(RunState& run, std::string_view message) {
  run.console.PrintLine(message);
  TellError(run, message);
  EndProgram(exit_status::kBadArgument);
}

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

// The value of a field of `least` to `most` digits, or of `any` exactly (kAny); none for
// anything else.
std::optional<int> FieldValue(std::string_view field, size_t least, size_t most,
                              std::string_view any) {
  if (field == any) return kAny;
  if (field.size() < least || field.size() > most) return std::nullopt;
  int value = 0;
  for (const char c : field) {
    if (!IsDigit(c)) return std::nullopt;
    value = value * 10 + (c - '0');
  }
  return value;
}

// "H:MM" or "HH:MM", "**" for either, and "A" or "P" for the 12-hour clock after the minutes.
std::optional<FilterTime> TimeOf(std::string_view field) {
  const size_t colon = field.find(':');
  if (colon == std::string_view::npos) return std::nullopt;
  std::string_view minutes = field.substr(colon + 1);
  char suffix = '\0';
  if (minutes.size() == 3 && (minutes.back() == 'A' || minutes.back() == 'P')) {
    suffix = minutes.back();
    minutes.remove_suffix(1);
  }
  const std::optional<int> hour = FieldValue(field.substr(0, colon), 1, 2, "**");
  const std::optional<int> minute = FieldValue(minutes, 2, 2, "**");
  if (!hour || !minute || *minute > 59) return std::nullopt;
  FilterTime time;
  time.minute = static_cast<int16_t>(*minute);
  if (suffix == '\0') {
    if (*hour > 23) return std::nullopt;
    time.hour = static_cast<int16_t>(*hour);
    return time;
  }
  // 12A is midnight's hour and 12P noon's.
  if (*hour < 1 || *hour > 12) return std::nullopt;
  const int hour12 = *hour % 12;
  time.hour = static_cast<int16_t>(suffix == 'P' ? hour12 + 12 : hour12);
  return time;
}

bool IsLeapYear(int year) {
  return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

// An unknown month may be any, so it allows 31 days; an unknown year allows 29 February.
int DaysIn(int month, int year) {
  if (month == kAny) return 31;
  if (month == 2) return year == kAny || IsLeapYear(year) ? 29 : 28;
  return month == 4 || month == 6 || month == 9 || month == 11 ? 30 : 31;
}

// Two fields of one or two digits and a year of four, "-" between them; which of the first two is
// the month follows the country's order.
std::optional<FilterDate> DateOf(std::string_view field, DateOrder dateOrder) {
  const size_t first = field.find('-');
  const size_t second = first == std::string_view::npos ? first : field.find('-', first + 1);
  if (second == std::string_view::npos) return std::nullopt;
  std::optional<int> month = FieldValue(field.substr(0, first), 1, 2, "**");
  std::optional<int> day = FieldValue(field.substr(first + 1, second - first - 1), 1, 2, "**");
  const std::optional<int> year = FieldValue(field.substr(second + 1), 4, 4, "****");
  if (dateOrder == DateOrder::kDayMonthYear) std::swap(month, day);
  if (!month || !day || !year) return std::nullopt;
  if (*month != kAny && (*month < 1 || *month > 12)) return std::nullopt;
  if (*day != kAny && (*day < 1 || *day > DaysIn(*month, *year))) return std::nullopt;
  FilterDate date;
  date.year = static_cast<int16_t>(*year);
  date.month = static_cast<int16_t>(*month);
  date.day = static_cast<int16_t>(*day);
  return date;
}

FilterTime ReadClockTime(DosServices& dos) {
  const std::string now = dos.TimeOfDay();  // "HH:MM:SS"
  FilterTime time;
  time.hour = static_cast<int16_t>(FieldValue(now.substr(0, 2), 2, 2, "**").value_or(0));
  time.minute = static_cast<int16_t>(FieldValue(now.substr(3, 2), 2, 2, "**").value_or(0));
  return time;
}

FilterDate ReadToday(DosServices& dos) {
  const DosToday today = dos.GetToday();
  FilterDate date;
  date.month = static_cast<int16_t>(today.month);
  date.day = static_cast<int16_t>(today.day);
  date.year = static_cast<int16_t>(today.year);
  return date;
}

}  // namespace

int64_t ParseSizeSwitch(RunState& run, const CommandSwitch& sw) {
  if (sw.field.empty() && sw.last) RejectArgument(run, "No size specified for search !!\x07");
  std::string digits;
  for (const char c : sw.field) {
    if (c != ',') digits += c;
  }
  if (digits.size() > kMaxSizeDigits) RejectArgument(run, "Number specified too large !\x07");
  int64_t bound = 0;
  for (const char c : digits) bound = bound * 10 + (c - '0');
  return bound;
}

FilterTime ParseTimeSwitch(RunState& run, const CommandSwitch& sw) {
  if (sw.field.empty()) return ReadClockTime(run.dos);
  const std::optional<FilterTime> time = TimeOf(sw.field);
  if (!time) RejectArgument(run, "Invalid Time.");
  return *time;
}

FilterDate ParseDateSwitch(RunState& run, const CommandSwitch& sw) {
  if (sw.field.empty()) return ReadToday(run.dos);
  const std::optional<FilterDate> date = DateOf(sw.field, run.options.dateOrder);
  if (!date) RejectArgument(run, "Invalid Date.");
  return *date;
}

}  // namespace tav
