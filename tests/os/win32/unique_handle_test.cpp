#include "os/win32/unique_handle.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <utility>

namespace tav {
namespace {

HANDLE NewHandle() {
  HANDLE copy = INVALID_HANDLE_VALUE;
  EXPECT_TRUE(DuplicateHandle(GetCurrentProcess(), GetCurrentProcess(), GetCurrentProcess(), &copy,
                              0, FALSE, DUPLICATE_SAME_ACCESS));
  return copy;
}

bool IsOpen(HANDLE handle) {
  DWORD flags = 0;
  return GetHandleInformation(handle, &flags) != 0;
}

TEST(UniqueHandleTest, AMoveHandsOnTheHandleThatTheLastOwnerCloses) {
  const HANDLE handle = NewHandle();
  {
    UniqueHandle last;
    {
      UniqueHandle first(handle);
      UniqueHandle second(std::move(first));
      EXPECT_FALSE(first);
      last = std::move(second);
      EXPECT_FALSE(second);
    }
    EXPECT_TRUE(IsOpen(handle));
    EXPECT_EQ(last.get(), handle);
  }
  EXPECT_FALSE(IsOpen(handle));
}

TEST(UniqueHandleTest, ResetClosesTheHandleItHeld) {
  const HANDLE old = NewHandle();
  const HANDLE taken = NewHandle();
  UniqueHandle held(old);
  held.Reset(taken);
  EXPECT_FALSE(IsOpen(old));
  EXPECT_TRUE(IsOpen(taken));
  held.Reset();
  EXPECT_FALSE(IsOpen(taken));
  EXPECT_FALSE(held);
}

}  // namespace
}  // namespace tav
