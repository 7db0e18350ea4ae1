#pragma once

#include <memory>
#include <string>

#include "drives/bytes/byte_source.h"

namespace tav {

// Opens a regular file or a block device read-only. Throws failure::kNotReady when there is no
// such file, failure::kAccessError when the host refuses it, failure::kGeneralFailure when it
// cannot be opened or measured otherwise, or is of another kind; each with the path and why.
std::unique_ptr<ByteSource> OpenFileBytes(const std::string& path);

}  // namespace tav
