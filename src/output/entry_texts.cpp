#include "output/entry_texts.h"

#include "output/palette.h"
#include "text/number_text.h"

#include <algorithm>
#include <string>

namespace tav {

namespace {

constexpr size_t kNameField = 12;
constexpr size_t kBaseColumns = 8;

std::string PadOrCut(std::string text, size_t width) {
  text.resize(width, ' ');
  return text;
}

// What "%2d" (pad ' ') or "%02d" (pad '0') makes of the value, without a format call per field.
void AppendTwoDigits(FieldText& text, int value, char pad) {
  if (value < 0 || value > 99) {
    text.append(std::to_string(value));
    return;
  }
  text += value >= 10 ? static_cast<char>('0' + value / 10) : pad;
  text += static_cast<char>('0' + value % 10);
}

}  // namespace

// The base in its eight columns, a blank, the extension in its three, laid into one field of
// blanks: no pieces put together for every entry.
std::string LayoutName83(const std::string& name, uint8_t attributes) {
  const size_t dot = name.find('.');
  if (dot == std::string::npos || (attributes & attr::kDirectory) != 0) {
    return PadOrCut(name, kNameField);
  }
  std::string field(kNameField, ' ');
  name.copy(field.data(), std::min(dot, kBaseColumns));
  name.copy(field.data() + kBaseColumns + 1, kNameField - kBaseColumns - 1, dot + 1);
  return field;
}

int NameColor(uint8_t attributes) {
  const int rest = attributes & ~(attr::kArchive | attr::kReadOnly);
  if (rest == 0) return color::kYellow;
  if (rest == attr::kHidden) return color::kBrown;
  if (rest == attr::kSystem || rest == (attr::kSystem | attr::kHidden)) return color::kLightBlue;
  return color::kWhite;
}

bool NotArchiveOnly(uint8_t attributes) {
  const bool archive = (attributes & attr::kArchive) != 0;
  return !archive || (attributes & 0x1F) != 0;
}

FieldText DateText(const OptionState& options, const FoundDateValue& date) {
  const int year = date.year % 100;
  int fields[3] = {date.month, date.day, year};
  if (options.dateOrder == DateOrder::kDayMonthYear) {
    fields[0] = date.day;
    fields[1] = date.month;
  } else if (options.dateOrder == DateOrder::kYearMonthDay) {
    fields[0] = year;
    fields[1] = date.month;
    fields[2] = date.day;
  }
  FieldText text;
  AppendTwoDigits(text, fields[0], ' ');
  text += '-';
  AppendTwoDigits(text, fields[1], '0');
  text += '-';
  AppendTwoDigits(text, fields[2], '0');
  return text;
}

FieldText TimeText(const OptionState& options, const FoundTimeValue& time) {
  FieldText text;
  if (options.clock24) {
    text.append("  ");
    AppendTwoDigits(text, time.hour, '0');
    text += ':';
    AppendTwoDigits(text, time.minute, '0');
    return text;
  }
  const char mark = time.hour >= 12 ? 'p' : 'a';
  int hour = time.hour >= 12 ? time.hour - 12 : time.hour;
  if (hour == 0) hour = 12;
  text += ' ';
  AppendTwoDigits(text, hour, ' ');
  text += ':';
  AppendTwoDigits(text, time.minute, '0');
  text += mark;
  return text;
}

std::string_view SizeFieldTemplate(bool commas, int64_t size) {
  return commas && size <= 9'999'999 ? "#########," : "##########";
}

FieldText FieldFigure(std::string_view tmpl, int64_t value) {
  const FieldText figure = FormatFieldInFull(tmpl, value);
  if (figure.view().starts_with(' ')) return figure;
  FieldText text;
  text += ' ';
  text.append(figure);
  return text;
}

std::string FullPathName(const std::string& nameField) {
  std::string name = nameField.substr(0, nameField.find(' '));
  const std::string last =
      nameField.size() >= 3 ? nameField.substr(nameField.size() - 3) : nameField;
  if (last != "   ") name += "." + last;
  return PadOrCut(name, kNameField);
}

}  // namespace tav
