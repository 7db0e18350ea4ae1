/*
 * Plays a small DOS machine for tests and runs one command text through the parsing steps on it. A
 * test sets the public fields first, then hands the machine to `ParseCommand` or calls its
 * services itself. Plain interrupt calls are widened and passed to the extended call, so both draw
 * on the same scripted answers. Country data goes back through the byte memory behind `ReadByte`
 * and `WriteByte`. A program end becomes a status in the result, while an unexpected service
 * throws an exception that `ParseCommand` does not catch.
 */
#pragma once

#include <map>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>

#include "cmdline/file_pattern.h"
#include "cmdline/switches.h"
#include "console/console.h"
#include "console/stream_renderer.h"
#include "dos/services.h"
#include "state/end_program.h"
#include "support/string_sink.h"

namespace tav::testing_cmdline {

// Just enough of a machine for the text parsers and the drive-type tests: country information,
// clock, date, the device word of standard output and scripted interrupt answers. Any other
// service is a test fault.
class FakeDos : public DosServices {
 public:
  int dateOrder = 0;
  bool clock24 = false;
  bool countryFails = false;
  bool stdoutDevice = true;
  std::string timeOfDay = "14:05:09";
  DosToday today{3, 7, 1994, 2};

  DosVersion GetDosVersion() override { return {6, 22}; }
  int GetDiskSpace(std::string_view, int64_t&, int64_t&) override { return Unused(); }
  int GetDisplayType() override { return Unused(); }
  void SelectDrive(std::string_view) override { Unused(); }
  DosToday GetToday() override { return today; }
  std::string GetCurrentDirectory(std::string_view) override { return Unused<std::string>(); }
  std::string GetCurrentDrive() override { return Unused<std::string>(); }
  void ChangeDirectory(std::string_view) override { Unused(); }
  std::optional<DirectoryId> CurrentDirectoryId(std::string_view) override {
    return Unused<std::optional<DirectoryId>>();
  }
  // The walk notices do nothing instead of throwing: `EndWalk` is noexcept, so an exception from
  // it would terminate the whole test process.
  void AnnounceWalk(std::string_view, const WalkPlan&) override {}
  void EndWalk(std::string_view) noexcept override {}
  SearchStatus FindFirst(std::string_view, int) override { return Unused<SearchStatus>(); }
  SearchStatus FindNext() override { return Unused<SearchStatus>(); }
  int FoundAttribute() override { return Unused(); }
  int FoundName(std::string&) override { return Unused(); }
  uint64_t FoundSize() override { return Unused(); }
  std::optional<uint64_t> FoundStoredBytes() override { return Unused<std::optional<uint64_t>>(); }
  FoundTimeValue FoundTime() override { return Unused<FoundTimeValue>(); }
  FoundDateValue FoundDate() override { return Unused<FoundDateValue>(); }
  std::optional<DirectoryId> FoundDirectoryId() override {
    return Unused<std::optional<DirectoryId>>();
  }
  SearchMark MarkSearch() override { return Unused<SearchMark>(); }
  SearchStatus FindFirstFrom(std::string_view, int, const SearchMark&) override {
    return Unused<SearchStatus>();
  }
  int ReadKeyNoWait() override { return Unused(); }
  int WaitForKey() override { return Unused(); }
  uint32_t FreeMemoryBytes() override { return Unused(); }
  HostText CommandTail() override { return Unused<HostText>(); }
  HostText EnvironmentValue(std::string_view) override { return Unused<HostText>(); }
  std::string TimeOfDay() override { return timeOfDay; }

  // Interrupt 21h requests other than these two are answered from `answers`, keyed by AX, and
  // the registers they came with are kept in `asked`.
  std::map<uint16_t, InterruptRegistersEx> answers;
  std::map<uint16_t, InterruptRegistersEx> asked;

  void CallInterrupt(int& number, const InterruptRegisters& in, InterruptRegisters& out) override {
    if (number == 0x21 && in.ax == 0x4400 && in.bx == 1) {
      out = in;
      // Bit 7 of the device word tells a character device from a file: it is set in 0x80D3 and
      // clear in 0x0042.
      out.dx = stdoutDevice ? 0x80D3 : 0x0042;
      return;
    }
    // The plain registers are the base part of the extended ones, so the cast fills just that
    // part, and the assignment to `out` below drops the extra registers again.
    InterruptRegistersEx in16;
    static_cast<InterruptRegisters&>(in16) = in;
    InterruptRegistersEx out16;
    CallInterruptEx(number, in16, out16);
    out = out16;
  }
  void CallInterruptEx(int& number, const InterruptRegistersEx& in,
                       InterruptRegistersEx& out) override {
    if (number != 0x21) Unused();
    // The country request is handled here and never looked up in `answers`, so an entry scripted
    // under 0x3800 has no effect.
    if (in.ax != 0x3800) return Answer(in, out);
    out = in;
    if (countryFails) {
      // Failure is reported as DOS does it, with the carry flag set and a code in AX; the caller's
      // buffer is left untouched.
      out.ax = 2;
      out.flags |= kCarryFlag;
      return;
    }
    // Only two bytes of the country buffer are written. With `dateOrder` 1 and a buffer the caller
    // did not clear, a word read at offset 0 gives 0xA501, not 1.
    WriteByte(in.ds, in.dx, static_cast<uint8_t>(dateOrder));
    WriteByte(in.ds, in.dx + 0x11, clock24 ? 1 : 0);
  }
  // Memory starts as garbage, so that a buffer that is not cleared shows.
  uint8_t ReadByte(uint16_t segment, uint16_t offset) override {
    const auto it = memory_.find(Address(segment, offset));
    return it == memory_.end() ? 0xA5 : it->second;
  }
  void WriteByte(uint16_t segment, uint16_t offset, uint8_t value) override {
    memory_[Address(segment, offset)] = value;
  }
  uint16_t DataSegment() override { return 0x1234; }

 private:
  void Answer(const InterruptRegistersEx& in, InterruptRegistersEx& out) {
    const auto found = answers.find(in.ax);
    // `Unused` throws, so `found` is valid below, and `asked` records answered requests only. A
    // second request with the same AX replaces the first one's registers.
    if (found == answers.end()) Unused();
    asked[in.ax] = in;
    out = found->second;
  }
  // Real-mode addressing: 0x1234:0x0010 and 0x1235:0x0000 both give 0x12350, so a byte written
  // through one pair is read back through the other.
  static uint32_t Address(uint16_t segment, uint16_t offset) {
    return (uint32_t{segment} << 4) + offset;
  }
  // The return type is a parameter so that an override can return the call whatever it must yield,
  // without making up a value.
  template <typename T = int>
  [[noreturn]] static T Unused() {
    throw std::logic_error("service not expected here");
  }
  std::map<uint32_t, uint8_t> memory_;
};

// What reading one command text left behind.
struct ParsedCommand {
  OptionState options;
  std::string pattern;
  std::string targetToken;
  std::optional<int> endStatus;  // set when the reading ended the program
  std::string printed;           // the DOS byte stream
  std::string errors;            // standard error
};

// Recognition and extraction of the file pattern, as the main driver runs them.
inline ParsedCommand ParseCommand(FakeDos& dos, const std::string& commandText) {
  StringSink sink;
  StreamRenderer renderer(sink);
  Console console(renderer);
  ParsedCommand parsed;
  std::ostringstream errors;
  RunState run(dos, console, parsed.options, errors);
  try {
    const CommandWords words = ReadCommandWords(commandText);
    // `run` refers to `parsed.options`, so switches recognized before a program end stay in the
    // result; the pattern and target token are copied only when all steps finish.
    RecognizeSwitches(dos, words, parsed.options);
    ExtractFileSpec(run, parsed.options, words);
    parsed.pattern = run.location.pattern;
    parsed.targetToken = run.location.targetToken;
  } catch (const ProgramEnd& end) {
    parsed.endStatus = end.status;
  }
  // Flushed after the catch and before the sink is read, so that text printed ahead of a program
  // end is collected too.
  console.Flush();
  parsed.printed = sink.text();
  parsed.errors = errors.str();
  return parsed;
}

}  // namespace tav::testing_cmdline
