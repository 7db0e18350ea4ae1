#include "drives/win32/entry_names.h"

#include <algorithm>
#include <numeric>
#include <string_view>

#include "drives/short_names.h"
#include "text/utf8_to_cp437.h"

namespace tav {
namespace {

// A name in upper-case code page 437, what cannot stand in it as "_".
std::string UpperCp437(std::string_view utf8) {
  return Cp437UpperCased(Utf8ToCp437(utf8, '_'));
}

// tav's aliases, assigned in byte order of the long names as on POSIX, handed back in the
// directory's order.
std::vector<std::string> AliasesOf(const std::vector<EntryNames>& entries) {
  std::vector<size_t> order(entries.size());
  std::iota(order.begin(), order.end(), size_t{0});
  std::sort(order.begin(), order.end(),
            [&entries](size_t a, size_t b) { return entries[a].longName < entries[b].longName; });
  std::vector<std::string_view> sorted;
  sorted.reserve(entries.size());
  for (size_t i : order) sorted.push_back(entries[i].longName);
  std::vector<std::string> assigned = AssignShortNames(sorted);
  std::vector<std::string> names(entries.size());
  for (size_t i = 0; i < order.size(); ++i) names[order[i]] = std::move(assigned[i]);
  return names;
}

}  // namespace

std::vector<std::string> DosNamesOf(const std::vector<EntryNames>& entries) {
  std::vector<std::string> aliases = AliasesOf(entries);
  // A long name that the alias rules keep as it is, upper-cased, is an 8.3 name of its own.
  for (size_t i = 0; i < entries.size(); ++i) {
    if (entries[i].alternate.empty() && aliases[i] != UpperCp437(entries[i].longName)) {
      return aliases;
    }
  }
  std::vector<std::string> names;
  names.reserve(entries.size());
  for (size_t i = 0; i < entries.size(); ++i) {
    names.push_back(entries[i].alternate.empty() ? std::move(aliases[i])
                                                 : UpperCp437(entries[i].alternate));
  }
  return names;
}

}  // namespace tav
