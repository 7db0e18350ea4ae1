#pragma once

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <ctime>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "dos/drive.h"

namespace tav::test {

// A real directory tree under /tmp for the host drive's tests, removed with everything in it
// (whatever permissions the test left) when done.
class HostTree {
 public:
  HostTree() {
    char pattern[] = "/tmp/tav-host-XXXXXX";
    if (::mkdtemp(pattern) == nullptr) throw std::runtime_error("mkdtemp failed");
    root_ = pattern;
  }
  ~HostTree() { RemoveAt(AT_FDCWD, root_.c_str()); }
  HostTree(const HostTree&) = delete;
  HostTree& operator=(const HostTree&) = delete;

  const std::string& root() const { return root_; }
  std::string Path(const std::string& relative) const { return root_ + "/" + relative; }

  void File(const std::string& relative, off_t size = 0) const {
    const int fd = ::open(Path(relative).c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) throw std::runtime_error("cannot create " + relative);
    const bool sized = ::ftruncate(fd, size) == 0;
    ::close(fd);
    if (!sized) throw std::runtime_error("cannot size " + relative);
  }
  void Dir(const std::string& relative) const {
    if (::mkdir(Path(relative).c_str(), 0755) != 0) {
      throw std::runtime_error("cannot make " + relative);
    }
  }
  void Link(const std::string& target, const std::string& relative) const {
    if (::symlink(target.c_str(), Path(relative).c_str()) != 0) {
      throw std::runtime_error("cannot link " + relative);
    }
  }
  void Mode(const std::string& relative, mode_t mode) const {
    if (::chmod(Path(relative).c_str(), mode) != 0) throw std::runtime_error("chmod failed");
  }
  // Sets the modification time of the entry itself (a link, not its target).
  void Time(const std::string& relative, time_t seconds) const {
    const timespec times[2] = {{seconds, 0}, {seconds, 0}};
    if (::utimensat(AT_FDCWD, Path(relative).c_str(), times, AT_SYMLINK_NOFOLLOW) != 0) {
      throw std::runtime_error("utimensat failed");
    }
  }

 private:
  // Removes an entry and everything below it by descriptors, so that no path grows beyond what
  // the kernel takes; each directory gets its permissions back first, so that nothing resists.
  static void RemoveAt(int parentFd, const char* name) {
    struct stat status;
    if (::fstatat(parentFd, name, &status, AT_SYMLINK_NOFOLLOW) != 0) return;
    if (!S_ISDIR(status.st_mode)) {
      ::unlinkat(parentFd, name, 0);
      return;
    }
    ::fchmodat(parentFd, name, (status.st_mode & 07777) | 0700, 0);
    const int fd = ::openat(parentFd, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd >= 0) {
      std::vector<std::string> names;
      if (DIR* dir = ::fdopendir(fd)) {
        while (const dirent* item = ::readdir(dir)) {
          const std::string entry = item->d_name;
          if (entry != "." && entry != "..") names.push_back(entry);
        }
        for (const std::string& entry : names) RemoveAt(::dirfd(dir), entry.c_str());
        ::closedir(dir);
      } else {
        ::close(fd);
      }
    }
    ::unlinkat(parentFd, name, AT_REMOVEDIR);
  }

  std::string root_;
};

// What a drive lists for a directory; fails the test when the drive does not list it.
inline std::shared_ptr<const DirectoryListing> List(Drive& drive, const DosPath& dir) {
  std::shared_ptr<const DirectoryListing> listing;
  const PathStatus status = drive.ReadDirectory(dir, listing);
  if (status != PathStatus::kOk || !listing) throw std::runtime_error("directory not listed");
  return listing;
}

inline std::vector<std::string> NamesOf(const DirectoryListing& listing) {
  std::vector<std::string> names;
  for (const DirEntry& entry : listing.entries) names.push_back(entry.name);
  return names;
}

inline const DirEntry* FindEntry(const DirectoryListing& listing, std::string_view name) {
  for (const DirEntry& entry : listing.entries) {
    if (entry.name == name) return &entry;
  }
  return nullptr;
}

}  // namespace tav::test
