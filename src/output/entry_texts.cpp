/*
 * Turns an entry's raw values into text for its fields and picks its colours. LayoutName83 fixes
 * the 12-character name field that FullPathName takes apart by position, so the two must change
 * together. SizeFieldText writes common sizes itself and hands the rest to SizeFieldTemplate and
 * FieldFigure; both ways must keep the same layout.
 */
#include "output/entry_texts.h"

#include "output/palette.h"
#include "text/number_text.h"

#include <algorithm>
#include <cstring>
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
  // README.TXT has its dot at 6 and becomes "README   TXT"; a directory, or a name without a dot,
  // is only padded or cut to 12.
  const size_t dot = name.find('.');
  if (dot == std::string::npos || (attributes & attr::kDirectory) != 0) {
    return PadOrCut(name, kNameField);
  }
  std::string field(kNameField, ' ');
  name.copy(field.data(), std::min(dot, kBaseColumns));
  // With the dot at the very end, dot + 1 equals the length and copy takes nothing.
  name.copy(field.data() + kBaseColumns + 1, kNameField - kBaseColumns - 1, dot + 1);
  return field;
}

int NameColor(uint8_t attributes) {
  // Archive and read-only do not count for the colour, so hidden with read-only is brown, just as
  // hidden alone.
  const int rest = attributes & ~(attr::kArchive | attr::kReadOnly);
  if (rest == 0) return color::kYellow;
  if (rest == attr::kHidden) return color::kBrown;
  if (rest == attr::kSystem || rest == (attr::kSystem | attr::kHidden)) return color::kLightBlue;
  return color::kWhite;
}

// True as well for an entry with no bits set, because the archive bit is missing.
bool NotArchiveOnly(uint8_t attributes) {
  const bool archive = (attributes & attr::kArchive) != 0;
  return !archive || (attributes & 0x1F) != 0;
}

FieldText DateText(const OptionState& options, const FoundDateValue& date) {
  // 9 March 2005 gives " 3-09-05" month first and " 5-03-09" year first: the leading field is
  // padded with a blank, the others with 0.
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
  // Hour 0 becomes 12 with a, 12 stays 12 with p, and 13 becomes 1 with p. The mark takes the
  // seventh column, so both clocks fill seven.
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
  // 9,999,999 takes nine of the ten columns; from 10,000,000 on the commas are dropped to save
  // room.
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

// The common size, one that fits its ten columns, is written right to left from a table of digit
// pairs: it is formatted for every file of a listing. Other sizes take the template's path.
FieldText SizeFieldText(bool commas, int64_t size) {
  constexpr size_t kColumns = 10;
  // Both limits are nine characters wide, which leaves the first column blank, as FieldFigure
  // would.
  if (size < 0 || size > (commas ? 9'999'999 : 999'999'999)) {
    return FieldFigure(SizeFieldTemplate(commas, size), size);
  }
  static constexpr char kPairs[] =
      "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
      "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
      "8081828384858687888990919293949596979899";
  char columns[kColumns];
  std::memset(columns, ' ', kColumns);
  size_t at = kColumns;
  auto value = static_cast<uint32_t>(size);
  if (commas) {
    // The test digits == 0 lets a size of 0 still write its one digit; 1234 gets its comma before
    // the fourth digit from the right.
    for (int digits = 0; digits == 0 || value != 0; ++digits, value /= 10) {
      if (digits != 0 && digits % 3 == 0) columns[--at] = ',';
      columns[--at] = static_cast<char>('0' + value % 10);
    }
  } else {
    // 12345 writes 45, then 23, and leaves 1 for the single-digit branch.
    for (; value >= 100; value /= 100) {
      at -= 2;
      std::memcpy(columns + at, kPairs + 2 * (value % 100), 2);
    }
    if (value >= 10) {
      at -= 2;
      std::memcpy(columns + at, kPairs + 2 * value, 2);
    } else {
      columns[--at] = static_cast<char>('0' + value);
    }
  }
  FieldText text;
  text.append(std::string_view(columns, kColumns));
  return text;
}

std::string FullPathName(const std::string& nameField) {
  std::string name = nameField.substr(0, nameField.find(' '));
  const std::string last =
      nameField.size() >= 3 ? nameField.substr(nameField.size() - 3) : nameField;
  // "README   TXT" becomes "README.TXT  "; three blanks at the end mean no extension and add no
  // dot.
  if (last != "   ") name += "." + last;
  return PadOrCut(name, kNameField);
}

}  // namespace tav
