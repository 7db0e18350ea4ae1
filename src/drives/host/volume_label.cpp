/*
 * Recognises mount roots and finds a block device's label by searching udev's directory of links,
 * each named after a label and leading to a device node. The link name is unescaped, converted to
 * code page 437 and then shaped into a DOS label.
 */
#include "drives/host/volume_label.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>

#include <memory>

#include "dos/label_name.h"
#include "text/hex_digit.h"
#include "text/utf8_to_cp437.h"

namespace tav {
namespace {

std::string UnescapeUdev(std::string_view name) {
  std::string text;
  for (size_t i = 0; i < name.size(); ++i) {
    // An escape needs all four characters, as in "MY\x20DISK", where 2 << 4 | 0 gives the blank; a
    // sequence cut short or with a bad digit is kept as it stands.
    if (name[i] == '\\' && i + 3 < name.size() && name[i + 1] == 'x') {
      const int high = HexDigitValue(name[i + 2]), low = HexDigitValue(name[i + 3]);
      if (high >= 0 && low >= 0) {
        text += static_cast<char>(high << 4 | low);
        i += 3;
        continue;
      }
    }
    text += name[i];
  }
  return text;
}

struct DirCloser {
  void operator()(DIR* dir) const { ::closedir(dir); }
};

}  // namespace

// A mount root: statx says so where the kernel tells; elsewhere its parent is on another device,
// or is the directory itself ("/").
bool IsMountRoot(int dirFd) {
  struct statx status;
  if (::statx(dirFd, "", AT_EMPTY_PATH, STATX_INO, &status) == 0 &&
      (status.stx_attributes_mask & STATX_ATTR_MOUNT_ROOT) != 0) {
    return (status.stx_attributes & STATX_ATTR_MOUNT_ROOT) != 0;
  }
  struct stat self, parent;
  if (::fstat(dirFd, &self) != 0 || ::fstatat(dirFd, "..", &parent, 0) != 0) return false;
  return self.st_dev != parent.st_dev || self.st_ino == parent.st_ino;
}

std::optional<std::string> FileSystemLabel(dev_t device, const std::string& byLabel) {
  std::unique_ptr<DIR, DirCloser> dir(::opendir(byLabel.c_str()));
  if (!dir) return std::nullopt;
  while (const dirent* item = ::readdir(dir.get())) {
    struct stat target;
    // Passes over "." and ".." along with any other name that begins with a dot.
    if (item->d_name[0] == '.') continue;
    // Without AT_SYMLINK_NOFOLLOW the link is followed, so st_rdev below is the number of the
    // device it leads to; a dangling link is skipped.
    if (::fstatat(::dirfd(dir.get()), item->d_name, &target, 0) != 0) continue;
    if (S_ISBLK(target.st_mode) && target.st_rdev == device) {
      std::string name = LabelEntryName(item->d_name);
      // When nothing of the label remains, another link to the same device may still supply one.
      if (!name.empty()) return name;
    }
  }
  return std::nullopt;
}

std::string LabelEntryName(std::string_view linkName) {
  return DeliveredLabelName(Cp437LabelText(UnescapeUdev(linkName)));
}

}  // namespace tav
