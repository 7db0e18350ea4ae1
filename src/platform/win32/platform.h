#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "dos/platform.h"
#include "platform/win32/console_keyboard.h"

namespace tav {

// The Windows process as the machine's platform: the local clock, the user's locale's country
// settings, the console's colour display and keyboard, standard output's kind, the command line
// and the environment.
class Win32Platform : public Platform {
 public:
  Win32Platform();

  LocalTime Now() override;
  CountryFormats Country() override;
  int DisplayCode() override;
  int ReadKeyNoWait() override;
  int WaitForKey() override;
  bool StdoutIsCharacterDevice() override;
  int ScreenRows() override;
  int ScreenColumns() override;
  std::string CommandLine() override;
  std::string EnvironmentValue(std::string_view name) override;
  uint32_t FreeMemoryBytes() override;

 private:
  std::string commandLine_;
  ConsoleKeyboard keyboard_;
};

// A variable of the process's environment in UTF-8; none when it is not set.
std::optional<std::string> EnvironmentVariable(std::string_view name);

}  // namespace tav
