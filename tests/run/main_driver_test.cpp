/*
 * Runs the program from its command line to its exit status and checks what surrounds a listing:
 * the DOS version warning, the options taken from TAVCMD, the Ctrl-C key and running out of
 * memory. RunOnDos builds its own machine so that it can choose the version, while the other tests
 * set up a TestMachine and use RunTav. They judge a run by its output and status, and after Ctrl-C
 * also by the drives and directories it leaves.
 */
#include "run/main_driver.h"

#include <gtest/gtest.h>

#include <memory>
#include <new>
#include <string>
#include <vector>

#include "console/console.h"
#include "console/stream_renderer.h"
#include "dos/machine.h"
#include "run/run_program.h"
#include "state/exit_status.h"
#include "support/memory_drive.h"
#include "support/run_tav.h"
#include "support/scripted_platform.h"
#include "support/string_sink.h"
#include "support/test_machine.h"

namespace tav {
namespace {

using test::RunTav;
using test::TestMachine;

const std::string kOldDosWarning =
    "TAV will not work with DOS earlier than 3.0, Please upgrade your version of DOS\r\n"
    "      You will probably find it very beneficial.\r\n";

// A machine that reports another version of DOS.
class VersionedMachine : public DosMachine {
 public:
  VersionedMachine(Platform& platform, DriveTable drives, DosVersion version)
      : DosMachine(platform, std::move(drives)), version_(version) {}
  DosVersion GetDosVersion() override { return version_; }

 private:
  DosVersion version_;
};

struct StreamRun {
  int status = -1;
  std::string bytes;
};

// The console writes through the renderer into the sink, so the text is taken from the sink once
// the program has returned.
StreamRun RunOnMachine(DosMachine& machine) {
  StringSink sink;
  StreamRenderer renderer(sink);
  Console console(renderer);
  const int status = RunProgram(machine, console);
  return {status, sink.text()};
}

// Everything but the version is the same on each call, so two runs can be compared byte for byte.
StreamRun RunOnDos(DosVersion version) {
  test::ScriptedPlatform platform;
  platform.commandLine = "*.TXT";
  DriveTable drives;
  auto drive = std::make_unique<test::MemoryDrive>();
  drive->AddFile("\\A.TXT", 5);
  // Drives are indexed from A: as 0, so 2 is C:, and the start state below names the same drive.
  drives[2] = std::move(drive);
  VersionedMachine machine(platform, std::move(drives), version);
  machine.SetStartState(2, {});
  return RunOnMachine(machine);
}

TEST(CheckDosVersionTest, AnOldDosIsWarnedAboutAndTheListingGoesOn) {
  const StreamRun old = RunOnDos({2, 11});
  const StreamRun current = RunOnDos({3, 0});
  EXPECT_EQ(old.bytes.substr(0, kOldDosWarning.size()), kOldDosWarning);
  // Once the warning is cut off, the rest must equal the run on DOS 3.0, which also shows that 3.0
  // itself brings no warning.
  EXPECT_EQ(old.bytes.substr(kOldDosWarning.size()), current.bytes);
  EXPECT_NE(current.bytes.find("TXT"), std::string::npos) << current.bytes;
  EXPECT_EQ(old.status, exit_status::kOk);
}

TEST(CommandTextTest, TavcmdFollowsTheCommandLineUnlessItHoldsSlashO) {
  struct Case {
    std::string commandLine;
    bool commas;
  };
  // The "/," in TAVCMD turns the commas off, so 1234567 appears plain in the first two cases. With
  // /O on the command line TAVCMD is not added, and the default 1,234,567 remains.
  for (const Case& c : std::vector<Case>{{"*.*", false}, {"", false}, {"*.* /O", true}}) {
    TestMachine machine;
    machine.Drive('C').AddFile("\\BIG.DAT", 1234567);
    machine.Start('C', "\\");
    machine.platform.environment["TAVCMD"] = "/,";
    const std::string bytes = RunTav(machine, c.commandLine).bytes;
    EXPECT_EQ(bytes.find("1,234,567") != std::string::npos, c.commas) << c.commandLine;
    // Checked as well as the comma form, so that a size missing from the output cannot pass for
    // one without commas.
    EXPECT_EQ(bytes.find("1234567") != std::string::npos, !c.commas) << c.commandLine;
  }
}

// Ctrl-C while listing A:\DATA, started on C: in \WORK with A: in \OLD: the run is put back
// and ends with 130, as Esc does.
TEST(BreakKeyTest, CtrlCDuringTheListingRestoresAndEndsWith130) {
  TestMachine machine;
  machine.Drive('C').AddDirectory("\\WORK");
  for (int i = 0; i < 40; ++i) {
    machine.Drive('A').AddFile("\\DATA\\F" + std::to_string(i) + ".TXT", 100);
  }
  machine.Drive('A').AddDirectory("\\OLD");
  machine.Start('A', "\\OLD");
  // A: was put in \OLD by Start and keeps that directory while C: becomes current, which gives
  // both drives a place to be restored to.
  machine.Machine().SelectDrive("C:");
  machine.Machine().ChangeDirectory("\\WORK");
  // 3 is the code of Ctrl-C. It waits in the queue before the run starts, so the listing meets it
  // before it gets to F39.
  machine.platform.keys.push_back(3);

  const test::RunResult result = RunTav(machine, "A:\\DATA\\*.*");

  EXPECT_EQ(result.bytes.find("F39"), std::string::npos);
  EXPECT_EQ(result.status, exit_status::kBroken);
  DosMachine& dos = machine.Machine();
  EXPECT_EQ(dos.GetCurrentDrive(), "C:");
  EXPECT_EQ(dos.GetCurrentDirectory("C:"), "\\WORK");
  EXPECT_EQ(dos.GetCurrentDirectory("A:"), "\\OLD");
}

// A drive whose directories cannot be found or read for lack of memory.
class ExhaustedDrive : public test::MemoryDrive {
 public:
  // Both calls throw, so the run fails whichever of them it makes first.
  PathStatus ReadDirectory(const DosPath&, std::shared_ptr<const DirectoryListing>&) override {
    throw std::bad_alloc();
  }
  PathStatus FindDirectory(DosPath&) override { throw std::bad_alloc(); }
};

TEST(OwnFailureTest, RunningOutOfMemoryEndsWithTheGenericReport) {
  TestMachine machine;
  machine.SetDrive('C', std::make_unique<ExhaustedDrive>());
  const test::RunResult result = RunTav(machine, "");
  // The exception has to be turned into the program's own failure code 7, and the report is the
  // entire output.
  EXPECT_EQ(result.bytes, "Fatal error: out of memory (code 7)\r\n");
  EXPECT_EQ(result.status, exit_status::kFailure);
}

}  // namespace
}  // namespace tav
