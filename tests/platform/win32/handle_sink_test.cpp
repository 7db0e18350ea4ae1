/*
 * Checks that HandleSink passes bytes to a Windows handle unchanged and turns write failures into
 * the right exception. A reader that has gone away must give OutputClosed, any other failure
 * OutputFailed. The tests create and close the handles themselves, and call Flush to bring out
 * what Write has buffered.
 */
#include "platform/win32/handle_sink.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "support/case_name.h"

namespace tav {
namespace {

TEST(HandleSinkTest, WritesTheBytesAsTheyAreWithNoCarriageReturnAdded) {
  HANDLE reader = nullptr, writer = nullptr;
  // One thread writes and then reads, so the pipe asks for 64 KiB of room; a write that filled it
  // would wait for a reader that never comes.
  ASSERT_TRUE(CreatePipe(&reader, &writer, nullptr, 1 << 16));
  {
    // A buffer of 4 makes the second piece, 29 bytes long, overrun it.
    HandleSink sink(writer, 4);
    sink.Write("a\nb");
    sink.Write("\r\n\x1a\xb3 and more than the buffer");
    sink.Flush();
  }
  CloseHandle(writer);
  std::string got(256, '\0');
  DWORD read = 0;
  // All 32 bytes are in the pipe by now, so a single read returns them together.
  ASSERT_TRUE(ReadFile(reader, got.data(), static_cast<DWORD>(got.size()), &read, nullptr));
  got.resize(read);
  CloseHandle(reader);
  EXPECT_EQ(got, "a\nb\r\n\x1a\xb3 and more than the buffer");
}

// A pipe's write end whose reader is gone, in the ways Windows reports it: an anonymous pipe's
// reader closed (ERROR_NO_DATA), and a named pipe's server end after its client was disconnected
// (ERROR_PIPE_NOT_CONNECTED, what Wine also gives for a POSIX pipe whose reader has exited).
struct GoneReader {
  const char* name;
  HANDLE (*make)();
};
void PrintTo(const GoneReader& gone, std::ostream* os) {
  *os << gone.name;
}

HANDLE AnonymousPipeWithoutReader() {
  HANDLE reader = nullptr, writer = nullptr;
  if (!CreatePipe(&reader, &writer, nullptr, 0)) return INVALID_HANDLE_VALUE;
  CloseHandle(reader);
  return writer;
}

HANDLE NamedPipeDisconnected() {
  const wchar_t* name = L"\\\\.\\pipe\\tav-handle-sink-test";
  const HANDLE server =
      CreateNamedPipeW(name, PIPE_ACCESS_OUTBOUND, PIPE_TYPE_BYTE, 1, 4096, 4096, 0, nullptr);
  // The client has to connect once, since a pipe that no client ever opened reports a different
  // error.
  const HANDLE client = CreateFileW(name, GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
  if (client != INVALID_HANDLE_VALUE) CloseHandle(client);
  DisconnectNamedPipe(server);
  return server;
}

class GoneReaderTest : public ::testing::TestWithParam<GoneReader> {};

TEST_P(GoneReaderTest, EndsTheRunQuietly) {
  const HANDLE writer = GetParam().make();
  ASSERT_NE(writer, INVALID_HANDLE_VALUE);
  HandleSink sink(writer);
  sink.Write("lost");
  EXPECT_THROW(sink.Flush(), OutputClosed);
  CloseHandle(writer);
}

INSTANTIATE_TEST_SUITE_P(Pipes, GoneReaderTest,
                         ::testing::Values(GoneReader{"AnonymousPipe", AnonymousPipeWithoutReader},
                                           GoneReader{"NamedPipe", NamedPipeDisconnected}),
                         test::CaseName());

TEST(HandleSinkTest, AnyOtherFailureNamesTheSystemsReason) {
  // An invalid handle fails without any reader being involved. The wording of the reason is the
  // system's, so it only has to be non-empty.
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
