#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace tav {

struct LocalTime {
  int year = 1980, month = 1, day = 1;
  int weekday = 0;  // 0 Sunday .. 6 Saturday
  int hour = 0, minute = 0, second = 0, hundredths = 0;
};

// The order a country writes a date's fields in, by the values of DOS's country information.
enum class DateOrder : uint8_t { kMonthDayYear = 0, kDayMonthYear = 1, kYearMonthDay = 2 };

struct CountryFormats {
  DateOrder dateOrder = DateOrder::kMonthDayYear;
  bool clock24 = false;
};

// What a program of tav's size would find free for its data in 640 KB of conventional memory:
// 576 KB, less the fixed part that the summary adds back. The same on every run and every host.
inline constexpr uint32_t kProgramFreeMemoryBytes = 576 * 1024 - 70'624;

// The host around the emulated machine: clock, country, display, keyboard, process.
class Platform {
 public:
  virtual ~Platform() = default;

  virtual LocalTime Now() = 0;
  virtual CountryFormats Country() = 0;
  virtual int DisplayCode() = 0;
  virtual int ReadKeyNoWait() = 0;
  virtual int WaitForKey() = 0;
  virtual bool StdoutIsCharacterDevice() = 0;
  // The rows of the screen that standard output shows, asked anew each time (a window can be
  // resized); 0 when standard output is no screen or its size is not known.
  virtual int ScreenRows() = 0;
  // Its columns, asked the same way; 0 when not known.
  virtual int ScreenColumns() = 0;
  // The program's arguments in UTF-8, joined by single blanks as a DOS command tail reads them, a
  // word that holds blanks in double quotes.
  virtual std::string CommandLine() = 0;
  // An environment variable's value in UTF-8; "" when it is not set.
  virtual std::string EnvironmentValue(std::string_view name) = 0;
  virtual uint32_t FreeMemoryBytes() = 0;
};

}  // namespace tav
