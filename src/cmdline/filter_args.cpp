#include "cmdline/filter_args.h"

#include <utility>

#include "output/error_lines.h"
#include "run/end_program.h"
#include "run/exit_status.h"

namespace tav {

namespace {

// Sizes are 64-bit: eighteen digits always fit.
constexpr size_t kMaxSizeDigits = 18;

[[noreturn]] void RejectArgument(RunState& run, std::string_view message) {
  run.console.PrintLine(message);
  TellError(run, message);
  EndProgram(exit_status::kBadArgument);
}

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

// Up to count characters from a 0-based position; empty past the end.
std::string SubstringOrEmpty(const std::string& text, size_t pos, size_t count) {
  return pos < text.size() ? text.substr(pos, count) : std::string();
}

// A field as a number: blanks skipped wherever they stand, an optional sign, digits up to the
// first other character; no digits gives 0. Fields are at most four characters wide.
int ReadFieldValue(std::string_view field) {
  std::string compact;
  for (char c : field) {
    if (c != ' ') compact += c;
  }
  size_t i = 0;
  bool negative = false;
  if (i < compact.size() && (compact[i] == '+' || compact[i] == '-')) {
    negative = compact[i] == '-';
    ++i;
  }
  int value = 0;
  for (; i < compact.size() && IsDigit(compact[i]); ++i) value = value * 10 + (compact[i] - '0');
  return negative ? -value : value;
}

int16_t FieldOrAny(const std::string& field, const char* any) {
  return field == any ? int16_t{-1} : static_cast<int16_t>(ReadFieldValue(field));
}

FilterTime ReadClockTime(DosServices& dos) {
  const std::string now = dos.TimeOfDay();
  FilterTime time;
  time.hour = static_cast<int16_t>(ReadFieldValue(SubstringOrEmpty(now, 0, 2)));
  time.minute = static_cast<int16_t>(ReadFieldValue(SubstringOrEmpty(now, 3, 2)));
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

void ParseSizeSwitch(RunState& run, std::string& text, std::string_view sw, int64_t& bound) {
  const size_t p = text.find(sw);
  if (p == std::string::npos) return;
  const size_t start = p + sw.size();
  if (start >= text.size()) RejectArgument(run, "No size specified for search !!\x07");
  size_t i = start;
  std::string digits;
  for (; i < text.size() && (IsDigit(text[i]) || text[i] == ','); ++i) {
    if (text[i] != ',') digits += text[i];
  }
  if (digits.size() > kMaxSizeDigits) RejectArgument(run, "Number specified too large !\x07");
  bound = 0;
  for (char c : digits) bound = bound * 10 + (c - '0');
  text.erase(p, i - p);
}

void ParseTimeSwitch(RunState& run, std::string& text, std::string_view sw, FilterTime& time) {
  const size_t p = text.find(sw);
  if (p == std::string::npos) return;
  if (p + sw.size() == text.size()) {
    text.resize(p);
    time = ReadClockTime(run.dos);
    return;
  }
  // The field follows its own switch: a colon before it (the drive's) is not the time's.
  text.erase(p, sw.size());
  const size_t c = text.find(':', p);
  if (c == std::string::npos) return;
  // c is 0-based: the colon needs two characters before it and two after it.
  if (c < 2 || c + 3 > text.size()) RejectArgument(run, "Invalid Time.");
  time.hour = FieldOrAny(text.substr(c - 2, 2), "**");
  size_t length = 5;
  const std::string rest = SubstringOrEmpty(text, c + 3, std::string::npos);
  if (rest == "P") {
    if (time.hour < 13) time.hour = static_cast<int16_t>(time.hour + 12);
    length = 6;
  } else if (rest == "A") {
    length = 6;
  }
  time.minute = FieldOrAny(text.substr(c + 1, 2), "**");
  text.erase(c - 2, length);
}

void ParseDateSwitch(RunState& run, std::string& text, std::string_view sw, FilterDate& date) {
  const size_t p = text.find(sw);
  if (p == std::string::npos) return;
  if (p + sw.size() == text.size()) {
    text.resize(p);
    date = ReadToday(run.dos);
    return;
  }
  // The field follows its own switch: a "-" before it (another switch's) is not the date's.
  text.erase(p, sw.size());
  const size_t d = text.find('-', p);
  if (d == std::string::npos) return;
  // d is 0-based: two characters before the first "-" and seven after it.
  if (d < 2 || d + 8 > text.size()) RejectArgument(run, "Invalid Date.");
  date.month = FieldOrAny(text.substr(d - 2, 2), "**");
  date.day = FieldOrAny(text.substr(d + 1, 2), "**");
  date.year = FieldOrAny(text.substr(d + 4, 4), "****");
  text.erase(d - 2, 10);
  // Day-first countries type the day first; the fields were read month first.
  if (run.options.dateOrder == 1) std::swap(date.month, date.day);
}

}  // namespace tav
