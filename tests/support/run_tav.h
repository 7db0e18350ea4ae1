#pragma once

#include <string>

#include "support/test_machine.h"

namespace tav::test {

struct RunResult {
  int status = -1;
  std::string bytes;   // standard output: the DOS byte stream (CP437, CR LF)
  std::string errors;  // standard error
};

// The whole program in-process on the test machine, with `commandLine` as its arguments, shown
// through the stream renderer.
RunResult RunTav(TestMachine& machine, std::string commandLine);

}  // namespace tav::test
