#pragma once

#include "sys/console.h"
#include "sys/dos_services.h"

namespace tav {

// The whole program on the given machine and screen; returns the exit status.
int RunProgram(DosServices& dos, Console& console);

}  // namespace tav
