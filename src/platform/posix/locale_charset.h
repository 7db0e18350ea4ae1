#pragma once

#include <string>
#include <string_view>

namespace tav {

// The character set of the locale in force (set up once by main), as nl_langinfo names it.
std::string_view LocaleCodeset();
// The locale variable in force: LC_ALL, LC_CTYPE or LANG, the first one set; "" when none is.
// A locale that is not installed still tells what the terminal shows.
std::string_view LocaleVariableInForce();
// A text in the locale's character set (an argument, an environment value) in UTF-8; what the
// character set cannot read becomes U+FFFD. The plain ASCII of the "C" locale knows no more than
// ASCII, so its text is taken as UTF-8, as the host's names are.
std::string LocaleTextToUtf8(std::string_view text);

}  // namespace tav
