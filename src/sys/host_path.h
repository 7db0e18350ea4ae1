#pragma once

#include <sys/stat.h>

#include <string_view>

#include "sys/unique_fd.h"

namespace tav {

// Host calls on a relative path below an open directory ("" is the directory itself). A path
// longer than the kernel takes in one call is entered in steps, so there is no length limit.
// Symbolic links are followed. On failure the result is empty (or -1) and errno tells why.
UniqueFd OpenDirectoryBelow(int baseFd, std::string_view relative);
int StatBelow(int baseFd, std::string_view relative, struct stat& status);

}  // namespace tav
