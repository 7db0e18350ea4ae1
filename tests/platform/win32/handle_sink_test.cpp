/*
 * Writes through a HandleSink into real pipes and an invalid handle, checking the bytes that
 * arrive and the exception for each kind of failure.
 */
#include "platform/win32/handle_sink.h"

#include <gtest/gtest.h>

#include <string>

namespace tav {
namespace {

TEST(HandleSinkTest, WritesTheBytesAsTheyAreWithNoCarriageReturnAdded) {
  HANDLE reader = nullptr, writer = nullptr;
  // The pipe asks for 64 KiB of room because the same thread writes everything before it reads.
  ASSERT_TRUE(CreatePipe(&reader, &writer, nullptr, 1 << 16));
  {
    HandleSink sink(writer, 4);
    sink.Write("a\nb");
    sink.Write("\r\n\x1a\xb3 and more than the buffer");
    sink.Flush();
  }
  CloseHandle(writer);
  std::string got(256, '\0');
  DWORD read = 0;
  ASSERT_TRUE(ReadFile(reader, got.data(), static_cast<DWORD>(got.size()), &read, nullptr));
  got.resize(read);
  CloseHandle(reader);
  EXPECT_EQ(got, "a\nb\r\n\x1a\xb3 and more than the buffer");
}

TEST(HandleSinkTest, AReaderThatWentAwayEndsTheRunQuietly) {
  HANDLE reader = nullptr, writer = nullptr;
  ASSERT_TRUE(CreatePipe(&reader, &writer, nullptr, 0));
  CloseHandle(reader);
  HandleSink sink(writer);
  sink.Write("lost");
  // Only Flush may throw here; an exception from the Write above would fail the test, so the four
  // bytes have to wait in the sink.
  EXPECT_THROW(sink.Flush(), OutputClosed);
  CloseHandle(writer);
}

TEST(HandleSinkTest, AnyOtherFailureNamesTheSystemsReason) {
  HandleSink sink(INVALID_HANDLE_VALUE);
  sink.Write("x");
  try {
    sink.Flush();
    FAIL() << "no failure";
  } catch (const OutputFailed& failed) {
    EXPECT_FALSE(std::string(failed.what()).empty());
  }
}

}  // namespace
}  // namespace tav
