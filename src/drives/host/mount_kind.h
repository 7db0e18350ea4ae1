#pragma once

#include <sys/types.h>

#include <optional>
#include <string>
#include <string_view>

namespace tav {

// Whether the block device behind a file system is removable, as /sys tells for the disk (a
// partition asks its disk). File systems without a block device are not.
bool IsRemovableDevice(dev_t device, const std::string& sysRoot = "/sys");

// Whether the file system holding the open directory is a network one: NFS, SMB/CIFS, 9P, AFS,
// Ceph and the like by their magic numbers; a FUSE file system by its type in the mount table.
bool IsRemoteFileSystem(int dirFd, const std::string& mountInfo = "/proc/self/mountinfo");

// The file system type ("ext4", "fuse.sshfs") of the mount with the device, from the text of a
// mount table in the form of /proc/self/mountinfo.
std::optional<std::string> MountTypeOf(dev_t device, std::string_view mountInfoText);

bool IsNetworkMountType(std::string_view type);

}  // namespace tav
