#include "platform/win32/command_line.h"

#include <algorithm>

#include "text/utf16.h"

namespace tav {

// The program's name is read as Windows reads it: up to the closing quote when it begins with
// one, else up to the first blank or tab. What follows is the program's, quotes and all.
std::string CommandTailOf(std::wstring_view commandLine) {
  size_t end = 0;
  if (!commandLine.empty() && commandLine.front() == L'"') {
    end = commandLine.find(L'"', 1);
    end = end == std::wstring_view::npos ? commandLine.size() : end + 1;
  } else {
    end = std::min(commandLine.find_first_of(L" \t"), commandLine.size());
  }
  const size_t tail = std::min(commandLine.find_first_not_of(L" \t", end), commandLine.size());
  return WideToUtf8(commandLine.substr(tail));
}

}  // namespace tav
