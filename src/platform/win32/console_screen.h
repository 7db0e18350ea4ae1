#pragma once

#include <windows.h>

#include <cstdint>
#include <string>
#include <string_view>

namespace tav {

// A place in the console's screen buffer, counted from 0.
struct ScreenPlace {
  int column = 0;
  int row = 0;
};

// The console's screen buffer as the console renderer draws on it.
class ConsoleScreen {
 public:
  virtual ~ConsoleScreen() = default;

  // Writes at the cursor in the attribute, which moves the cursor on (and to the next row past
  // the buffer's last column); "\r\n" and "\a" act as line end and bell.
  virtual void Write(std::u16string_view text, uint16_t attribute) = 0;
  virtual ScreenPlace Cursor() = 0;
  virtual void MoveCursor(ScreenPlace place) = 0;
  virtual int Width() = 0;         // of the buffer, in columns
  virtual int WindowBottom() = 0;  // the buffer row of the window's last line
  virtual uint16_t StartAttribute() = 0;
  // Writing ends: the attribute in force at the start is put back.
  virtual void Restore() = 0;
};

// The screen buffer of a console handle (standard output when it is a console). Its output mode
// is set for the run to the classic console's (line ends and the bell processed, wrap at the end
// of a row, no escape sequences) and put back by Restore.
class Win32Screen : public ConsoleScreen {
 public:
  explicit Win32Screen(HANDLE console);

  void Write(std::u16string_view text, uint16_t attribute) override;
  ScreenPlace Cursor() override;
  void MoveCursor(ScreenPlace place) override;
  int Width() override;
  int WindowBottom() override;
  uint16_t StartAttribute() override { return startAttribute_; }
  void Restore() override;

 private:
  CONSOLE_SCREEN_BUFFER_INFO Info();

  HANDLE console_;
  DWORD startMode_ = 0;
  uint16_t startAttribute_ = 0;
  uint16_t attribute_ = 0;
};

// Whether a handle is a console's screen buffer.
bool IsConsole(HANDLE handle);

}  // namespace tav
