#include "sys/host_path.h"

#include <fcntl.h>

#include <cerrno>
#include <string>

namespace tav {
namespace {

// Well below PATH_MAX, which counts the terminating NUL.
constexpr size_t kStepLimit = 3072;

// Calls `call(dirFd, path)` with a path short enough for one host call, after stepping (with
// O_PATH handles, which need no read permission) through the leading parts of a longer one.
template <class Call>
int WithReachablePath(int baseFd, std::string_view relative, Call call) {
  UniqueFd step;
  int dirFd = baseFd;
  while (relative.size() > kStepLimit) {
    const size_t cut = relative.rfind('/', kStepLimit);
    if (cut == std::string_view::npos || cut == 0) {
      errno = ENAMETOOLONG;
      return -1;
    }
    const std::string prefix(relative.substr(0, cut));
    const int next = ::openat(dirFd, prefix.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    if (next < 0) return -1;
    step.Reset(next);
    dirFd = next;
    relative.remove_prefix(cut + 1);
  }
  const std::string last(relative.empty() ? std::string_view(".") : relative);
  return call(dirFd, last.c_str());
}

}  // namespace

UniqueFd OpenDirectoryBelow(int baseFd, std::string_view relative) {
  return UniqueFd(WithReachablePath(baseFd, relative, [](int dirFd, const char* path) {
    return ::openat(dirFd, path, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  }));
}

int StatBelow(int baseFd, std::string_view relative, struct stat& status) {
  return WithReachablePath(baseFd, relative, [&status](int dirFd, const char* path) {
    return ::fstatat(dirFd, path, &status, 0);
  });
}

}  // namespace tav
