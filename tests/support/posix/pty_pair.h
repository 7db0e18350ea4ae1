#pragma once

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <string>
#include <string_view>

namespace tav::test {

// A pseudo-terminal: the test holds the master, the code under test the slave.
class PtyPair {
 public:
  explicit PtyPair(int rows = 25, int columns = 80) {
    winsize size{};
    size.ws_row = static_cast<unsigned short>(rows);
    size.ws_col = static_cast<unsigned short>(columns);
    if (openpty(&master_, &slave_, nullptr, nullptr, &size) != 0) master_ = slave_ = -1;
  }
  ~PtyPair() {
    CloseMaster();
    CloseSlave();
  }
  PtyPair(const PtyPair&) = delete;
  PtyPair& operator=(const PtyPair&) = delete;

  bool ok() const { return master_ >= 0; }
  int master() const { return master_; }
  int slave() const { return slave_; }

  // As the window of a terminal emulator is resized: the foreground of the slave gets SIGWINCH.
  void Resize(int rows, int columns) const {
    winsize size{};
    size.ws_row = static_cast<unsigned short>(rows);
    size.ws_col = static_cast<unsigned short>(columns);
    ioctl(master_, TIOCSWINSZ, &size);
  }

  void Type(std::string_view bytes) const {
    [[maybe_unused]] const ssize_t n = write(master_, bytes.data(), bytes.size());
  }

  termios SlaveModes() const {
    termios modes{};
    tcgetattr(slave_, &modes);
    return modes;
  }

  // Reads what the slave side wrote until `wanted` has appeared, the slave side is closed, or
  // nothing more came for `quietMs`. Returns everything read so far.
  std::string ReadUntil(std::string_view wanted, int quietMs = 10000) {
    while (output_.find(wanted) == std::string::npos) {
      if (!ReadSome(quietMs)) break;
    }
    return output_;
  }
  // Reads until the slave side is closed.
  std::string ReadAll(int quietMs = 10000) {
    while (ReadSome(quietMs)) {
    }
    return output_;
  }
  const std::string& output() const { return output_; }

  void CloseMaster() {
    if (master_ >= 0) close(master_);
    master_ = -1;
  }
  void CloseSlave() {
    if (slave_ >= 0) close(slave_);
    slave_ = -1;
  }

 private:
  bool ReadSome(int quietMs) {
    pollfd fd{master_, POLLIN, 0};
    if (poll(&fd, 1, quietMs) <= 0) return false;
    char buffer[4096];
    const ssize_t n = read(master_, buffer, sizeof buffer);
    if (n <= 0) return false;
    output_.append(buffer, static_cast<size_t>(n));
    return true;
  }

  int master_ = -1;
  int slave_ = -1;
  std::string output_;
};

inline bool SameModes(const termios& a, const termios& b) {
  return a.c_iflag == b.c_iflag && a.c_oflag == b.c_oflag && a.c_cflag == b.c_cflag &&
         a.c_lflag == b.c_lflag &&
         std::string_view(reinterpret_cast<const char*>(a.c_cc), NCCS) ==
             std::string_view(reinterpret_cast<const char*>(b.c_cc), NCCS);
}

}  // namespace tav::test
