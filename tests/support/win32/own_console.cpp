/*
 * Moves the calling process onto a fresh pseudo console and takes that console down again. Open
 * creates the pipes and the console, starts a thread that drains the output, launches a holder
 * process inside the console and attaches to it through the holder's process id. HoldConsole is
 * what that second process runs. The destructor also runs after a failed Open, so it checks each
 * handle before closing it.
 */
#include "support/win32/own_console.h"

#include <cstdlib>

namespace tav::test {
namespace {

// The pseudo console's calls, looked up at run time: a Wine or Windows without them has none.
using CreatePseudoConsoleCall = HRESULT(WINAPI*)(COORD, HANDLE, HANDLE, DWORD, void**);
using ClosePseudoConsoleCall = void(WINAPI*)(void*);
// PROC_THREAD_ATTRIBUTE_PSEUDOCONSOLE, which headers for Windows 7 leave out.
constexpr DWORD_PTR kPseudoConsoleAttribute = 0x00020016;
// Together 200 tries with 25 ms pauses give the holder about 5 seconds to come up.
constexpr int kAttachTries = 200;
constexpr DWORD kAttachPauseMs = 25;
constexpr DWORD kHoldLimitMs = 60'000;

template <typename Call>
Call Kernel32Call(const char* name) {
  // Through void*: a function's type is cast from FARPROC's only so.
  return reinterpret_cast<Call>(
      reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"kernel32.dll"), name)));
}

// Failure gives INVALID_HANDLE_VALUE, not null. The console names mean the console attached at the
// time, so this is called only after AttachConsole.
HANDLE OpenConsoleFile(const wchar_t* name) {
  SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
  return CreateFileW(name, GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                     &inherit, OPEN_EXISTING, 0, nullptr);
}

}  // namespace

OwnConsole::OwnConsole(const std::wstring& holderProgram, SHORT columns, SHORT rows,
                       SHORT bufferRows) {
  if (!Open(holderProgram, COORD{columns, rows}, bufferRows) && failure_.empty()) {
    failure_ = "the console could not be set up (error " + std::to_string(GetLastError()) + ")";
  }
}

bool OwnConsole::Open(const std::wstring& holderProgram, COORD window, SHORT bufferRows) {
  const auto create = Kernel32Call<CreatePseudoConsoleCall>("CreatePseudoConsole");
  if (!create) {
    failure_ = "this system has no pseudo consoles (CreatePseudoConsole)";
    return false;
  }
  if (!CreatePipe(&consoleInput_, &terminalInput_, nullptr, 0) ||
      !CreatePipe(&terminalOutput_, &consoleOutput_, nullptr, 0)) {
    return false;
  }
  if (FAILED(create(window, consoleInput_, consoleOutput_, 0, &pseudoConsole_))) {
    pseudoConsole_ = nullptr;
    failure_ = "CreatePseudoConsole failed";
    return false;
  }
  // Unread output would fill the pipe and block the console. The loop ends when the write end is
  // closed and ReadFile fails.
  drain_ = std::thread([terminal = terminalOutput_] {
    char bytes[4096];
    DWORD read = 0;
    while (ReadFile(terminal, bytes, sizeof bytes, &read, nullptr) && read > 0) {
    }
  });
  if (!StartHolder(holderProgram)) return false;
  // A process can have only one console, so the present one must go before AttachConsole can
  // succeed.
  FreeConsole();
  bool attached = false;
  for (int i = 0; i < kAttachTries && !attached; ++i) {
    attached = AttachConsole(holder_.dwProcessId);
    if (!attached) Sleep(kAttachPauseMs);
  }
  if (!attached) {
    failure_ = "AttachConsole to the pseudo console failed";
    return false;
  }
  input_ = OpenConsoleFile(L"CONIN$");
  output_ = OpenConsoleFile(L"CONOUT$");
  if (input_ == INVALID_HANDLE_VALUE || output_ == INVALID_HANDLE_VALUE) return false;
  // Windows refuses a buffer smaller than the window, so bufferRows must be at least the window's
  // rows.
  return SetConsoleScreenBufferSize(output_, COORD{window.X, bufferRows});
}

bool OwnConsole::StartHolder(const std::wstring& holderProgram) {
  SIZE_T size = 0;
  // This call only asks for the size and is expected to fail, so its result is ignored.
  InitializeProcThreadAttributeList(nullptr, 1, 0, &size);
  std::string storage(size, '\0');
  auto* attributes = reinterpret_cast<LPPROC_THREAD_ATTRIBUTE_LIST>(storage.data());
  if (!InitializeProcThreadAttributeList(attributes, 1, 0, &size)) return false;
  // The attribute takes the pseudo console handle itself as its value, not a pointer to it.
  const bool set = UpdateProcThreadAttribute(attributes, 0, kPseudoConsoleAttribute, pseudoConsole_,
                                             sizeof pseudoConsole_, nullptr, nullptr);
  STARTUPINFOEXW startup{};
  startup.StartupInfo.cb = sizeof startup;
  startup.lpAttributeList = attributes;
  // The quotes keep a path with spaces in one argument, and CreateProcessW needs a buffer it may
  // write to.
  std::wstring line =
      L"\"" + holderProgram + L"\" --hold " + std::to_wstring(GetCurrentProcessId());
  const bool started = set && CreateProcessW(nullptr, line.data(), nullptr, nullptr, FALSE,
                                             EXTENDED_STARTUPINFO_PRESENT, nullptr, nullptr,
                                             &startup.StartupInfo, &holder_);
  DeleteProcThreadAttributeList(attributes);
  if (!started) holder_ = {};
  return started;
}

// The order matters: the pseudo console is closed while the drain thread still reads, then the
// pipe ends are closed so that the thread can finish, and its own read handle goes only after the
// join.
OwnConsole::~OwnConsole() {
  for (HANDLE handle : {input_, output_}) {
    if (handle != INVALID_HANDLE_VALUE) CloseHandle(handle);
  }
  FreeConsole();
  if (holder_.hProcess) {
    TerminateProcess(holder_.hProcess, 0);
    WaitForSingleObject(holder_.hProcess, kHoldLimitMs);
    CloseHandle(holder_.hProcess);
    CloseHandle(holder_.hThread);
  }
  if (pseudoConsole_) {
    Kernel32Call<ClosePseudoConsoleCall>("ClosePseudoConsole")(pseudoConsole_);
  }
  for (HANDLE handle : {consoleInput_, terminalInput_, consoleOutput_}) {
    if (handle) CloseHandle(handle);
  }
  if (drain_.joinable()) drain_.join();
  if (terminalOutput_) CloseHandle(terminalOutput_);
}

// Returns 1 when the parent cannot be opened, and 0 both when it has ended and when the time limit
// has passed.
int HoldConsole(const char* parentPid) {
  SetConsoleCtrlHandler(nullptr, TRUE);
  const DWORD pid = static_cast<DWORD>(std::strtoul(parentPid, nullptr, 10));
  const HANDLE parent = OpenProcess(SYNCHRONIZE, FALSE, pid);
  if (!parent) return 1;
  WaitForSingleObject(parent, kHoldLimitMs);
  CloseHandle(parent);
  return 0;
}

}  // namespace tav::test
