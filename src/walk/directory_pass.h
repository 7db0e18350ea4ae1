#pragma once

#include <cstdint>
#include <string>

#include "run/run.h"

namespace tav {

void RunDirectoryPass(Run& run);
void ListDirectory(Run& run);
void PrintDirectoryHeading(Run& run, const std::string& path);
bool ExamineEntry(Run& run, const std::string& nameText, int nameLength);
void PollBreakKey(Run& run);
bool StdoutIsDevice(Run& run);
int64_t SpaceUsed(const Run& run, int64_t size);
void PausePage(Run& run);

}  // namespace tav
