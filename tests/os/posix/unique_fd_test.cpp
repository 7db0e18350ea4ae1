#include "os/posix/unique_fd.h"

#include <fcntl.h>
#include <gtest/gtest.h>

#include <utility>

namespace tav {
namespace {

bool IsOpen(int fd) {
  return ::fcntl(fd, F_GETFD) != -1;
}

int OpenNull() {
  const int fd = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
  EXPECT_GE(fd, 0);
  return fd;
}

TEST(UniqueFdTest, AMoveHandsOnTheDescriptorThatTheLastOwnerCloses) {
  const int fd = OpenNull();
  {
    UniqueFd last;
    {
      UniqueFd first(fd);
      UniqueFd second(std::move(first));
      EXPECT_FALSE(first);
      last = std::move(second);
      EXPECT_FALSE(second);
    }
    EXPECT_TRUE(IsOpen(fd));
    EXPECT_EQ(last.get(), fd);
  }
  EXPECT_FALSE(IsOpen(fd));
}

TEST(UniqueFdTest, ResetClosesTheDescriptorItHeld) {
  const int old = OpenNull();
  const int taken = OpenNull();
  UniqueFd held(old);
  held.Reset(taken);
  EXPECT_FALSE(IsOpen(old));
  EXPECT_TRUE(IsOpen(taken));
  held.Reset();
  EXPECT_FALSE(IsOpen(taken));
  EXPECT_FALSE(held);
}

}  // namespace
}  // namespace tav
