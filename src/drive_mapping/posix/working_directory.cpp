/*
 * Asks getcwd first, and reads the link in /proc only when the directory no longer exists. Both
 * calls retry with a doubled buffer, so a path longer than PATH_MAX still comes back whole.
 */
#include "drive_mapping/posix/working_directory.h"

#include <unistd.h>

#include <cerrno>
#include <climits>
#include <string_view>
#include <vector>

namespace tav {
namespace {

// How the kernel marks the link of a working directory that was removed.
constexpr std::string_view kRemovedMark = " (deleted)";

std::string RemovedWorkingDirectory() {
  std::vector<char> link(PATH_MAX);
  for (;;) {
    const ssize_t length = ::readlink("/proc/self/cwd", link.data(), link.size());
    if (length < 0) return {};
    // readlink cuts a long target without an error, so a result that fills the buffer may be
    // incomplete and is read again.
    if (static_cast<size_t>(length) < link.size()) {
      std::string path(link.data(), static_cast<size_t>(length));
      if (path.ends_with(kRemovedMark)) path.resize(path.size() - kRemovedMark.size());
      return path;
    }
    link.resize(link.size() * 2);
  }
}

}  // namespace

std::string WorkingDirectory() {
  std::vector<char> path(PATH_MAX);
  while (::getcwd(path.data(), path.size()) == nullptr) {
    if (errno != ERANGE) return errno == ENOENT ? RemovedWorkingDirectory() : std::string();
    path.resize(path.size() * 2);
  }
  return path.data();
}

}  // namespace tav
