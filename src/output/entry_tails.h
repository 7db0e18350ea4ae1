#pragma once

#include "output/entry_line.h"

namespace tav {

// What follows the date (and the time) of the line form. A wide size can push these past the last
// column; they are written in place, so that the entry stays one line.
void PrintDecimalDumpTail(Console& console, const EntryItems& entry);
void PrintColumnBarTail(RunState& run);
void PrintHexDumpTail(Console& console, const EntryItems& entry);
void PrintSpaceUsedTail(RunState& run, const EntryItems& entry);
// The words' tab stops move right by the columns a wide size took (shift).
void PrintAttributeWords(RunState& run, const EntryItems& entry, int shift);

}  // namespace tav
