/*
 * Splits typed DOS paths and resolves their directory part into a component list, which can be
 * written back as text. It works on the text alone and asks no drive whether a directory exists. A
 * drive prefix has to be split off first, since ResolveDirectory would keep "C:" as a component.
 */
#include "dos/path_text.h"

#include <string>

#include "text/dos_case.h"

namespace tav {
namespace {

bool ApplyComponent(std::string_view component, DosPath& path) {
  if (component.empty() || component == ".") return true;
  if (component == "..") {
    if (path.empty()) return false;
    path.pop_back();
    return true;
  }
  if (component.find_first_of("?*") != std::string_view::npos) return false;
  path.emplace_back(component);
  return true;
}

}  // namespace

std::string_view UpToNul(std::string_view text) {
  return text.substr(0, text.find('\0'));
}

PathText SplitDrivePrefix(std::string_view text) {
  if (text.size() < 2 || text[1] != ':') return {kNoDrivePrefix, text};
  const char letter = DosUpper(text[0]);
  const int drive = (letter >= 'A' && letter <= 'Z') ? letter - 'A' : kBadDrivePrefix;
  return {drive, text.substr(2)};
}

bool ResolveDirectory(const DosPath& current, std::string_view text, DosPath& out) {
  // Built apart from `out`, which therefore keeps its old value on failure.
  DosPath path;
  if (text.empty() || text.front() != '\\') path = current;
  size_t start = 0;
  // For "A\B" start goes 0, 2, 4 and passes the size of 3; a trailing backslash only adds an empty
  // component.
  while (start <= text.size()) {
    size_t end = text.find('\\', start);
    if (end == std::string_view::npos) end = text.size();
    if (!ApplyComponent(text.substr(start, end - start), path)) return false;
    start = end + 1;
  }
  out = std::move(path);
  return true;
}

std::string DirectoryText(const DosPath& path) {
  std::string text = "\\";
  for (const std::string& component : path) {
    // The root's own backslash already stands before the first component.
    if (text.size() > 1) text += '\\';
    text += component;
  }
  return text;
}

std::string ResolvedDirectoryText(std::string_view text, std::string_view base) {
  DosPath current;
  DosPath resolved;
  if (!ResolveDirectory({}, base, current) || !ResolveDirectory(current, text, resolved)) {
    return std::string(text);
  }
  return DirectoryText(resolved);
}

}  // namespace tav
