#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "dos/machine.h"
#include "dos/platform.h"

namespace tav {

// The machine over Windows. Every drive letter Windows has is that drive, unless
// TAVDRIVE_<letter> maps it, by the rules of MakeMappedMachine. It starts on the process's current
// drive and directory (in 8.3 form), and every other real drive at the current directory Windows
// keeps for it.
std::unique_ptr<DosMachine> MakeWin32Machine(
    Platform& platform, const std::function<std::optional<std::string>(std::string_view)>& getenv);

}  // namespace tav
