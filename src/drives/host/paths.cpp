/*
 * Resolves links through the host, and compares paths purely as text, so PathBelow never looks at
 * the disk.
 */
#include "drives/host/paths.h"

#include <cstdlib>

namespace tav {

std::string RealPathOf(const std::string& path) {
  char* real = ::realpath(path.c_str(), nullptr);
  // A null result owns no memory; any other is malloc'ed by realpath and must be freed here.
  if (real == nullptr) return {};
  std::string text(real);
  std::free(real);
  return text;
}

std::optional<std::string_view> PathBelow(std::string_view base, std::string_view path) {
  while (base.size() > 1 && base.back() == '/') base.remove_suffix(1);
  if (base.empty() || path.substr(0, base.size()) != base) return std::nullopt;
  // Cutting off "/" would also take the slash a result must begin with.
  if (base == "/") return path == "/" ? std::string_view() : path;  // every path begins with "/"
  const std::string_view rest = path.substr(base.size());
  if (!rest.empty() && rest.front() != '/') return std::nullopt;
  return rest;
}

}  // namespace tav
