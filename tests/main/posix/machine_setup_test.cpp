#include "main/posix/machine_setup.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>

#include "dos/failure.h"
#include "dos/types.h"
#include "support/case_name.h"
#include "support/failure_of.h"
#include "support/fat_image_file.h"
#include "support/posix/tav_process.h"
#include "support/scripted_platform.h"

namespace tav {
namespace {

namespace fs = std::filesystem;
using test::FailureOf;

// A temporary tree: data\SUB\DEEPER with a marker file at each level, and OTHER.
class MachineSetupTest : public testing::Test {
 protected:
  MachineSetupTest() {
    char pattern[] = "/tmp/tavmachine-XXXXXX";
    root_ = mkdtemp(pattern);
    fs::create_directories(root_ / "data" / "sub" / "deeper");
    fs::create_directories(root_ / "other");
    std::ofstream(root_ / "data" / "sub" / "deeper" / "marker.txt") << "x";
    std::ofstream(root_ / "data" / "sub" / "level1.txt") << "x";
  }
  ~MachineSetupTest() override { fs::remove_all(root_); }

  std::string Path(const std::string& below) const { return (root_ / below).string(); }

  DosMachine& Make(std::map<std::string, std::string> variables, const std::string& wd) {
    ProcessEnvironment env;
    env.getenv = [variables](std::string_view name) -> std::optional<std::string> {
      const auto found = variables.find(std::string(name));
      if (found == variables.end()) return std::nullopt;
      return found->second;
    };
    env.workingDirectory = wd;
    machine_ = MakeMachine(platform_, env);
    return *machine_;
  }

  fs::path root_;
  test::ScriptedPlatform platform_;
  std::unique_ptr<DosMachine> machine_;
};

TEST_F(MachineSetupTest, StartsInTheDeepestMappingThatHoldsTheWorkingDirectory) {
  struct Case {
    std::map<std::string, std::string> mapping;
    std::string wd;
    const char* drive;
    const char* directory;
  };
  const std::vector<Case> cases = {
      {{{"TAVDRIVE_D", Path("data")}}, Path("data/sub"), "D:", "\\SUB"},
      {{{"TAVDRIVE_D", Path("data")}}, Path("data"), "D:", "\\"},
      {{{"TAVDRIVE_D", Path("")}, {"TAVDRIVE_E", Path("data")}},
       Path("data/sub/deeper"),
       "E:",
       "\\SUB\\DEEPER"},
      {{{"TAVDRIVE_E", Path("data")}, {"TAVDRIVE_D", Path("data/sub")}},
       Path("data/sub/deeper"),
       "D:",
       "\\DEEPER"},
      {{{"TAVDRIVE_D", Path("data") + "/"}}, Path("data/sub/../sub"), "D:", "\\SUB"},
      {{{"TAVDRIVE_C", Path("other")}, {"TAVDRIVE_D", Path("data/sub")}}, Path("data"), "C:", "\\"},
      {{{"TAVDRIVE_C", ""}, {"TAVDRIVE_G", Path("other")}, {"TAVDRIVE_F", Path("other")}},
       Path("data"),
       "F:",
       "\\"},
      {{{"TAVDRIVE_D", Path("data/sub/deeper/marker.txt")}},
       Path("data/sub/deeper"),
       "C:",
       nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.wd);
    DosMachine& dos = Make(c.mapping, c.wd);
    EXPECT_EQ(dos.GetCurrentDrive(), c.drive);
    if (c.directory) {
      EXPECT_EQ(dos.GetCurrentDirectory("@"), c.directory);
    }
  }
}

TEST_F(MachineSetupTest, HostRootIsDriveCUnlessMapped) {
  DosMachine& dos = Make({}, Path("data/sub/deeper"));
  EXPECT_EQ(dos.GetCurrentDrive(), "C:");
  EXPECT_NE(dos.GetCurrentDirectory("@"), "\\");
  EXPECT_EQ(dos.FindFirst("MARKER.TXT", 0),
            SearchStatus::kFound);  // the start directory is the working directory
  EXPECT_EQ(dos.FindFirst("..\\LEVEL1.TXT", 0), SearchStatus::kFound);
  int64_t total = 0, free = 0;
  EXPECT_EQ(dos.GetDiskSpace("D", total, free), -1);  // letters not mapped do not exist
}

TEST_F(MachineSetupTest, MissingPathIsADriveWithoutMedium) {
  DosMachine& dos = Make({{"TAVDRIVE_Q", Path("nothing-here")}}, Path("data"));
  int64_t total = 0, free = 0;
  EXPECT_EQ(FailureOf([&] { dos.GetDiskSpace("Q", total, free); }), failure::kNotReady);
  EXPECT_EQ(FailureOf([&] { dos.ChangeDirectory("Q:\\"); }), failure::kNotReady);
  EXPECT_EQ(FailureOf([&] { dos.FindFirst("Q:*.*", 0x3F); }), failure::kNotReady);
  InterruptRegistersEx regs;
  regs.ax = 0x4408;
  regs.bx = 17;
  int number = 0x21;
  dos.CallInterruptEx(number, regs, regs);
  EXPECT_EQ(regs.ax, 0);  // removable, as an empty floppy drive
}

TEST_F(MachineSetupTest, RegularFileIsAFatImage) {
  test::FatImageFile image("floppy12");
  DosMachine& dos = Make({{"TAVDRIVE_A", image.path()}}, Path("data"));
  EXPECT_EQ(dos.FindFirst("A:\\*.*", 0x3F), SearchStatus::kFound);
  int64_t total = 0, free = 0;
  ASSERT_EQ(dos.GetDiskSpace("A", total, free), 0);
  EXPECT_GT(total, 0);
  EXPECT_LT(total, 2'000'000);
}

// "PATH#N" is partition N of the image PATH, unless a file has that very name; a number
// without an image behind it is a path like any other. Any other name after the "#" is a member of
// an archive, which a disk image is not.
TEST_F(MachineSetupTest, AHashAndANumberNameAPartitionUnlessAFileHasThatName) {
  test::FatImageFile disk("mbrdisk");
  test::FatImageFile floppy("floppy12");
  fs::copy_file(floppy.path(), disk.path() + "#2");
  DosMachine& dos = Make({{"TAVDRIVE_E", disk.path() + "#5"},
                          {"TAVDRIVE_F", disk.path() + "#2"},
                          {"TAVDRIVE_G", disk.path() + "#6"},
                          {"TAVDRIVE_H", Path("nothing-here#1")},
                          {"TAVDRIVE_I", disk.path() + "#x"}},
                         Path("data"));
  const std::vector<std::pair<const char*, const char*>> labels = {
      {"E:", "LOGICAL5"}, {"F:", "FLOPPY12"}, {"G:", "LOGICAL6"}};
  for (const auto& [drive, label] : labels) {
    SCOPED_TRACE(drive);
    ASSERT_EQ(dos.FindFirst(std::string(drive) + "\\*.*", attr::kVolume), SearchStatus::kFound);
    std::string name(12, ' ');
    dos.FoundName(name);
    EXPECT_EQ(name.substr(0, std::string(label).size()), label);
  }
  EXPECT_EQ(FailureOf([&] { dos.FindFirst("H:*.*", 0x3F); }), failure::kNotReady);
  EXPECT_EQ(FailureOf([&] { dos.FindFirst("I:*.*", 0x3F); }), failure::kUnknownMedia);
}

TEST_F(MachineSetupTest, LogicalDrivesNameTheDriveThatHoldsTheirDirectory) {
  DosMachine& dos = Make({{"TAVDRIVE_D", Path("")},
                          {"TAVDRIVE_E", Path("data/sub")},
                          {"TAVDRIVE_F", Path("other")},
                          {"TAVDRIVE_G", Path("other")}},
                         Path(""));
  struct Case {
    uint8_t dl, named;
  };
  // C: is the host root; D: lies on it, E: in D:; F: and G: share one directory.
  for (const Case& c : std::vector<Case>{{3, 2}, {4, 2}, {5, 3}, {6, 6}, {7, 5}}) {
    SCOPED_TRACE(c.dl);
    InterruptRegistersEx regs;
    regs.ax = 0x3200;
    regs.dx = c.dl;
    int number = 0x21;
    dos.CallInterruptEx(number, regs, regs);
    EXPECT_EQ(dos.ReadByte(regs.ds, regs.bx), c.named);
  }
}

// "-J" stops without a word on a letter that stands for a directory within a file system, C: as
// much as any other; the host's root is no such letter.
TEST_F(MachineSetupTest, MinusJStopsOnAnyLetterMappedWithinAFileSystem) {
  struct Case {
    std::map<std::string, std::string> environment;
    std::vector<std::string> arguments;
    bool stops;
  };
  const std::vector<Case> cases = {
      {{{"TAVDRIVE_C", Path("data")}}, {"-J"}, true},
      {{{"TAVDRIVE_D", Path("data")}}, {"D:", "-J"}, true},
      {{{"TAVDRIVE_C", Path("other")}, {"TAVDRIVE_D", Path("data")}}, {"D:", "-J"}, true},
      {{}, {"C:\\", "-J"}, false},
  };
  for (const Case& c : cases) {
    const std::string line = c.arguments.front() + " " + c.arguments.back();
    const test::ProcessResult result = test::RunTavBinary({c.arguments, c.environment, "/"});
    EXPECT_EQ(result.status, 0) << line << "\n" << result.err;
    EXPECT_EQ(result.out.empty(), c.stops) << line << "\n" << result.out;
  }
}

// A mapping that the built binary cannot use: its failure names the mapping, standard output
// keeps the DOS message, and the run fails.
struct MappingFaultCase {
  const char* name;
  const char* contents;  // of the mapped file; null: the path does not exist
  mode_t mode;
  bool unprivileged;
  const char* printed;  // standard output
  const char* told;     // the detail after "tav: <message>: ", with <path> for the mapping's path
};
void PrintTo(const MappingFaultCase& c, std::ostream* os) {
  *os << c.name;
}

class MappingFaultTest : public testing::TestWithParam<MappingFaultCase> {};

// A directory of the test's own under /tmp, which the unprivileged user may search.
fs::path SearchableTempDirectory() {
  char pattern[] = "/tmp/tavmapping-XXXXXX";
  const fs::path dir = mkdtemp(pattern);
  fs::permissions(dir, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                           fs::perms::others_read | fs::perms::others_exec);
  return dir;
}

// The trap's message as standard error repeats it: what was printed, without bell and line end.
std::string ToldMessage(std::string printed) {
  printed.erase(printed.find_first_of("\a\r"));
  return printed;
}

TEST_P(MappingFaultTest, NamesTheMapping) {
  const MappingFaultCase& c = GetParam();
  const fs::path dir = SearchableTempDirectory();
  const std::string image = (dir / "disk.img").string();
  if (c.contents != nullptr) {
    std::ofstream(image) << c.contents;
    fs::permissions(image, static_cast<fs::perms>(c.mode));
  }
  test::ProcessRun run{{"A:"}, {{"TAVDRIVE_A", image}, {"TZ", "UTC"}}, "/"};
  run.unprivileged = c.unprivileged;
  const test::ProcessResult result = test::RunTavBinary(run);
  fs::remove_all(dir);

  std::string told = c.told;
  told.replace(told.find("<path>"), 6, image);
  EXPECT_EQ(result.out, c.printed);
  EXPECT_EQ(result.err, "tav: " + ToldMessage(c.printed) + ": " + told + "\n");
  EXPECT_EQ(result.status, 1);
}

INSTANTIATE_TEST_SUITE_P(
    Mappings, MappingFaultTest,
    testing::Values(MappingFaultCase{"MissingPath", nullptr, 0, false, "Disk Drive not ready!\r\n",
                                     "TAVDRIVE_A=<path>: No such file or directory"},
                    MappingFaultCase{"NoFatVolume", "a text, not a disk", 0644, false,
                                     "Check your disk!!!!  Media Error reported!\r\n",
                                     "<path>: no FAT volume found"},
                    MappingFaultCase{"RefusedImage", "a disk nobody may read", 0, true,
                                     "Disk Access Error\a\r\n", "<path>: Permission denied"}),
    test::CaseName());

// A working directory the run may not read, or that is gone, stays the current directory: listing
// it fails as any such directory does, with its host path on standard error.
struct WorkingDirectoryCase {
  const char* name;
  const char* prepare;  // what is done to the working directory just before the run
  const char* printed;
  const char* reason;
};
void PrintTo(const WorkingDirectoryCase& c, std::ostream* os) {
  *os << c.name;
}

class WorkingDirectoryFaultTest : public testing::TestWithParam<WorkingDirectoryCase> {};

TEST_P(WorkingDirectoryFaultTest, ListingItFailsNamingIt) {
  const WorkingDirectoryCase& c = GetParam();
  const fs::path dir = SearchableTempDirectory();
  const fs::path working = dir / "work";
  fs::create_directory(working);
  std::ofstream(working / "a.txt") << "x";
  // On a drive of its own: through C: its 8.3 path would name the folder among the other tests'
  // folders in /tmp, whose aliases change as those come and go.
  test::ProcessRun run{{}, {{"TAVDRIVE_W", dir.string()}, {"TZ", "UTC"}}, working.string()};
  run.unprivileged = true;
  run.prepare = c.prepare;
  const test::ProcessResult result = test::RunTavBinary(run);
  std::error_code ignored;
  fs::permissions(working, fs::perms::owner_all, ignored);
  fs::remove_all(dir);

  EXPECT_EQ(result.out, c.printed);
  EXPECT_EQ(result.err,
            "tav: " + ToldMessage(c.printed) + ": " + working.string() + ": " + c.reason + "\n");
  EXPECT_EQ(result.status, 1);
}

INSTANTIATE_TEST_SUITE_P(
    Directories, WorkingDirectoryFaultTest,
    testing::Values(WorkingDirectoryCase{"ModeNone", "chmod 000 .", "Disk Access Error\a\r\n",
                                         "Permission denied"},
                    WorkingDirectoryCase{"SearchOnly", "chmod 311 .", "Disk Access Error\a\r\n",
                                         "Permission denied"},
                    WorkingDirectoryCase{"Removed", "rm a.txt && rmdir \"$(pwd -P)\"",
                                         "Invalided Pathway.......\a\r\n",
                                         "No such file or directory"}),
    test::CaseName());

}  // namespace
}  // namespace tav
