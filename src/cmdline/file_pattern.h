#pragma once

#include <string>

#include "run/run.h"

namespace tav {

std::string ExtractFileSpec(Run& run, std::string commandText);
void LocateListing(Run& run);
bool ParseTargetDrive(Run& run);
void ParseDriveLetter(Run& run);
void ResolvePath(Run& run);
std::string ReadVolumeLabel(Run& run);
uint32_t TargetClusterBytes(Run& run);
// Position (from 1) of the last occurrence of c in text, 0 when absent.
size_t LastIndexOfChar(const std::string& text, char c);

}  // namespace tav
