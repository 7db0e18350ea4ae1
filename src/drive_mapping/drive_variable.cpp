/*
 * Names a drive's mapping variable by adding its unchecked number to 'A': 2 gives "TAVDRIVE_C".
 */
#include "drive_mapping/drive_variable.h"

namespace tav {

std::string DriveVariable(int drive) {
  return std::string("TAVDRIVE_") + static_cast<char>('A' + drive);
}

std::string MappingName(int drive, const std::string& path) {
  return DriveVariable(drive) + "=" + path;
}

}  // namespace tav
