#pragma once

#include <sys/types.h>

#include <optional>
#include <string>
#include <string_view>

namespace tav {

// Whether the open directory is the root of a mounted file system.
bool IsMountRoot(int dirFd);

// The label of the file system on the block device, as udev publishes it for everyone in
// /dev/disk/by-label; none when the device has no such entry.
std::optional<std::string> FileSystemLabel(dev_t device,
                                           const std::string& byLabel = "/dev/disk/by-label");

// A label as udev spells it in a link name ("\x20" for a blank, and so on) in the delivered form
// of a DOS label: code page 437, upper case, at most eleven characters without trailing blanks,
// a "." after the eighth character of a longer one. Empty when nothing remains.
std::string LabelEntryName(std::string_view linkName);

}  // namespace tav
