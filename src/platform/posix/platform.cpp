#include "platform/posix/platform.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <ctime>

#include "platform/posix/display.h"
#include "platform/posix/locale_country.h"

namespace tav {

std::string JoinArguments(int argc, char** argv) {
  std::string line;
  for (int i = 1; i < argc; ++i) {
    if (i > 1) line += ' ';
    line += argv[i];
  }
  return line;
}

HostPlatform::HostPlatform(int argc, char** argv)
    : commandLine_(JoinArguments(argc, argv)), keyboard_(STDIN_FILENO) {
  tzset();
}

LocalTime HostPlatform::Now() {
  timespec now{};
  clock_gettime(CLOCK_REALTIME, &now);
  tm local{};
  localtime_r(&now.tv_sec, &local);
  LocalTime time;
  time.year = local.tm_year + 1900;
  time.month = local.tm_mon + 1;
  time.day = local.tm_mday;
  time.weekday = local.tm_wday;
  time.hour = local.tm_hour;
  time.minute = local.tm_min;
  time.second = local.tm_sec > 59 ? 59 : local.tm_sec;  // a leap second stays in its minute
  time.hundredths = static_cast<int>(now.tv_nsec / 10'000'000);
  return time;
}

CountryFormats HostPlatform::Country() {
  return LocaleCountry();
}

int HostPlatform::DisplayCode() {
  const char* term = std::getenv("TERM");
  return DisplayCodeForTerm(term == nullptr ? std::nullopt : std::optional<std::string_view>(term));
}

int HostPlatform::ReadKeyNoWait() {
  return keyboard_.ReadKeyNoWait();
}

int HostPlatform::WaitForKey() {
  return keyboard_.WaitForKey();
}

bool HostPlatform::StdoutIsCharacterDevice() {
  struct stat info {};
  return fstat(STDOUT_FILENO, &info) == 0 && S_ISCHR(info.st_mode);
}

std::string HostPlatform::CommandLine() {
  return commandLine_;
}

std::string HostPlatform::EnvironmentValue(std::string_view name) {
  const char* value = std::getenv(std::string(name).c_str());
  return value == nullptr ? std::string() : std::string(value);
}

uint32_t HostPlatform::FreeMemoryBytes() {
  return kFreeMemoryBytes;
}

}  // namespace tav
