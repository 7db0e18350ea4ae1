#pragma once

#include <string>
#include <vector>

namespace tav {

// One entry's names as the file system gives them, in UTF-8: the long name and the volume's own
// 8.3 name (FindFirstFile's cAlternateFileName), which is empty when the long name is already one
// or when the volume keeps none.
struct EntryNames {
  std::string longName;
  std::string alternate;
};

// The 8.3 names of one directory's entries, in the order given. Where the volume keeps 8.3 names
// (every entry whose long name is no 8.3 name has one) they are the volume's, and the long names
// that are 8.3 names upper-cased; elsewhere (NTFS with their generation off, ReFS, exFAT) every
// name is made by tav's alias rules, as for a host directory on POSIX, so that the same directory
// gets the same aliases on either.
std::vector<std::string> DosNamesOf(const std::vector<EntryNames>& entries);

}  // namespace tav
