// Runs the whole program in-process on a fixed in-memory machine, with the fuzzer's bytes as the
// command line (and, after a first line feed, as TAVCMD). A leading byte below 10h, which no
// command line begins with, sets the platform instead: bit 0 standard output is a device, bits
// 1-2 the date order, bit 3 the 24-hour clock. Every run must end with a status of the exit
// contract; anything else (a crash, an escaped exception, a sanitizer report) is a finding.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "dos/failure.h"
#include "drives/absent_drive.h"
#include "support/run_tav.h"

namespace {

using tav::PackDosDate;
using tav::PackDosTime;
namespace attr = tav::attr;

// Every kind of entry: plain, read-only, hidden, system, archive-less, directories (also hidden
// and system ones), empty and large files, names without extension, high CP437 bytes, odd dates.
void BuildTree(tav::test::MemoryDrive& c) {
  c.SetLabel("FUZZTREE123");
  c.AddFile("\\COMMAND.COM", 47845, attr::kArchive, PackDosDate(1991, 11, 11),
            PackDosTime(5, 0, 0));
  c.AddFile("\\IO.SYS", 33430, attr::kReadOnly | attr::kHidden | attr::kSystem);
  c.AddFile("\\AUTOEXEC.BAT", 0, 0, 0, 0);
  c.AddFile("\\CONFIG", 70000, attr::kArchive, 0xFFFF, 0xFFFF);
  c.AddDirectory("\\DOCS", attr::kDirectory, PackDosDate(2099, 12, 31), PackDosTime(23, 59, 58));
  c.AddFile("\\DOCS\\README.TXT", 1234);
  c.AddFile("\\DOCS\\BIG.DAT", uint64_t{5} << 32);
  c.AddFile("\\DOCS\\\x8E\x99\x9A.TXT", 65536, attr::kReadOnly);
  c.AddDirectory("\\DOCS\\DEEP\\DEEPER\\DEEPEST");
  c.AddFile("\\DOCS\\DEEP\\DEEPER\\DEEPEST\\LEAF.C", 32768);
  c.AddDirectory("\\DOCS\\DEEP\\ROOM", attr::kDirectory | attr::kReadOnly | attr::kArchive);
  c.AddDirectory("\\HIDDEN", attr::kDirectory | attr::kHidden);
  c.AddFile("\\HIDDEN\\SECRET.DOC", 99, attr::kHidden);
  c.AddDirectory("\\SYSTEM", attr::kDirectory | attr::kSystem);
  c.AddDirectory("\\LOCKED");
  c.FailPath("\\LOCKED", tav::PathStatus::kAccessDenied);
  c.AddDirectory("\\GONE");
  c.FailPath("\\GONE", tav::PathStatus::kNotFound);
  c.SetFigures({64, 512, 2'000'000'000'000, 1'000'000'000});
}

void BuildMachine(tav::test::TestMachine& machine) {
  BuildTree(machine.Drive('C'));
  machine.Drive('D').AddFile("\\ONLY.TXT", 7);
  machine.Drive('D').SetTraits({false, true, -1});
  machine.Drive('E').AddFile("\\X", 1);
  machine.Drive('E').FailAll(tav::failure::kGeneralFailure);
  machine.Drive('F').SetTraits({false, false, 2});
  machine.SetDrive('A', std::make_unique<tav::AbsentDrive>());
  machine.Start('C', "\\DOCS");
}

bool InContract(int status) {
  return status == 0 || status == 1 || status == 2 || status == 130;
}

void ApplySettings(uint8_t settings, tav::test::ScriptedPlatform& platform) {
  platform.stdoutIsDevice = (settings & 1) != 0;
  platform.country.dateOrder = static_cast<tav::DateOrder>((settings >> 1) & 3);
  platform.country.clock24 = (settings & 8) != 0;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  tav::test::TestMachine machine;
  BuildMachine(machine);
  if (size > 0 && data[0] < 0x10) {
    ApplySettings(data[0], machine.platform);
    ++data;
    --size;
  }
  const std::string input(reinterpret_cast<const char*>(data), size);
  const size_t split = input.find('\n');
  if (split != std::string::npos) machine.platform.environment["TAVCMD"] = input.substr(split + 1);
  const tav::test::RunResult result = tav::test::RunTav(machine, input.substr(0, split));
  if (!InContract(result.status)) std::abort();
  return 0;
}
