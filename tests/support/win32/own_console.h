#pragma once

#include <windows.h>

#include <string>
#include <thread>

namespace tav::test {

// A console of the test's own, as Windows gives a program started in a new console window: a
// pseudo console (CreatePseudoConsole) whose screen buffer, input and modes the test reaches
// through the console API, being attached to it, and hands on to the programs it starts. The
// terminal side's output is read and dropped. A process of the test's program (run with
// `--hold <pid>`, see HoldConsole) keeps the console open for the test to attach to.
class OwnConsole {
 public:
  // A window of `columns` by `rows` over a buffer of `bufferRows`; failure() says why not.
  OwnConsole(const std::wstring& holderProgram, SHORT columns, SHORT rows, SHORT bufferRows);
  ~OwnConsole();
  OwnConsole(const OwnConsole&) = delete;
  OwnConsole& operator=(const OwnConsole&) = delete;

  // Empty when the console stands; otherwise what was missing.
  const std::string& failure() const { return failure_; }
  // Inheritable handles of the console's input and screen buffer.
  HANDLE input() const { return input_; }
  HANDLE output() const { return output_; }

 private:
  bool Open(const std::wstring& holderProgram, COORD window, SHORT bufferRows);
  bool StartHolder(const std::wstring& holderProgram);

  std::string failure_;
  void* pseudoConsole_ = nullptr;
  HANDLE terminalInput_ = nullptr, consoleInput_ = nullptr;
  HANDLE consoleOutput_ = nullptr, terminalOutput_ = nullptr;
  std::thread drain_;
  PROCESS_INFORMATION holder_{};
  HANDLE input_ = INVALID_HANDLE_VALUE, output_ = INVALID_HANDLE_VALUE;
};

// The holder's part: ignores Ctrl-C and waits for the process `parentPid` to end (at most a
// minute, should it never be ended).
int HoldConsole(const char* parentPid);

}  // namespace tav::test
