#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "dos/types.h"
#include "state/run_state.h"
#include "text/field_text.h"

namespace tav {

// The texts and colours of an entry's items.
std::string LayoutName83(const std::string& name, uint8_t attributes);
int NameColor(uint8_t attributes);
bool NotArchiveOnly(uint8_t attributes);
FieldText DateText(const OptionState& options, const FoundDateValue& date);
FieldText TimeText(const OptionState& options, const FoundTimeValue& time);
// The template of the 10-column size field.
std::string_view SizeFieldTemplate(bool commas, int64_t size);
// A figure in the field of a template without literal text, never touching the text before it:
// one that fills or overflows the field is written in full after one blank, so the text is then
// longer than the template by what the figure needs.
FieldText FieldFigure(std::string_view tmpl, int64_t value);
// A size in its field: FieldFigure of SizeFieldTemplate's template.
FieldText SizeFieldText(bool commas, int64_t size);
// The name of the full-path form, rebuilt from the laid-out name and padded to 12.
std::string FullPathName(const std::string& nameField);

}  // namespace tav
