#pragma once

#include <sys/types.h>

#include <cstdint>
#include <optional>
#include <string_view>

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

// Reads user.DOSATTRIB of the entries of one directory. A file system without user attributes
// answers once; after that no entry of the directory costs a call.
class DosAttribReader {
 public:
  // `path` names the entry; a symbolic link is followed to its target.
  std::optional<uint8_t> Read(const char* path);

 private:
  bool supported_ = true;
};

}  // namespace tav
