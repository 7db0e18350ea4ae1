#include "text/number_text.h"

namespace tav {
namespace {

// The magnitude as an unsigned number, so that the most negative value has one too.
uint64_t Magnitude(int64_t value) {
  return value < 0 ? 0 - static_cast<uint64_t>(value) : static_cast<uint64_t>(value);
}

// The digits, grouped by commas or not, at the end of `text`: 20 digits and 6 commas at most.
std::string_view WriteDigits(uint64_t magnitude, bool grouped, char (&text)[32]) {
  char* start = text + sizeof text;
  int inGroup = 0;
  do {
    if (grouped && inGroup == 3) {
      *--start = ',';
      inGroup = 0;
    }
    *--start = static_cast<char>('0' + magnitude % 10);
    magnitude /= 10;
    ++inGroup;
  } while (magnitude != 0);
  return std::string_view(start, static_cast<size_t>(text + sizeof text - start));
}

std::string Digits(uint64_t magnitude, bool grouped) {
  char text[32];
  return std::string(WriteDigits(magnitude, grouped, text));
}

std::string PadLeft(std::string text, size_t width) {
  if (text.size() < width) text.insert(0, width - text.size(), ' ');
  return text;
}

// Into a std::string or a FieldText.
template <class Text>
void AppendTemplateText(Text& text, std::string_view tmpl, int64_t value, bool markOverflow) {
  const size_t start = tmpl.find('#');
  if (start == std::string_view::npos) {
    text.append(tmpl);
    return;
  }
  // One pass over the field: a search for either character costs a library call per character,
  // and templates are formatted for every entry line.
  size_t end = start;
  bool grouped = false;
  for (; end < tmpl.size() && (tmpl[end] == '#' || tmpl[end] == ','); ++end) {
    grouped = grouped || tmpl[end] == ',';
  }
  const size_t field = end - start;
  char buffer[32];
  const std::string_view digits = WriteDigits(Magnitude(value), grouped, buffer);
  const size_t width = digits.size() + (value < 0 ? 1 : 0);
  text.append(tmpl.substr(0, start));
  if (width <= field) {
    text.append(field - width, ' ');
  } else if (markOverflow) {
    text += '%';
  }
  if (value < 0) text += '-';
  text.append(digits);
  text.append(tmpl.substr(end));
}

std::string FormatTemplateText(std::string_view tmpl, int64_t value, bool markOverflow) {
  std::string text;
  text.reserve(tmpl.size() + 28);
  AppendTemplateText(text, tmpl, value, markOverflow);
  return text;
}

}  // namespace

std::string DecimalText(int64_t value) {
  return (value < 0 ? "-" : " ") + Digits(Magnitude(value), false);
}

std::string HexText(uint32_t value) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string reversed;
  do {
    reversed += kHex[value & 15];
    value >>= 4;
  } while (value != 0);
  return std::string(reversed.rbegin(), reversed.rend());
}

std::string FormatCommaLong(int64_t value, FigureStyle style) {
  std::string number = Digits(Magnitude(value), style.commas);
  if (value < 0) number.insert(0, 1, style.parentheses ? '(' : '-');
  if (!style.parentheses) return PadLeft(std::move(number), 17);
  return PadLeft(std::move(number), 16) + (value < 0 ? ')' : ' ');
}

std::string CenterText(std::string_view text) {
  // Centred in the screen's 80 columns but for the last, which would wrap the line. Text of 79 or
  // 80 characters cannot be centred there; it is given as it is.
  constexpr size_t kScreenColumns = 80;
  constexpr size_t kCentringColumns = kScreenColumns - 1;
  if (text.size() >= kCentringColumns) return std::string(text);
  std::string body(text);
  if (body.size() % 2 != 0) body += ' ';
  const size_t pad = (kScreenColumns - body.size()) / 2;
  return std::string(pad, ' ') + body + std::string(pad - 1, ' ');
}

std::string FormatTemplate(std::string_view tmpl, int64_t value) {
  return FormatTemplateText(tmpl, value, true);
}

std::string FormatTemplateInFull(std::string_view tmpl, int64_t value) {
  return FormatTemplateText(tmpl, value, false);
}

FieldText FormatFieldInFull(std::string_view tmpl, int64_t value) {
  FieldText text;
  AppendTemplateText(text, tmpl, value, false);
  return text;
}

}  // namespace tav
