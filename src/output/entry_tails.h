#pragma once

#include "output/entry_line.h"

namespace tav {

// What follows the date (and the time) of the line form. A wide size can push these past the last
// column; they are written in place, so that the entry stays one line.
void PrintDecimalDumpTail(RowText& row, const EntryItems& entry);
void PrintColumnBarTail(RowText& row, const RunState& run);
void PrintHexDumpTail(RowText& row, const EntryItems& entry);
void PrintSpaceUsedTail(RowText& row, const RunState& run, const EntryItems& entry);
// The words' tab stops move right by the columns a wide size took (shift).
void PrintAttributeWords(RowText& row, const OptionState& options, const EntryItems& entry,
                         int shift);

}  // namespace tav
