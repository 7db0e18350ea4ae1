#pragma once

#include "run/run.h"

namespace tav {

void PrintSummary(Run& run);

}  // namespace tav
