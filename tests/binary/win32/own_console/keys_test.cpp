// tav.exe in a console of its own, as a user at a Windows console has it: keys fed to the console's
// input as the console delivers them, the screen read back from the console's buffer at every
// prompt and at the end, and the console's modes, attribute and cursor compared with those it had
// before. Every wait for the screen is bounded.
#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "output/palette.h"
#include "support/case_name.h"
#include "support/win32/own_console.h"
#include "support/win32/tav_exe.h"
#include "text/cp437_table.h"
#include "text/utf16.h"

namespace tav {
namespace {

constexpr std::wstring_view kPrompt = L"Hit any key to continue";
constexpr SHORT kPromptColumn = 29;  // the prompt's column 30, counted from 0
constexpr SHORT kBufferRows = 300;   // enough for the whole listing: no row leaves the buffer
constexpr DWORD kWaitMs = 30'000;
constexpr DWORD kPollMs = 10;
constexpr WORD kForeground = 0x0F;
// The listing: 60 files and the directory's two entries, three pages at either window size.
const std::wstring kListing = L"A:\\WIDE /P";
const std::wstring kCommandLine = L"C:\\>tav " + kListing;

// What the console was before tav ran; all of it must be so again afterwards.
constexpr DWORD kStartInputMode = ENABLE_VIRTUAL_TERMINAL_INPUT | ENABLE_EXTENDED_FLAGS |
                                  ENABLE_INSERT_MODE | ENABLE_ECHO_INPUT | ENABLE_LINE_INPUT;
constexpr DWORD kStartOutputMode =
    ENABLE_PROCESSED_OUTPUT | ENABLE_WRAP_AT_EOL_OUTPUT | ENABLE_VIRTUAL_TERMINAL_PROCESSING;
constexpr WORD kStartAttribute = BACKGROUND_BLUE | FOREGROUND_RED | FOREGROUND_GREEN;
constexpr CONSOLE_CURSOR_INFO kStartCursor{50, TRUE};

struct ConsoleState {
  DWORD inputMode = 0;
  DWORD outputMode = 0;
  WORD attribute = 0;
  CONSOLE_CURSOR_INFO cursor{};
};

ConsoleState StateOf(const test::OwnConsole& console) {
  ConsoleState state;
  GetConsoleMode(console.input(), &state.inputMode);
  GetConsoleMode(console.output(), &state.outputMode);
  CONSOLE_SCREEN_BUFFER_INFO info{};
  GetConsoleScreenBufferInfo(console.output(), &info);
  state.attribute = info.wAttributes;
  GetConsoleCursorInfo(console.output(), &state.cursor);
  return state;
}

CONSOLE_SCREEN_BUFFER_INFO ScreenInfo(HANDLE output) {
  CONSOLE_SCREEN_BUFFER_INFO info{};
  GetConsoleScreenBufferInfo(output, &info);
  return info;
}

// One row of the buffer as the console holds it.
struct Row {
  std::wstring text;
  std::vector<WORD> attributes;

  std::wstring Trimmed() const { return text.substr(0, text.find_last_not_of(L' ') + 1); }
};

Row ReadRow(HANDLE output, SHORT row) {
  const SHORT width = ScreenInfo(output).dwSize.X;
  Row read{std::wstring(width, L' '), std::vector<WORD>(width)};
  DWORD got = 0;
  ReadConsoleOutputCharacterW(output, read.text.data(), width, COORD{0, row}, &got);
  ReadConsoleOutputAttribute(output, read.attributes.data(), width, COORD{0, row}, &got);
  return read;
}

// The window's rows, for a failure's message.
std::string WindowText(HANDLE output) {
  const CONSOLE_SCREEN_BUFFER_INFO info = ScreenInfo(output);
  std::string text = "the window, rows " + std::to_string(info.srWindow.Top) + " to " +
                     std::to_string(info.srWindow.Bottom) + ":\n";
  for (SHORT row = info.srWindow.Top; row <= info.srWindow.Bottom; ++row) {
    text += "  |" + WideToUtf8(std::wstring_view(ReadRow(output, row).Trimmed())) + "\n";
  }
  return text;
}

bool PromptOnBottomRow(HANDLE output) {
  const Row bottom = ReadRow(output, ScreenInfo(output).srWindow.Bottom);
  return bottom.text.compare(kPromptColumn, kPrompt.size(), kPrompt) == 0;
}

// A key press and its release, as the console's input gets them from the keyboard.
struct Key {
  const char* name;
  WORD virtualKey;
  WORD scanCode;
  wchar_t character;
  DWORD controlState;
};
void PrintTo(const Key& key, std::ostream* os) {
  *os << key.name;
}

constexpr Key kSpace{"Space", VK_SPACE, 0x39, L' ', 0};

void Press(HANDLE input, const Key& key) {
  INPUT_RECORD records[2]{};
  for (int i = 0; i < 2; ++i) {
    KEY_EVENT_RECORD& event = records[i].Event.KeyEvent;
    records[i].EventType = KEY_EVENT;
    event.bKeyDown = i == 0;
    event.wRepeatCount = 1;
    event.wVirtualKeyCode = key.virtualKey;
    event.wVirtualScanCode = key.scanCode;
    event.uChar.UnicodeChar = key.character;
    event.dwControlKeyState = key.controlState;
  }
  DWORD written = 0;
  WriteConsoleInputW(input, records, 2, &written);
}

// The break reaches every process of the console, this one too: it is not this one's to end.
BOOL WINAPI IgnoreBreak(DWORD) {
  return TRUE;
}

std::wstring ThisProgram() {
  std::wstring path(MAX_PATH, L'\0');
  path.resize(GetModuleFileNameW(nullptr, path.data(), MAX_PATH));
  return path;
}

// What tav writes to a file for the same command line, as the screen shows its bytes.
std::vector<std::wstring> ListingAsAFileHasIt() {
  const std::wstring file = std::filesystem::temp_directory_path().wstring() + L"\\tav-console-" +
                            std::to_wstring(GetCurrentProcessId()) + L".txt";
  SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
  const HANDLE out = CreateFileW(file.c_str(), GENERIC_WRITE, FILE_SHARE_READ, &inherit,
                                 CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  const PROCESS_INFORMATION process = test::StartTavExe(kListing, INVALID_HANDLE_VALUE, out, out);
  if (process.hProcess) {
    WaitForSingleObject(process.hProcess, kWaitMs);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
  }
  CloseHandle(out);
  std::ifstream in(std::filesystem::path(file), std::ios::binary);
  const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  in.close();
  DeleteFileW(file.c_str());
  std::vector<std::wstring> lines(1);
  for (size_t i = 0; i < bytes.size(); ++i) {
    if (bytes.compare(i, 2, "\r\n") == 0) {
      lines.back().erase(lines.back().find_last_not_of(L' ') + 1);
      lines.emplace_back();
      ++i;
    } else {
      lines.back() += static_cast<wchar_t>(kCp437CodePoints[static_cast<uint8_t>(bytes[i])]);
    }
  }
  if (lines.back().empty()) lines.pop_back();
  return lines;
}

// The console's attribute for a PC colour: the colour over the background the console had.
WORD OnBackground(int pcColor) {
  return static_cast<WORD>((kStartAttribute & ~kForeground) | (pcColor & kForeground));
}

// The colour the palette gives each word of a file's entry line: the name (two words), the size,
// the date, the time and the attribute word.
std::vector<int> FileLineColors() {
  OptionState colorDisplay;
  colorDisplay.colorDisplay = true;
  const int name = color::kYellow;  // an archive file's name
  return {name,
          name,
          SizeColor(colorDisplay),
          DateColor(colorDisplay),
          TimeColor(colorDisplay),
          SizeColor(colorDisplay)};
}

// Whether each character of each word of a file's entry line (a row beginning "FILE") is in its
// colour over the console's background; the first difference, or nothing.
std::optional<std::string> FileLineColorFault(const Row& row) {
  static const std::vector<int> kColors = FileLineColors();
  size_t word = 0;
  for (size_t at = 0; at < row.text.size();) {
    if (row.text[at] == L' ') {
      ++at;
      continue;
    }
    const size_t end = std::min(row.text.find(L' ', at), row.text.size());
    if (word >= kColors.size()) return "more words than an entry line has";
    const WORD expected = OnBackground(kColors[word]);
    for (size_t i = at; i < end; ++i) {
      if (row.attributes[i] != expected) {
        return "column " + std::to_string(i + 1) + " in attribute " +
               std::to_string(row.attributes[i]) + ", not " + std::to_string(expected);
      }
    }
    ++word;
    at = end;
  }
  if (word != kColors.size()) return "fewer words than an entry line has";
  return std::nullopt;
}

// One run of tav.exe in a console of its own, with the checks every run shares.
class ConsoleRun {
 public:
  ConsoleRun(SHORT columns, SHORT rows) : console_(ThisProgram(), columns, rows, kBufferRows) {}
  ~ConsoleRun() {
    if (process_.hProcess) {
      TerminateProcess(process_.hProcess, 1);
      CloseHandle(process_.hThread);
      CloseHandle(process_.hProcess);
    }
  }

  const test::OwnConsole& console() const { return console_; }
  HANDLE output() const { return console_.output(); }

  // The console as a shell leaves it, the command line typed; then tav starts on it.
  void Start() {
    SetConsoleCtrlHandler(IgnoreBreak, TRUE);
    ASSERT_TRUE(SetConsoleMode(console_.input(), kStartInputMode));
    ASSERT_TRUE(SetConsoleMode(console_.output(), kStartOutputMode));
    ASSERT_TRUE(SetConsoleTextAttribute(output(), kStartAttribute));
    ASSERT_TRUE(SetConsoleCursorInfo(output(), &kStartCursor));
    DWORD written = 0;
    const std::wstring typed = kCommandLine + L"\r\n";
    WriteConsoleW(output(), typed.data(), static_cast<DWORD>(typed.size()), &written, nullptr);
    before_ = StateOf(console_);
    firstRow_ = seenEnd_ = ScreenInfo(output()).dwCursorPosition.Y;

    SetEnvironmentVariableW(L"TAVDRIVE_A", Utf8ToWide(TAV_FIXTURE_IMAGES "/fat32.img").c_str());
    for (const wchar_t* name : {L"TAVCMD", L"NO_COLOR", L"CLICOLOR_FORCE", L"FORCE_COLOR"}) {
      SetEnvironmentVariableW(name, nullptr);
    }
    process_ = test::StartTavExe(kListing, console_.input(), console_.output(), console_.output());
    ASSERT_TRUE(process_.hProcess) << "tav.exe did not start";
  }

  // Waits for the next prompt, or for tav's end; true at a prompt. A prompt is new when the
  // window has moved on since the last one.
  bool AwaitPromptOrEnd() {
    const ULONGLONG deadline = GetTickCount64() + kWaitMs;
    while (GetTickCount64() < deadline) {
      if (WaitForSingleObject(process_.hProcess, 0) == WAIT_OBJECT_0) return false;
      const SHORT top = ScreenInfo(output()).srWindow.Top;
      if (PromptOnBottomRow(output()) && top != lastPromptTop_) {
        lastPromptTop_ = top;
        return true;
      }
      Sleep(kPollMs);
    }
    ADD_FAILURE() << "neither a prompt nor the end within " << kWaitMs << " ms\n"
                  << WindowText(output());
    return false;
  }

  // At a prompt: the prompt on the window's bottom row in bright white, and above it a page of
  // rows all new since the last prompt, none of them gone from the window unseen, each file's
  // entry line in the palette's colours.
  void CheckPage() {
    const CONSOLE_SCREEN_BUFFER_INFO info = ScreenInfo(output());
    const SHORT top = info.srWindow.Top, bottom = info.srWindow.Bottom;
    const Row prompt = ReadRow(output(), bottom);
    const std::vector<WORD> promptAttributes(
        prompt.attributes.begin() + kPromptColumn,
        prompt.attributes.begin() + kPromptColumn + static_cast<ptrdiff_t>(kPrompt.size()));
    EXPECT_EQ(promptAttributes, std::vector<WORD>(kPrompt.size(), OnBackground(color::kWhite)))
        << "the prompt's colour: bright white, steady";
    EXPECT_LE(top, seenEnd_) << "rows " << seenEnd_ << " to " << top - 1
                             << " scrolled off before they were shown\n"
                             << WindowText(output());
    EXPECT_GE(top, seenEnd_) << "rows shown at the last prompt shown again: the page is not the "
                                "window's rows less the prompt's\n"
                             << WindowText(output());
    for (SHORT row = seenEnd_; row < bottom; ++row) {
      const Row read = ReadRow(output(), row);
      EXPECT_FALSE(read.Trimmed().empty()) << "row " << row << " of the page is blank";
      if (read.text.starts_with(L"FILE")) {
        const std::optional<std::string> fault = FileLineColorFault(read);
        EXPECT_FALSE(fault) << "row " << row << ": " << *fault;
      }
    }
    seenEnd_ = bottom;
    ++prompts_;
  }

  // tav's exit status, after its end (bounded).
  DWORD Status() {
    if (WaitForSingleObject(process_.hProcess, kWaitMs) != WAIT_OBJECT_0) {
      ADD_FAILURE() << "tav did not end within " << kWaitMs << " ms\n" << WindowText(output());
      return static_cast<DWORD>(-1);
    }
    DWORD status = 0;
    GetExitCodeProcess(process_.hProcess, &status);
    return status;
  }

  // After the end: the modes, the attribute and the cursor's form as they were; the cursor at
  // the start of the row after the last one written; no prompt left anywhere; the rows since the
  // last prompt in the window. The listing's rows, from the first, are returned.
  std::vector<std::wstring> CheckEnd() {
    const ConsoleState after = StateOf(console_);
    EXPECT_EQ(after.inputMode, before_.inputMode) << "input mode";
    EXPECT_EQ(after.outputMode, before_.outputMode) << "output mode";
    EXPECT_EQ(after.attribute, before_.attribute) << "text attribute";
    EXPECT_EQ(after.cursor.dwSize, before_.cursor.dwSize) << "cursor size";
    EXPECT_EQ(after.cursor.bVisible, before_.cursor.bVisible) << "cursor shown";
    const CONSOLE_SCREEN_BUFFER_INFO info = ScreenInfo(output());
    std::vector<std::wstring> rows;
    SHORT lastWritten = firstRow_ - 1;
    for (SHORT row = firstRow_; row < kBufferRows; ++row) {
      const std::wstring text = ReadRow(output(), row).Trimmed();
      EXPECT_EQ(text.find(kPrompt), std::wstring::npos) << "a prompt left on row " << row;
      if (!text.empty()) lastWritten = row;
      rows.push_back(text);
    }
    rows.resize(lastWritten + 1 - firstRow_);
    EXPECT_EQ(info.dwCursorPosition.X, 0) << "cursor column";
    EXPECT_EQ(info.dwCursorPosition.Y, lastWritten + 1) << "cursor row";
    EXPECT_LE(info.srWindow.Top, seenEnd_) << "the last page's first rows scrolled off unseen";
    return rows;
  }

  int prompts() const { return prompts_; }
  SHORT lastPageEnd() const { return seenEnd_ - firstRow_; }

 private:
  test::OwnConsole console_;
  PROCESS_INFORMATION process_{};
  ConsoleState before_;
  SHORT firstRow_ = 0;
  SHORT seenEnd_ = 0;  // the first row not yet shown at a prompt
  SHORT lastPromptTop_ = -1;
  int prompts_ = 0;
};

#define SKIP_WITHOUT_CONSOLE(run)         \
  if (!(run).console().failure().empty()) \
  GTEST_SKIP() << "no console of the test's own: " << (run).console().failure()

struct WindowSize {
  const char* name;
  SHORT columns;
  SHORT rows;
};
void PrintTo(const WindowSize& size, std::ostream* os) {
  *os << size.columns << "x" << size.rows;
}

class ConsolePagingTest : public ::testing::TestWithParam<WindowSize> {};

TEST_P(ConsolePagingTest, SpacePagesToTheEndWithEveryRowShownInItsColours) {
  ConsoleRun run(GetParam().columns, GetParam().rows);
  SKIP_WITHOUT_CONSOLE(run);
  ASSERT_NO_FATAL_FAILURE(run.Start());
  while (run.AwaitPromptOrEnd()) {
    run.CheckPage();
    Press(run.console().input(), kSpace);
  }
  EXPECT_EQ(run.Status(), 0u);
  EXPECT_EQ(run.prompts(), 2) << "62 entries and the headings: two full pages and a part";
  EXPECT_EQ(run.CheckEnd(), ListingAsAFileHasIt());
}

INSTANTIATE_TEST_SUITE_P(Windows, ConsolePagingTest,
                         ::testing::Values(WindowSize{"Classic", 80, 25},
                                           WindowSize{"Wide", 120, 30}),
                         test::CaseName());

class ConsoleBreakKeyTest : public ::testing::TestWithParam<Key> {};

TEST_P(ConsoleBreakKeyTest, EndsTheListingAtThePromptWithTheConsoleAsItWas) {
  ConsoleRun run(80, 25);
  SKIP_WITHOUT_CONSOLE(run);
  ASSERT_NO_FATAL_FAILURE(run.Start());
  ASSERT_TRUE(run.AwaitPromptOrEnd()) << "no prompt";
  run.CheckPage();
  Press(run.console().input(), GetParam());
  ASSERT_FALSE(run.AwaitPromptOrEnd()) << "the key paged on";
  EXPECT_EQ(run.Status(), 130u);
  const std::vector<std::wstring> rows = run.CheckEnd();
  EXPECT_EQ(static_cast<SHORT>(rows.size()), run.lastPageEnd()) << "rows listed after the key";
}

INSTANTIATE_TEST_SUITE_P(Keys, ConsoleBreakKeyTest,
                         ::testing::Values(Key{"Esc", VK_ESCAPE, 0x01, 27, 0},
                                           // Wine's text console: the virtual key alone.
                                           Key{"EscWithoutItsCharacter", VK_ESCAPE, 0x01, 0, 0},
                                           // The console takes it for a break and raises its event.
                                           Key{"CtrlC", 'C', 0x2E, 3, LEFT_CTRL_PRESSED},
                                           // Wine's window console: a key, and no break event.
                                           Key{"CtrlBreak", VK_CANCEL, 0x46, 0,
                                               LEFT_CTRL_PRESSED | ENHANCED_KEY}),
                         test::CaseName());

}  // namespace
}  // namespace tav

int main(int argc, char** argv) {
  if (argc == 3 && std::string_view(argv[1]) == "--hold") return tav::test::HoldConsole(argv[2]);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
