#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "dos/types.h"
#include "run/run_state.h"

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

void PrintEntry(RunState& run, const EntryItems& entry);

}  // namespace tav
