// The built tav when standard output cannot take the listing: a closed pipe ends it quietly, any
// other write error with one line on standard error and status 1.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>

namespace tav {
namespace {

struct Outcome {
  int status = -1;
  std::string errors;
};

// Runs "tav /?" with standard output on `out` and standard error on a pipe.
Outcome RunHelpPageTo(int out) {
  int errors[2];
  if (pipe(errors) != 0) return {};
  const pid_t pid = fork();
  if (pid == 0) {
    dup2(out, STDOUT_FILENO);
    dup2(errors[1], STDERR_FILENO);
    close(errors[0]);
    char* argv[] = {const_cast<char*>("tav"), const_cast<char*>("/?"), nullptr};
    char* envp[] = {nullptr};
    execve(TAV_BINARY, argv, envp);
    _exit(127);
  }
  close(errors[1]);
  Outcome outcome;
  char buffer[512];
  for (ssize_t n; (n = read(errors[0], buffer, sizeof buffer)) > 0;)
    outcome.errors.append(buffer, n);
  close(errors[0]);
  waitpid(pid, &outcome.status, 0);
  return outcome;
}

TEST(StdoutErrorsTest, ClosedPipeEndsQuietly) {
  int fds[2];
  ASSERT_EQ(pipe(fds), 0);
  close(fds[0]);  // the reader has gone before the first byte
  const Outcome outcome = RunHelpPageTo(fds[1]);
  close(fds[1]);
  ASSERT_TRUE(WIFEXITED(outcome.status)) << "no signal, no core: " << outcome.status;
  EXPECT_EQ(WEXITSTATUS(outcome.status), 141);
  EXPECT_EQ(outcome.errors, "");
}

TEST(StdoutErrorsTest, FullDeviceIsAFailure) {
  const int full = open("/dev/full", O_WRONLY | O_CLOEXEC);
  if (full < 0) GTEST_SKIP() << "no /dev/full";
  const Outcome outcome = RunHelpPageTo(full);
  close(full);
  ASSERT_TRUE(WIFEXITED(outcome.status)) << outcome.status;
  EXPECT_EQ(WEXITSTATUS(outcome.status), 1);
  EXPECT_EQ(outcome.errors, "tav: cannot write standard output: No space left on device\n");
}

}  // namespace
}  // namespace tav
