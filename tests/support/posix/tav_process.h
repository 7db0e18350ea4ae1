#pragma once

#include <atomic>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace tav::test {

// Where the built binary's standard output goes: a pipe read to its end, a regular file read
// back afterwards, /dev/null (a character device, as a terminal is), a pipe whose reader is gone
// before the start, or /dev/full (every write fails).
enum class StdoutKind { kPipe, kFile, kNull, kClosedPipe, kFull };

struct ProcessRun {
  std::vector<std::string> arguments;              // without the program name
  std::map<std::string, std::string> environment;  // the whole environment of the run
  std::string workingDirectory = "/";
  StdoutKind stdoutKind = StdoutKind::kPipe;
  // Run as a user the host refuses what others may not read: when the tests run as root, the
  // binary runs as nobody (65534) through setpriv; otherwise as the tests' own user, whom modes
  // without the owner's bits refuse as well.
  bool unprivileged = false;
  // A shell command run in the working directory just before the binary starts there, as the
  // tests' own user ("chmod 000 .", "rmdir \"$(pwd -P)\""); none when empty.
  std::string prepare{};
  // A command that runs the binary, with its words up to the binary's path: prlimit or taskset,
  // say, to run it with fewer descriptors or CPUs.
  std::vector<std::string> launcher = {};
};

struct ProcessResult {
  int status = -1;  // the exit status, or 128 + the signal that ended the process
  std::string out;  // empty for kNull, kClosedPipe and kFull
  std::string err;
};

// Runs TAV_BINARY with standard input from /dev/null, so that no pause waits for a key.
ProcessResult RunTavBinary(const ProcessRun& run);

// The binary run with `arguments` and drive A: mapped to `mapping` (an image's path, or
// "path#N"), in UTC and the C locale.
ProcessResult RunTavOnDriveA(const std::string& mapping, std::vector<std::string> arguments);

// The same while `change` runs on a thread of its own, until `done` tells it the run has ended.
ProcessResult RunTavBinaryWhile(const ProcessRun& run,
                                const std::function<void(const std::atomic<bool>& done)>& change);

}  // namespace tav::test
