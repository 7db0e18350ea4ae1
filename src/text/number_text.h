#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "text/field_text.h"

namespace tav {

std::string DecimalText(int64_t value);  // " 640", "-5"
std::string HexText(uint32_t value);     // "4E", "0", "FFFFFFFF"
// How FormatCommaLong writes its figure: thousands grouped with commas, and a negative figure
// in parentheses (a positive one then leaves a blank in the closing parenthesis' place).
struct FigureStyle {
  bool commas = false;
  bool parentheses = false;
};
// 17 characters (more only beyond 32 bits).
std::string FormatCommaLong(int64_t value, FigureStyle style);
std::string CenterText(std::string_view text);  // centred in 79 columns
// The characters a numeric template produces for a value (literal text included); a number too
// wide for the field is written in full after a "%".
std::string FormatTemplate(std::string_view tmpl, int64_t value);
// The same, but a number too wide for the field is written in full without the "%": the field
// grows to hold it.
std::string FormatTemplateInFull(std::string_view tmpl, int64_t value);
// The same, for a template of a field of at most 16 characters, kept in place.
FieldText FormatFieldInFull(std::string_view tmpl, int64_t value);

}  // namespace tav
