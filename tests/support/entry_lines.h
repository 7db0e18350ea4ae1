#pragma once

#include <string>
#include <vector>

#include "dos/drive.h"

namespace tav::test {

// One entry as a line: name, attribute byte, size, date and time decoded from the stored words
// ("README.TXT 20 12 1994-03-07 14:05:08").
std::string DescribeEntry(const DirEntry& entry);

// The lines of a listing's entries.
std::vector<std::string> ListingLines(const DirectoryListing& listing);

// The lines of the directory `dir` of `drive`, which must list it.
std::vector<std::string> ListingLines(Drive& drive, const DosPath& dir);

}  // namespace tav::test
