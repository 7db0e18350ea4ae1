/*
 * Splits a command line and joins the arguments after the first into one UTF-8 string.
 */
#include "platform/win32/command_line.h"

#include <windows.h>
// After windows.h, whose types it uses.
#include <shellapi.h>

#include "text/utf16.h"

namespace tav {

std::string CommandTailOf(std::wstring_view commandLine) {
  // The copy supplies the closing null that CommandLineToArgvW needs and a view may lack.
  const std::wstring line(commandLine);
  int count = 0;
  wchar_t** arguments = CommandLineToArgvW(line.c_str(), &count);
  if (arguments == nullptr) return {};
  std::string tail;
  for (int i = 1; i < count; ++i) {
    if (i > 1) tail += ' ';
    tail += WideToUtf8(std::wstring_view(arguments[i]));
  }
  LocalFree(arguments);
  return tail;
}

}  // namespace tav
