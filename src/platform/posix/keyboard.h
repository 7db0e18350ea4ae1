#pragma once

#include <ctime>
#include <string>

#include "platform/posix/terminal_mode.h"

namespace tav {

// The keyboard behind standard input. When it is a terminal, its bytes are read without echo
// and decoded into key codes; otherwise no key is ever waiting and a wait ends at once, as if
// Enter were pressed. Ctrl-C arrives as the interrupt signal and reads as code 3.
class TerminalKeyboard {
 public:
  explicit TerminalKeyboard(int fd);

  // Called for every listed entry, so it is cheap: without a terminal it makes no system call,
  // and the terminal itself is asked at most once in kPollInterval.
  int ReadKeyNoWait();
  // Blocks without spinning; 13 when there is no keyboard or its input has ended.
  int WaitForKey();

  static constexpr long kPollIntervalNs = 10'000'000;
  static constexpr int kSequenceWaitMs = 50;  // for the rest of an escape sequence

 private:
  bool PollDue();
  bool Fill(int timeoutMs);
  int TakeKey();

  int fd_;
  TerminalMode mode_;
  bool ended_ = false;
  std::string pending_;
  timespec lastPoll_{};
};

}  // namespace tav
