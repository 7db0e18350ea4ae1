#pragma once

#include <string>

namespace tav {

// The process's working directory as the kernel names it, also when it has been removed since
// (it then names no directory); "" when the kernel does not tell.
std::string WorkingDirectory();

}  // namespace tav
