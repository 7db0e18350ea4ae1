#pragma once

#include <dirent.h>
#include <sys/types.h>

#include <cerrno>
#include <cstddef>
#include <memory>

namespace tav {

// A directory's records straight from getdents64: a DIR stream would cost an fstat and two fcntl
// calls per directory. A block holds several hundred names, so that a large directory takes few
// calls; its bytes are left unset, as the call fills what it gives.
class DirentReader {
 public:
  static constexpr size_t kBlockBytes = 32 * 1024;

  explicit DirentReader(int dirFd)
      : dirFd_(dirFd), block_(std::make_unique_for_overwrite<char[]>(kBlockBytes)) {}

  // The next block's bytes, 0 at the end, -1 (errno set) on failure.
  ssize_t Next() {
    for (;;) {
      const ssize_t got = ::getdents64(dirFd_, block_.get(), kBlockBytes);
      if (got >= 0 || errno != EINTR) return got;
    }
  }

  // `take(const dirent64&)` for each record of the block Next gave as `got` bytes.
  template <class Take>
  void ForEach(ssize_t got, Take take) const {
    for (ssize_t at = 0; at < got;) {
      const auto* item = reinterpret_cast<const dirent64*>(block_.get() + at);
      at += item->d_reclen;
      take(*item);
    }
  }

 private:
  int dirFd_;
  std::unique_ptr<char[]> block_;
};

}  // namespace tav
