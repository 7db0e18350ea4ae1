#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "console/row_text.h"
#include "dos/types.h"
#include "output/palette.h"
#include "state/run_state.h"

namespace tav {

// What one accepted entry supplies to its printed form.
struct EntryItems {
  std::string nameField;  // the name laid out in its 12-character field by LayoutName83
  int nameColor = color::kYellow;
  uint8_t attributes = 0;
  int64_t size = 0;
  int64_t spaceUsed = 0;  // 0 for a directory
  FoundDateValue date;
  FoundTimeValue time;
};

void PrintEntry(RunState& run, const EntryItems& entry);

}  // namespace tav
