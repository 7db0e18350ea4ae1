#pragma once

#include <string>
#include <vector>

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

// Every line ended by CR LF, as the stream ends every line.
inline std::string Lines(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\r\n";
  return text;
}

// The listing's lines after the volume line, whose label on a host drive is the host file
// system's own.
inline std::string AfterVolumeLine(const std::string& bytes) {
  const size_t end = bytes.find("\r\n");
  return end == std::string::npos ? bytes : bytes.substr(end + 2);
}

}  // namespace tav::test
