#pragma once

#include "output/entry_line.h"

namespace tav {

// What follows the date (and the time) of the line form.
void PrintDecimalDumpTail(Console& console, const EntryItems& entry);
void PrintColumnBarTail(RunState& run);
void PrintHexDumpTail(Console& console, const EntryItems& entry);
void PrintSpaceUsedTail(RunState& run, const EntryItems& entry);
void PrintAttributeWords(RunState& run, const EntryItems& entry);

}  // namespace tav
