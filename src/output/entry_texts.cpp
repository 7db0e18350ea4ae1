#include <cstdio>

#include "output/entry_line.h"

namespace tav {

namespace {

std::string PadOrCut(std::string text, size_t width) {
  text.resize(width, ' ');
  return text;
}

// Two characters: a leading space below 10 in the first field, a leading zero in the others.
std::string DateField(int value, bool first) {
  char buffer[16];
  std::snprintf(buffer, sizeof buffer, first ? "%2d" : "%02d", value);
  return buffer;
}

}  // namespace

std::string LayoutName83(const std::string& name, uint8_t attributes) {
  const size_t dot = name.find('.');
  if (dot == std::string::npos || (attributes & attr::kDirectory) != 0) {
    return PadOrCut(name, 12);
  }
  return PadOrCut(PadOrCut(name.substr(0, dot), 8) + " " + name.substr(dot + 1), 12);
}

int NameColor(uint8_t attributes) {
  const int rest = attributes & ~(attr::kArchive | attr::kReadOnly);
  if (rest == 0) return 14;
  if (rest == attr::kHidden) return 6;
  if (rest == attr::kSystem || rest == (attr::kSystem | attr::kHidden)) return 9;
  return 15;
}

bool NotArchiveOnly(uint8_t attributes) {
  const bool archive = (attributes & attr::kArchive) != 0;
  return !archive || (attributes & 0x1F) != 0;
}

std::string DateText(const OptionState& options, const FoundDateValue& date) {
  const int year = date.year % 100;
  int fields[3] = {date.month, date.day, year};
  if (options.dateOrder == 1) {
    fields[0] = date.day;
    fields[1] = date.month;
  } else if (options.dateOrder == 2) {
    fields[0] = year;
    fields[1] = date.month;
    fields[2] = date.day;
  }
  return DateField(fields[0], true) + "-" + DateField(fields[1], false) + "-" +
         DateField(fields[2], false);
}

std::string TimeText(const OptionState& options, const FoundTimeValue& time) {
  char buffer[32];
  if (options.clock24) {
    std::snprintf(buffer, sizeof buffer, "  %02d:%02d", time.hour, time.minute);
    return buffer;
  }
  const char mark = time.hour >= 12 ? 'p' : 'a';
  int hour = time.hour >= 12 ? time.hour - 12 : time.hour;
  if (hour == 0) hour = 12;
  std::snprintf(buffer, sizeof buffer, " %2d:%02d%c", hour, time.minute, mark);
  return buffer;
}

std::string_view SizeFieldTemplate(bool commas, int64_t size) {
  return commas && size <= 9'999'999 ? "#########," : "##########";
}

std::string FullPathName(const std::string& layout) {
  std::string name = layout.substr(0, layout.find(' '));
  const std::string last = layout.size() >= 3 ? layout.substr(layout.size() - 3) : layout;
  if (last != "   ") name += "." + last;
  return PadOrCut(name, 12);
}

}  // namespace tav
