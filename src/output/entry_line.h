#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "dos/types.h"
#include "run/run.h"

namespace tav {

// What one accepted entry supplies to its printed form.
struct EntryItems {
  std::string layout;  // LayoutName83, 12 characters
  int nameColor = 14;
  uint8_t attributes = 0;
  int64_t size = 0;
  int64_t spaceUsed = 0;  // 0 for a directory
  FoundDateValue date;
  FoundTimeValue time;
};

std::string LayoutName83(const std::string& name, uint8_t attributes);
int NameColor(uint8_t attributes);
bool NotArchiveOnly(uint8_t attributes);
std::string DateText(const OptionState& options, const FoundDateValue& date);
std::string TimeText(const OptionState& options, const FoundTimeValue& time);
// The template of the 10-column size field.
std::string_view SizeFieldTemplate(bool commas, int64_t size);
// The name of the full-path form, rebuilt from the laid-out name and padded to 12.
std::string FullPathName(const std::string& layout);

// Colours that follow the display kind.
inline int SizeColor(const OptionState& options) {
  return options.colorDisplay * 8 + 5;
}
inline int DateColor(const OptionState& options) {
  return options.colorDisplay * 8 + 3;
}
inline int TimeColor(const OptionState& options) {
  return options.colorDisplay * 8 + 4;
}

void PrintEntry(Run& run, const EntryItems& entry);

}  // namespace tav
