#include "platform/posix/keyboard.h"

#include <poll.h>
#include <unistd.h>

#include <cerrno>

#include "dos/types.h"
#include "platform/posix/key_decoder.h"

namespace tav {
namespace {}  // namespace

TerminalKeyboard::TerminalKeyboard(int fd) : fd_(fd), mode_(fd) {}

int TerminalKeyboard::ReadKeyNoWait() {
  if (mode_.TakeInterrupt()) return key::kCtrlC;
  if (!mode_.terminal() || ended_) return key::kNone;
  if (pending_.empty() && !(PollDue() && mode_.InForeground() && Fill(0))) return key::kNone;
  return TakeKey();
}

int TerminalKeyboard::WaitForKey() {
  for (;;) {
    if (mode_.TakeInterrupt()) return key::kCtrlC;
    if (!mode_.terminal() || ended_) return key::kEnter;
    if (!pending_.empty()) return TakeKey();
    Fill(-1);
  }
}

// The coarse clock is read without entering the kernel.
bool TerminalKeyboard::PollDue() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC_COARSE, &now);
  const long long elapsed =
      (now.tv_sec - lastPoll_.tv_sec) * 1'000'000'000LL + (now.tv_nsec - lastPoll_.tv_nsec);
  if (elapsed >= 0 && elapsed < kPollIntervalNs) return false;
  lastPoll_ = now;
  return true;
}

// Waits up to timeoutMs (-1: without limit) for input or a caught interrupt and reads what has
// come. True when bytes were added; the end of input or a hung-up terminal sets ended_.
bool TerminalKeyboard::Fill(int timeoutMs) {
  pollfd fds[2] = {{fd_, POLLIN, 0}, {mode_.wakeFd(), POLLIN, 0}};
  const int ready = poll(fds, mode_.wakeFd() >= 0 ? 2 : 1, timeoutMs);
  if (ready <= 0) return false;
  if (fds[1].revents != 0) mode_.DrainWake();
  if (fds[0].revents == 0) return false;
  char bytes[256];
  const ssize_t n = read(fd_, bytes, sizeof bytes);
  if (n > 0) {
    pending_.append(bytes, static_cast<size_t>(n));
    return true;
  }
  if (n == 0 || (errno != EINTR && errno != EAGAIN)) ended_ = true;
  return false;
}

// The first key of the pending bytes; a sequence cut short gets a moment to arrive whole.
int TerminalKeyboard::TakeKey() {
  DecodedKey decoded = DecodeKey(pending_, false);
  while (decoded.length == 0) {
    const bool more = Fill(kSequenceWaitMs);
    decoded = DecodeKey(pending_, !more);
  }
  pending_.erase(0, decoded.length);
  return decoded.key;
}

}  // namespace tav
