/*
 * Checks that a UniqueHandle closes its handle at the end of its scope and tests false for
 * CreateFileW's INVALID_HANDLE_VALUE.
 */
#include "os/win32/unique_handle.h"

#include <gtest/gtest.h>
#include <windows.h>

namespace tav {
namespace {

TEST(UniqueHandleTest, ClosesItsHandleAndHoldsNoFailedOpen) {
  HANDLE handle = INVALID_HANDLE_VALUE;
  // GetCurrentProcess gives a pseudo handle, which closing leaves usable, so a real duplicate is
  // needed.
  ASSERT_TRUE(DuplicateHandle(GetCurrentProcess(), GetCurrentProcess(), GetCurrentProcess(),
                              &handle, 0, FALSE, DUPLICATE_SAME_ACCESS));
  { const UniqueHandle held(handle); }
  DWORD flags = 0;
  EXPECT_FALSE(GetHandleInformation(handle, &flags));
  EXPECT_FALSE(UniqueHandle(CreateFileW(L"Z:\\nonexistent\\file", GENERIC_READ, 0, nullptr,
                                        OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr)));
}

}  // namespace
}  // namespace tav
