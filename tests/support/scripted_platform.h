#pragma once

#include <deque>
#include <map>
#include <string>

#include "dos/platform.h"

namespace tav::test {

// A platform whose every answer is set by the test: a fixed clock, fixed country, display and
// device answers, and a queue of keys. Without keys a wait ends with Enter, so no pause hangs.
class ScriptedPlatform : public Platform {
 public:
  LocalTime now{1994, 3, 7, 1, 14, 5, 9, 0};
  CountryFormats country;
  int display = 3;
  std::deque<int> keys;
  bool stdoutIsDevice = false;
  int screenRows = 0;     // not known
  int screenColumns = 0;  // not known
  // The rows the screen has after each wait for a key, as if the window was resized meanwhile.
  std::deque<int> rowsAfterWait;
  std::string commandLine;
  std::map<std::string, std::string> environment;
  uint32_t freeMemory = 512000;

  LocalTime Now() override { return now; }
  CountryFormats Country() override { return country; }
  int DisplayCode() override { return display; }
  int ReadKeyNoWait() override { return Pop(0); }
  int WaitForKey() override {
    if (!rowsAfterWait.empty()) {
      screenRows = rowsAfterWait.front();
      rowsAfterWait.pop_front();
    }
    return Pop(13);
  }
  bool StdoutIsCharacterDevice() override { return stdoutIsDevice; }
  int ScreenRows() override { return screenRows; }
  int ScreenColumns() override { return screenColumns; }
  std::string CommandLine() override { return commandLine; }
  std::string EnvironmentValue(std::string_view name) override {
    const auto found = environment.find(std::string(name));
    return found == environment.end() ? std::string() : found->second;
  }
  uint32_t FreeMemoryBytes() override { return freeMemory; }

 private:
  int Pop(int none) {
    if (keys.empty()) return none;
    const int key = keys.front();
    keys.pop_front();
    return key;
  }
};

}  // namespace tav::test
