#pragma once

#include <string>
#include <string_view>

namespace tav {

// What a Windows command line holds after the program's name, in UTF-8, as a DOS command tail
// holds it: the quotes that group a name with blanks are kept for the command text to read.
std::string CommandTailOf(std::wstring_view commandLine);

}  // namespace tav
