#pragma once

#include <cstdlib>
#include <string>

#include "support/posix/host_tree.h"

namespace tav::test {

// A Latin-1 locale (de_DE.ISO-8859-1) made with localedef in a directory of its own, for the
// tests of a command line that is not UTF-8; `available()` is false where the host has no
// locale sources to make it from.
class Latin1Locale {
 public:
  static constexpr const char* kName = "de_DE.ISO-8859-1";

  Latin1Locale() {
    const std::string command =
        "localedef -i de_DE -f ISO-8859-1 '" + dir_.Path(kName) + "' >/dev/null 2>&1";
    available_ = std::system(command.c_str()) == 0;
  }

  bool available() const { return available_; }
  // What LOCPATH must name for the locale to be found.
  const std::string& path() const { return dir_.root(); }

 private:
  HostTree dir_;
  bool available_ = false;
};

}  // namespace tav::test
