/*
 * Takes the character set from the C library and the locale's name from the environment.
 */
#include "platform/posix/locale_charset.h"

#include <langinfo.h>

#include <cstdlib>

namespace tav {

std::string_view LocaleCodeset() {
  return nl_langinfo(CODESET);
}

std::string_view LocaleVariableInForce() {
  for (const char* name : {"LC_ALL", "LC_CTYPE", "LANG"}) {
    const char* value = std::getenv(name);
    // An empty variable counts as unset, so the search moves on.
    if (value != nullptr && *value != '\0') return value;
  }
  return {};
}

}  // namespace tav
