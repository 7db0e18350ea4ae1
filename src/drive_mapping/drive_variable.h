#pragma once

#include <string>

namespace tav {

// The variable that maps a drive letter (0 = A): "TAVDRIVE_A".
std::string DriveVariable(int drive);

// A mapping as failures name it: "TAVDRIVE_A=/tmp/missing.img".
std::string MappingName(int drive, const std::string& path);

}  // namespace tav
