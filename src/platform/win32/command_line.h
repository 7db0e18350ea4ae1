#pragma once

#include <string>
#include <string_view>

namespace tav {

// The arguments of a Windows command line after the program's name, split as CommandLineToArgvW
// splits them (quotes taken away) and joined by single blanks in UTF-8, as a DOS command tail
// would read and as the POSIX build takes its arguments.
std::string CommandTailOf(std::wstring_view commandLine);

}  // namespace tav
