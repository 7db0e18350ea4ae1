/*
 * Draws on a console's screen buffer through the console API. The constructor saves the mode and
 * attribute it finds, and Restore puts both back; destruction alone does not. Cursor, width and
 * window position are asked afresh each time, as the user can scroll or resize between calls.
 */
#include "platform/win32/console_screen.h"

namespace tav {
namespace {

constexpr DWORD kClassicOutput = ENABLE_PROCESSED_OUTPUT | ENABLE_WRAP_AT_EOL_OUTPUT;
constexpr uint16_t kGreyOnBlack = 0x07;

}  // namespace

bool IsConsole(HANDLE handle) {
  DWORD mode = 0;
  return handle != INVALID_HANDLE_VALUE && handle != nullptr && GetConsoleMode(handle, &mode);
}

Win32Screen::Win32Screen(HANDLE console) : console_(console) {
  GetConsoleMode(console_, &startMode_);
  SetConsoleMode(console_, kClassicOutput);
  CONSOLE_SCREEN_BUFFER_INFO info{};
  startAttribute_ = GetConsoleScreenBufferInfo(console_, &info) ? info.wAttributes : kGreyOnBlack;
  attribute_ = startAttribute_;
}

CONSOLE_SCREEN_BUFFER_INFO Win32Screen::Info() {
  CONSOLE_SCREEN_BUFFER_INFO info{};
  // When the query fails the zeroed record is returned, so width and cursor read as 0.
  GetConsoleScreenBufferInfo(console_, &info);
  return info;
}

void Win32Screen::Write(std::u16string_view text, uint16_t attribute) {
  // attribute_ mirrors the console's current attribute, which saves a call for each run of text in
  // the same colour.
  if (attribute != attribute_) {
    SetConsoleTextAttribute(console_, attribute);
    attribute_ = attribute;
  }
  // wchar_t holds UTF-16 on Windows, so copying unit by unit keeps surrogate pairs whole.
  const std::wstring wide(text.begin(), text.end());
  DWORD written = 0;
  WriteConsoleW(console_, wide.data(), static_cast<DWORD>(wide.size()), &written, nullptr);
}

ScreenPlace Win32Screen::Cursor() {
  const COORD at = Info().dwCursorPosition;
  return {at.X, at.Y};
}

void Win32Screen::MoveCursor(ScreenPlace place) {
  SetConsoleCursorPosition(console_,
                           COORD{static_cast<SHORT>(place.column), static_cast<SHORT>(place.row)});
}

int Win32Screen::Width() {
  return Info().dwSize.X;
}

int Win32Screen::WindowBottom() {
  // A buffer row, not a window height: a window showing rows 100 to 129 gives 129.
  return Info().srWindow.Bottom;
}

void Win32Screen::Restore() {
  SetConsoleTextAttribute(console_, startAttribute_);
  attribute_ = startAttribute_;
  SetConsoleMode(console_, startMode_);
}

}  // namespace tav
