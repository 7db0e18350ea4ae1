#pragma once

#include <sys/types.h>

#include <cstdint>
#include <mutex>
#include <optional>
#include <string_view>
#include <vector>

namespace tav {

// The DOS attributes of a host entry from its file type, its owner's write permission and its
// name: a directory is 10h, a regular file archive (20h), anything else system (04h); read-only
// when the owner may not write; hidden when the name begins with ".".
uint8_t AttributesFromMode(mode_t mode, std::string_view hostName);

// The attribute bits stored in a user.DOSATTRIB value: the text form "0x%x" (with or without a
// terminating NUL), or the binary form whose leading text is empty. None when unreadable.
std::optional<uint8_t> ParseDosAttrib(std::string_view value);

// `attributes` with its hidden, system and archive bits taken from a stored DOSATTRIB value.
uint8_t WithDosAttrib(uint8_t attributes, uint8_t stored);

// The file systems, by device, that have answered that they cannot hold user attributes at all
// (procfs, sysfs, FAT mounts, ...): after one such answer no entry there costs a call. One for a
// drive, shared by its threads.
class UserAttributeSupport {
 public:
  bool MayHold(dev_t device) const;
  void CannotHold(dev_t device);

 private:
  mutable std::mutex mutex_;
  std::vector<dev_t> refusing_;
};

// Reads user.DOSATTRIB of the entries of one directory, on one thread. What `support` knows is
// asked once per device met, which for a directory's entries is mostly once.
class DosAttribReader {
 public:
  explicit DosAttribReader(UserAttributeSupport& support) : support_(support) {}

  // `path` names the entry, which lies on `device`; a symbolic link is followed to its target.
  std::optional<uint8_t> Read(const char* path, dev_t device);

 private:
  UserAttributeSupport& support_;
  bool asked_ = false;
  dev_t device_ = 0;
  bool mayHold_ = true;  // on device_
};

}  // namespace tav
