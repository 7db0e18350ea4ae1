#pragma once

#include <cstdint>
#include <string>

#include "state/run_state.h"

namespace tav {

void RunDirectoryPass(RunState& run);
// The current directory's entries, then (with "/E") its subdirectories.
void ListDirectory(RunState& run);
// The first half of ListDirectory: the entries of the current directory alone.
void ListEntries(RunState& run);
void PrintDirectoryHeading(RunState& run, const std::string& path);
// A line of the "/DT" tree: the drive and the directory's path; it counts as a listed line.
void PrintTreeLine(RunState& run, const std::string& path);

}  // namespace tav
