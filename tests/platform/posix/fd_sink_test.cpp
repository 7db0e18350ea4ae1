/*
 * Runs the sink against real descriptors: bytes written through a pipe are read back to show when
 * they leave the buffer and in what order. A pipe without a reader and a full device make the
 * flush fail, each with its own exception type.
 */
#include "platform/posix/fd_sink.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <string>

namespace tav {
namespace {

class Pipe {
 public:
  Pipe() { EXPECT_EQ(::pipe(fds_), 0); }
  ~Pipe() {
    CloseRead();
    if (fds_[1] >= 0) ::close(fds_[1]);
  }
  int read_end() const { return fds_[0]; }
  int write_end() const { return fds_[1]; }
  // The -1 marks the end as closed, so the destructor does not close a descriptor number that may
  // since have been reused.
  void CloseRead() {
    if (fds_[0] >= 0) ::close(fds_[0]);
    fds_[0] = -1;
  }

 private:
  int fds_[2] = {-1, -1};
};

// Non-blocking mode makes read fail once the pipe is empty; otherwise it would wait forever while
// the write end is open.
std::string ReadAvailable(int fd) {
  std::string text;
  char buffer[4096];
  ::fcntl(fd, F_SETFL, O_NONBLOCK);
  for (ssize_t n; (n = ::read(fd, buffer, sizeof buffer)) > 0;) text.append(buffer, n);
  return text;
}

TEST(FdSinkTest, BuffersUntilFlush) {
  Pipe pipe;
  // The 11 bytes written below fit in 16, so none leave early.
  FdSink sink(pipe.write_end(), 16);
  sink.Write("hello ");
  sink.Write("world");
  EXPECT_EQ(ReadAvailable(pipe.read_end()), "");
  sink.Flush();
  EXPECT_EQ(ReadAvailable(pipe.read_end()), "hello world");
}

TEST(FdSinkTest, WritesFullBlocksAndKeepsOrder) {
  Pipe pipe;
  FdSink sink(pipe.write_end(), 8);
  sink.Write("abcde");
  sink.Write("fghij");          // would overflow: "abcde" goes first
  sink.Write("0123456789xyz");  // a block larger than the buffer goes straight through
  // No flush is needed: the 13-byte block exceeds the 8-byte buffer.
  EXPECT_EQ(ReadAvailable(pipe.read_end()), "abcdefghij0123456789xyz");
}

TEST(FdSinkTest, ClosedPipeThrowsOutputClosed) {
  // By default SIGPIPE would kill the test process before write could return EPIPE.
  const auto previous = std::signal(SIGPIPE, SIG_IGN);
  Pipe pipe;
  pipe.CloseRead();
  FdSink sink(pipe.write_end());
  sink.Write("lost");
  EXPECT_THROW(sink.Flush(), OutputClosed);
  sink.Flush();  // the failed block is not written again
  std::signal(SIGPIPE, previous);
}

TEST(FdSinkTest, FullDeviceThrowsOutputFailedNamingTheError) {
  const int fd = ::open("/dev/full", O_WRONLY);
  if (fd < 0) GTEST_SKIP() << "no /dev/full";
  FdSink sink(fd);
  sink.Write("data");
  try {
    sink.Flush();
    ADD_FAILURE() << "no exception";
  } catch (const OutputFailed& failure) {
    EXPECT_STREQ(failure.what(), std::strerror(ENOSPC));
  }
  ::close(fd);
}

}  // namespace
}  // namespace tav
