/*
 * Judges a mount by what the kernel reports about it: sysfs tells whether its disk is removable,
 * statfs and the mount table whether it is reached over a network. A known network magic number
 * settles the second question at once; only the FUSE magic leads on to the mount table, where the
 * device number finds a type that is then looked up in a fixed list. When something cannot be
 * read, both questions are answered with false, not with an error.
 */
#include "drives/host/mount_kind.h"

#include <sys/stat.h>
#include <sys/statfs.h>
#include <sys/sysmacros.h>

#include <algorithm>
#include <array>
#include <fstream>
#include <sstream>

namespace tav {
namespace {

constexpr std::array<unsigned long, 14> kNetworkMagic = {
    0x6969,      // NFS
    0x517B,      // SMB
    0xFF534D42,  // CIFS
    0xFE534D42,  // SMB2
    0x01021997,  // 9P
    0x5346414F,  // AFS
    0x6B414653,  // kAFS
    0x00C36400,  // Ceph
    0x73757245,  // Coda
    0x564C,      // NCP
    0x0BD00BD0,  // Lustre
    0x47504653,  // GPFS
    0x20030528,  // OrangeFS
    0x013111A8,  // IBRIX
};
constexpr unsigned long kFuseMagic = 0x65735546;

constexpr std::array<std::string_view, 16> kNetworkFuse = {
    "fuse.sshfs",     "fuse.rclone",    "fuse.s3fs",      "fuse.gcsfuse",
    "fuse.glusterfs", "fuse.ceph",      "fuse.ceph-fuse", "fuse.curlftpfs",
    "fuse.davfs",     "fuse.smbnetfs",  "fuse.juicefs",   "fuse.goofys",
    "fuse.blobfuse",  "fuse.blobfuse2", "fuse.moosefs",   "fuse.afpfs",
};

bool ReadsOne(const std::string& path) {
  std::ifstream file(path);
  char flag = 0;
  return file.get(flag) && flag == '1';
}

std::string ReadText(const std::string& path) {
  std::ifstream file(path);
  std::ostringstream text;
  text << file.rdbuf();
  return text.str();
}

}  // namespace

bool IsRemovableDevice(dev_t device, const std::string& sysRoot) {
  if (major(device) == 0) return false;  // no block device: tmpfs, overlay, btrfs subvolumes
  const std::string base =
      sysRoot + "/dev/block/" + std::to_string(major(device)) + ":" + std::to_string(minor(device));
  // The entries under /sys/dev/block are links, so the system resolves ".." from the link's
  // target: for a partition that is its disk's directory, which holds the file the partition
  // lacks.
  return ReadsOne(base + "/removable") || ReadsOne(base + "/../removable");
}

bool IsRemoteFileSystem(int dirFd, const std::string& mountInfo) {
  struct statfs figures;
  if (::fstatfs(dirFd, &figures) != 0) return false;
  // Where f_type is a signed 32-bit value, 0xFF534D42 would widen to 0xFFFFFFFFFF534D42 and match
  // nothing; the mask keeps the low 32 bits.
  const auto magic = static_cast<unsigned long>(figures.f_type) & 0xFFFFFFFFUL;
  if (std::find(kNetworkMagic.begin(), kNetworkMagic.end(), magic) != kNetworkMagic.end()) {
    return true;
  }
  if (magic != kFuseMagic) return false;
  struct stat status;
  if (::fstat(dirFd, &status) != 0) return false;
  const auto type = MountTypeOf(status.st_dev, ReadText(mountInfo));
  return type && IsNetworkMountType(*type);
}

// A line: mount id, parent id, major:minor, root, mount point, options, optional fields, "-",
// type, source, super options.
std::optional<std::string> MountTypeOf(dev_t device, std::string_view mountInfoText) {
  const std::string wanted = std::to_string(major(device)) + ":" + std::to_string(minor(device));
  std::istringstream lines{std::string(mountInfoText)};
  for (std::string line; std::getline(lines, line);) {
    std::istringstream fields(line);
    std::string id, parent, numbers, field;
    // The numbers are compared as text, so "0:5" does not match "0:52"; a line with fewer than
    // three fields is passed over.
    if (!(fields >> id >> parent >> numbers) || numbers != wanted) continue;
    // The optional fields vary in number, so the type can only be found by going on to the "-".
    while (fields >> field && field != "-") {
    }
    // The first complete line for the device wins; one that ends before its type leaves the search
    // running.
    if (fields >> field) return field;
  }
  return std::nullopt;
}

bool IsNetworkMountType(std::string_view type) {
  return std::find(kNetworkFuse.begin(), kNetworkFuse.end(), type) != kNetworkFuse.end();
}

}  // namespace tav
