#pragma once

#include <string_view>

namespace tav {

// The character set of the locale in force (set up once by main), as nl_langinfo names it.
std::string_view LocaleCodeset();
// The locale variable in force: LC_ALL, LC_CTYPE or LANG, the first one set; "" when none is.
// A locale that is not installed still tells what the terminal shows.
std::string_view LocaleVariableInForce();

}  // namespace tav
