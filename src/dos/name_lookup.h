#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace tav {

inline constexpr size_t kNoEntry = static_cast<size_t>(-1);

// What a drive knows of the names of one directory's entries, by entry number. Besides its 8.3
// name an entry may have a name of its own on the medium: a host name, a VFAT long name.
class DirectoryNames {
 public:
  virtual ~DirectoryNames() = default;

  // The entry whose 8.3 name is `component` as stored (a damaged disk may store any byte);
  // kNoEntry when none is.
  virtual size_t WithShortName(std::string_view component) const = 0;
  // The entry whose own name is `component`, byte for byte; kNoEntry when none is.
  virtual size_t WithOwnName(std::string_view component) const = 0;
  // The one entry whose own name is `component` but for case; kNoEntry when none is, and when
  // several are, since nothing tells which of them is meant.
  virtual size_t WithOwnNameInAnyCase(std::string_view component) const = 0;
};

// The entry that a path component (code page 437, as typed) names in a directory, or kNoEntry.
// The 8.3 name as stored comes first, so that the paths the machine builds from 8.3 names always
// lead where they led; then the entry's own name exactly as typed, so that of "Foo" and "FOO" each
// is found by its own name. Only then case is let go: the 8.3 name upper-cased, the own name in
// any case; last the 8.3 form that DOS cuts an over-long name to ("DOCUMENTS" as "DOCUMENT").
size_t FindNamedEntry(const DirectoryNames& names, std::string_view component);

// The 8.3 form DOS reads a path component as: upper-cased in code page 437, the base name cut to
// eight characters and the extension to three. Empty when it has no base name.
std::string ShortFormOf(std::string_view component);

}  // namespace tav
