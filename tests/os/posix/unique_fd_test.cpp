/*
 * Checks that a UniqueFd closes its descriptor when its scope ends and tests false when given a
 * failed open's -1.
 */
#include "os/posix/unique_fd.h"

#include <fcntl.h>
#include <gtest/gtest.h>

namespace tav {
namespace {

TEST(UniqueFdTest, ClosesItsDescriptorAndHoldsNoFailedOpen) {
  const int fd = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
  ASSERT_GE(fd, 0);
  { const UniqueFd held(fd); }
  EXPECT_EQ(::fcntl(fd, F_GETFD), -1);
  EXPECT_FALSE(UniqueFd(::open("/nonexistent/file", O_RDONLY)));
}

}  // namespace
}  // namespace tav
