#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "dos/platform.h"
#include "platform/posix/keyboard.h"

namespace tav {

// The Linux process as the machine's platform: the local clock, the locale's country
// settings, TERM's display, standard input's keyboard, standard output's kind, the arguments and
// the environment. The locale must be set up (setlocale) before it is built.
class PosixPlatform : public Platform {
 public:
  PosixPlatform(int argc, char** argv);

  LocalTime Now() override;
  CountryFormats Country() override;
  int DisplayCode() override;
  int ReadKeyNoWait() override;
  int WaitForKey() override;
  bool StdoutIsCharacterDevice() override;
  int ScreenRows() override;  // the terminal's window size on standard output
  int ScreenColumns() override;
  std::string CommandLine() override;
  std::string EnvironmentValue(std::string_view name) override;
  uint32_t FreeMemoryBytes() override;

 private:
  std::string commandLine_;
  TerminalKeyboard keyboard_;
};

// The arguments after the program's name in UTF-8, joined by single blanks as a DOS command tail
// reads them; an argument that holds a blank is put in double quotes, as DOS users type a name
// with blanks, so that it stays one name. One that holds quotes of its own keeps them alone: they
// group its name as typed ('C:\"My Documents"\sub').
std::string JoinArguments(int argc, char** argv);

}  // namespace tav
