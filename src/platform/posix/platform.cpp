/*
 * Answers the program's questions about its machine from the running process. The arguments are
 * joined once, at construction; the locale, environment and window size are asked anew on each
 * call. Building the object also builds the keyboard, which holds the terminal's mode and the
 * signal handlers until the object goes.
 */
#include "platform/posix/platform.h"

#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <ctime>

#include "platform/posix/clock.h"
#include "platform/posix/display.h"
#include "platform/posix/locale_charset.h"
#include "platform/posix/locale_country.h"

namespace tav {

std::string JoinArguments(int argc, char** argv) {
  std::string line;
  for (int i = 1; i < argc; ++i) {
    if (i > 1) line += ' ';
    const std::string word = LocaleTextToUtf8(argv[i]);
    const bool quoted = word.find(' ') != std::string::npos && word.find('"') == std::string::npos;
    line += quoted ? '"' + word + '"' : word;
  }
  return line;
}

PosixPlatform::PosixPlatform(int argc, char** argv)
    : commandLine_(JoinArguments(argc, argv)), keyboard_(STDIN_FILENO) {
  // Loads TZ up front, because localtime_r, unlike localtime, is not required to do so.
  tzset();
}

LocalTime PosixPlatform::Now() {
  return LocalNow();
}

CountryFormats PosixPlatform::Country() {
  return LocaleCountry();
}

int PosixPlatform::DisplayCode() {
  const char* term = std::getenv("TERM");
  // An unset TERM goes on as nullopt, distinct from one set to an empty string.
  return DisplayCodeForTerm(term == nullptr ? std::nullopt : std::optional<std::string_view>(term));
}

int PosixPlatform::ReadKeyNoWait() {
  return keyboard_.ReadKeyNoWait();
}

int PosixPlatform::WaitForKey() {
  return keyboard_.WaitForKey();
}

bool PosixPlatform::StdoutIsCharacterDevice() {
  struct stat info {};
  // /dev/null is a character device too, so true does not prove a terminal.
  return fstat(STDOUT_FILENO, &info) == 0 && S_ISCHR(info.st_mode);
}

int PosixPlatform::ScreenRows() {
  winsize size{};
  if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) != 0) return 0;
  return size.ws_row;
}

int PosixPlatform::ScreenColumns() {
  winsize size{};
  if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) != 0) return 0;
  return size.ws_col;
}

std::string PosixPlatform::CommandLine() {
  return commandLine_;
}

std::string PosixPlatform::EnvironmentValue(std::string_view name) {
  // getenv needs a terminated string, which a string_view does not promise.
  const char* value = std::getenv(std::string(name).c_str());
  return value == nullptr ? std::string() : LocaleTextToUtf8(value);
}

uint32_t PosixPlatform::FreeMemoryBytes() {
  return kProgramFreeMemoryBytes;
}

}  // namespace tav
