/*
 * Finds the directory entry that a typed path component means, trying exact names before looser
 * ones. The first lookup that hits decides. The 8.3 form tried last comes from the text alone,
 * without asking the directory.
 */
#include "dos/name_lookup.h"

#include <algorithm>

#include "text/utf8_to_cp437.h"

namespace tav {
namespace {

constexpr size_t kBaseLength = 8;
constexpr size_t kExtensionLength = 3;

}  // namespace

size_t FindNamedEntry(const DirectoryNames& names, std::string_view component) {
  if (const size_t found = names.WithShortName(component); found != kNoEntry) return found;
  if (const size_t found = names.WithOwnName(component); found != kNoEntry) return found;
  // A component already in upper case was covered by the first lookup.
  if (const std::string upper = Cp437UpperCased(component); upper != component) {
    if (const size_t found = names.WithShortName(upper); found != kNoEntry) return found;
  }
  if (const size_t found = names.WithOwnNameInAnyCase(component); found != kNoEntry) return found;
  // Upper-casing keeps the length: a shorter form is a cut one, not yet looked up.
  const std::string cut = ShortFormOf(component);
  if (cut.empty() || cut.size() == component.size()) return kNoEntry;
  return names.WithShortName(cut);
}

std::string ShortFormOf(std::string_view component) {
  const size_t dot = component.find('.');
  // Without a dot, `dot` is npos and the minimum is the eight-character limit.
  std::string name(component.substr(0, std::min(dot, kBaseLength)));
  if (name.empty()) return name;
  if (dot != std::string_view::npos) {
    const std::string_view extension = component.substr(dot + 1);
    // A second dot ends the extension early: "a.b.c" gives "A.B", while "notes.text" gives
    // "NOTES.TEX".
    const std::string_view kept =
        extension.substr(0, std::min(extension.find('.'), kExtensionLength));
    if (!kept.empty()) name += "." + std::string(kept);
  }
  return Cp437UpperCased(name);
}

}  // namespace tav
