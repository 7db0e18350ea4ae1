#pragma once

#include <functional>

#include "dos/failure.h"

namespace tav::test {

// The code of the DosFailure that `action` throws; 0 when it throws none.
inline int FailureOf(const std::function<void()>& action) {
  try {
    action();
  } catch (const DosFailure& failure) {
    return failure.code();
  }
  return 0;
}

}  // namespace tav::test
