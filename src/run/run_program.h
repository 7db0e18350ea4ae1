#pragma once

#include <iostream>

#include "console/console.h"
#include "dos/services.h"

namespace tav {

// The whole program on the given machine and screen; returns the exit status. A failure to write
// standard output is told on `errors`.
int RunProgram(DosServices& dos, Console& console, std::ostream& errors = std::cerr);

}  // namespace tav
