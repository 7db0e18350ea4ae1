#pragma once

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace tav::test {

// The window of a terminal, in character cells.
struct TerminalSize {
  int rows = 25;
  int columns = 80;
};

// The built tav run on a pseudo-terminal (of 80 x 25 unless told), the way a user runs it from a
// shell: in a foreground process group of its own under a session leader that keeps job control
// but, unlike a real shell, never touches the terminal's modes, so the test sees what tav left.
// The test types, reads the screen's bytes, sends signals, resizes the window and looks at the
// terminal's modes.
class TavSession {
 public:
  TavSession(const std::vector<std::string>& args, const std::map<std::string, std::string>& env,
             const std::string& directory = "/", TerminalSize window = {}) {
    winsize size{};
    size.ws_row = static_cast<unsigned short>(window.rows);
    size.ws_col = static_cast<unsigned short>(window.columns);
    int slave = -1;
    int report[2];
    int command[2];
    if (openpty(&master_, &slave, nullptr, nullptr, &size) != 0) return;
    if (pipe2(report, O_CLOEXEC) != 0 || pipe2(command, O_CLOEXEC) != 0) return;
    slaveName_ = ttyname(slave);
    // Output as tav wrote it: without the terminal's own line-feed mapping.
    tcgetattr(slave, &before_);
    before_.c_oflag &= ~static_cast<tcflag_t>(OPOST);
    tcsetattr(slave, TCSANOW, &before_);
    leader_ = fork();
    if (leader_ == 0) {
      close(master_);
      close(report[0]);
      close(command[1]);
      RunLeader(slave, report[1], command[0], args, env, directory);
    }
    close(slave);
    close(report[1]);
    close(command[0]);
    report_ = report[0];
    command_ = command[1];
    if (leader_ > 0 && !ReadReport(tav_)) tav_ = -1;
  }
  ~TavSession() {
    if (tav_ > 0 && !ended_) kill(tav_, SIGKILL);
    if (command_ >= 0) close(command_);  // the leader ends when its command pipe closes
    if (leader_ > 0) waitpid(leader_, nullptr, 0);
    if (report_ >= 0) close(report_);
    if (master_ >= 0) close(master_);
  }
  TavSession(const TavSession&) = delete;
  TavSession& operator=(const TavSession&) = delete;

  bool started() const { return tav_ > 0; }
  const termios& modesBefore() const { return before_; }

  termios Modes() const {
    termios modes{};
    const int fd = open(slaveName_.c_str(), O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (fd >= 0) {
      tcgetattr(fd, &modes);
      close(fd);
    }
    return modes;
  }

  void SetModes(const termios& modes) const {
    const int fd = open(slaveName_.c_str(), O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (fd >= 0) {
      tcsetattr(fd, TCSANOW, &modes);
      close(fd);
    }
  }

  void Type(std::string_view bytes) {
    [[maybe_unused]] const ssize_t n = write(master_, bytes.data(), bytes.size());
  }
  void Signal(int signal) { kill(tav_, signal); }
  // As a terminal emulator's window is resized: tav, in the foreground, gets SIGWINCH.
  void Resize(TerminalSize window) {
    winsize size{};
    size.ws_row = static_cast<unsigned short>(window.rows);
    size.ws_col = static_cast<unsigned short>(window.columns);
    ioctl(master_, TIOCSWINSZ, &size);
  }

  // After a stop signal: true once tav has stopped and the leader holds the terminal.
  bool WaitStopped() {
    int event = 0;
    return ReadReport(event) && event == kStopped;
  }
  // Gives tav the terminal back and continues it, as "fg" does.
  void Continue() {
    const char go = 'c';
    [[maybe_unused]] const ssize_t n = write(command_, &go, 1);
  }

  // Reads the screen until `wanted` has appeared at or after `from`, or until tav is gone or
  // silent for 20 s.
  bool ReadUntil(std::string_view wanted, size_t from = 0) {
    while (output_.find(wanted, from) == std::string::npos) {
      if (!ReadSome()) return false;
    }
    return true;
  }
  bool ReadSomething() { return ReadSome(); }
  // True when for `ms` milliseconds tav wrote nothing and neither ended nor stopped.
  bool QuietFor(int ms) {
    pollfd fds[2] = {{master_, POLLIN, 0}, {report_, POLLIN, 0}};
    return poll(fds, 2, ms) == 0;
  }
  const std::string& output() const { return output_; }

  // Reads everything until tav has ended, then gives its wait status (-1 if it did not end).
  int Finish() {
    while (ReadSome()) {
    }
    int status = -1;
    if (!ended_ && ReadReport(status) && status != kStopped) ended_ = true;
    return ended_ ? status : -1;
  }

 private:
  static constexpr int kStopped = -2;

  // The session leader: starts tav in its own process group in the foreground and reports its
  // pid, every stop, and its wait status at the end.
  [[noreturn]] static void RunLeader(int slave, int report, int command,
                                     const std::vector<std::string>& args,
                                     const std::map<std::string, std::string>& env,
                                     const std::string& directory) {
    setsid();
    ioctl(slave, TIOCSCTTY, 0);
    signal(SIGTTOU, SIG_IGN);
    const pid_t tav = fork();
    if (tav == 0) {
      setpgid(0, 0);
      tcsetpgrp(slave, getpid());
      signal(SIGTTOU, SIG_DFL);
      for (int fd = 0; fd < 3; ++fd) dup2(slave, fd);
      if (slave > 2) close(slave);
      Exec(args, env, directory);
    }
    setpgid(tav, tav);
    tcsetpgrp(slave, tav);
    Report(report, tav);
    for (;;) {
      int status = 0;
      if (waitpid(tav, &status, WUNTRACED) != tav) _exit(1);
      if (!WIFSTOPPED(status)) {
        Report(report, status);
        _exit(0);
      }
      tcsetpgrp(slave, getpgrp());
      Report(report, kStopped);
      char go = 0;
      if (read(command, &go, 1) != 1) {
        kill(tav, SIGKILL);
        _exit(1);
      }
      tcsetpgrp(slave, tav);
      kill(-tav, SIGCONT);
    }
  }

  [[noreturn]] static void Exec(const std::vector<std::string>& args,
                                const std::map<std::string, std::string>& env,
                                const std::string& directory) {
    if (chdir(directory.c_str()) != 0) _exit(126);
    std::vector<std::string> strings = {"tav"};
    strings.insert(strings.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (std::string& s : strings) argv.push_back(s.data());
    argv.push_back(nullptr);
    std::vector<std::string> envStrings;
    for (const auto& [name, value] : env) envStrings.push_back(name + "=" + value);
    std::vector<char*> envp;
    for (std::string& s : envStrings) envp.push_back(s.data());
    envp.push_back(nullptr);
    execve(TAV_BINARY, argv.data(), envp.data());
    _exit(127);
  }

  static void Report(int fd, int value) {
    [[maybe_unused]] const ssize_t n = write(fd, &value, sizeof value);
  }
  bool ReadReport(int& value) {
    pollfd fd{report_, POLLIN, 0};
    if (poll(&fd, 1, 20'000) <= 0) return false;
    return read(report_, &value, sizeof value) == sizeof value;
  }

  bool ReadSome() {
    pollfd fd{master_, POLLIN, 0};
    if (poll(&fd, 1, 20'000) <= 0) return false;
    char buffer[4096];
    const ssize_t n = read(master_, buffer, sizeof buffer);
    if (n <= 0) return false;  // EIO: every holder of the slave side has closed it
    output_.append(buffer, static_cast<size_t>(n));
    return true;
  }

  int master_ = -1;
  int report_ = -1;
  int command_ = -1;
  pid_t leader_ = -1;
  pid_t tav_ = -1;
  std::string slaveName_;
  termios before_{};
  std::string output_;
  bool ended_ = false;
};

}  // namespace tav::test
