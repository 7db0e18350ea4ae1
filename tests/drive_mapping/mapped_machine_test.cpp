#include "drive_mapping/mapped_machine.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "dos/failure.h"
#include "dos/types.h"
#include "support/case_name.h"
#include "support/memory_drive.h"
#include "support/scripted_platform.h"

namespace tav {
namespace {

// A drive over a directory of the fake host: a tree in memory, named by the path it was opened
// at.
class FakeDirectoryDrive final : public DirectoryDrive {
 public:
  explicit FakeDirectoryDrive(std::string directory) : directory_(std::move(directory)) {}

  PathStatus ReadDirectory(const DosPath& dir,
                           std::shared_ptr<const DirectoryListing>& listing) override {
    return tree_.ReadDirectory(dir, listing);
  }
  PathStatus FindDirectory(DosPath& dir) override { return tree_.FindDirectory(dir); }
  DiskFigures DiskSpace() override { return tree_.DiskSpace(); }
  std::optional<DirEntry> VolumeLabelEntry() override { return tree_.VolumeLabelEntry(); }
  DriveTraits Traits() override { return {false, false, parameterBlockDrive_}; }
  void NameParameterBlockDrive(int drive) override { parameterBlockDrive_ = drive; }
  std::optional<DosPath> DosPathOf(const std::string& hostPath) override {
    if (hostPath.compare(0, directory_.size(), directory_) != 0) return std::nullopt;
    return test::SplitPath(hostPath.substr(directory_.size()));
  }

 private:
  std::string directory_;
  test::MemoryDrive tree_;
  int parameterBlockDrive_ = -1;
};

// A host whose paths the test names, "\"-separated: directories (each the root of its own file
// system unless it is set to stand for itself), images, and refused paths; anything else is
// missing. No letter exists unless mapped.
class FakeHost final : public MappingHost {
 public:
  std::map<std::string, PathKind> paths;
  std::map<std::string, bool> withinFileSystem;  // directories that are no file system's root

  PathLook LookAt(const std::string& path) override {
    const auto found = paths.find(path);
    if (found == paths.end()) return {PathKind::kMissing, path, "not here"};
    return {found->second, path, found->second == PathKind::kRefused ? "refused" : ""};
  }
  HostDirectory OpenDirectory(const std::string& path) override {
    DirectoryPlace place{path, std::nullopt, std::nullopt};
    if (withinFileSystem[path]) place.standsFor = path;
    return {std::make_unique<FakeDirectoryDrive>(path), place};
  }
  std::optional<HostDirectory> UnmappedDrive(int) override { return std::nullopt; }
  size_t HeldLength(const std::string& directory, const std::string& path) const override {
    const bool holds = path.compare(0, directory.size(), directory) == 0 &&
                       (path.size() == directory.size() || path[directory.size()] == '\\');
    return holds ? directory.size() : 0;
  }
  std::string WorkingPlace(const std::string& workingDirectory) const override {
    return workingDirectory;
  }
};

using Variables = std::map<std::string, std::string>;

std::unique_ptr<DosMachine> MakeOn(FakeHost& host, const Variables& variables,
                                   test::ScriptedPlatform& platform) {
  ProcessEnvironment env;
  env.getenv = [variables](std::string_view name) -> std::optional<std::string> {
    const auto found = variables.find(std::string(name));
    if (found == variables.end()) return std::nullopt;
    return found->second;
  };
  env.workingDirectory = "\\elsewhere";
  return MakeMappedMachine(platform, host, env);
}

// The failure an access to the drive's root meets.
std::optional<DosFailure> FailureAt(DosMachine& dos, const std::string& drive) {
  try {
    dos.FindFirst(drive + "\\*.*", attr::kAll);
  } catch (const DosFailure& failed) {
    return failed;
  }
  return std::nullopt;
}

struct SuffixCase {
  const char* name;
  const char* suffix;
};
void PrintTo(const SuffixCase& c, std::ostream* os) {
  *os << c.suffix;
}

class PartitionSuffixTest : public testing::TestWithParam<SuffixCase> {};

// A number beyond any partition table is still no partition, and its failure names the number as
// it was typed, not as the table's largest number.
TEST_P(PartitionSuffixTest, AMissingPartitionIsNamedAsTyped) {
  const std::string disk = std::string(TAV_FIXTURE_IMAGES) + "/mbrdisk.img";
  FakeHost host;
  host.paths[disk] = PathKind::kImage;
  test::ScriptedPlatform platform;
  std::unique_ptr<DosMachine> dos =
      MakeOn(host, {{"TAVDRIVE_A", disk + GetParam().suffix}}, platform);

  const std::optional<DosFailure> failed = FailureAt(*dos, "A:");
  ASSERT_TRUE(failed.has_value());
  EXPECT_EQ(failed->code(), failure::kUnknownMedia);
  ASSERT_TRUE(failed->detail().has_value());
  EXPECT_EQ(failed->detail()->where, disk + GetParam().suffix);
  EXPECT_EQ(failed->detail()->reason, "no such partition");
}

INSTANTIATE_TEST_SUITE_P(Numbers, PartitionSuffixTest,
                         testing::Values(SuffixCase{"EmptySlot", "#4"}, SuffixCase{"Zero", "#0"},
                                         SuffixCase{"LeadingZeros", "#0004"},
                                         SuffixCase{"AboveThirtyTwoBits", "#4294967296"},
                                         SuffixCase{"TwentyDigits", "#99999999999999999999"}),
                         test::CaseName());

// "ARCHIVE#MEMBER" and "ARCHIVE#MEMBER#N": the image in the archive's member, and a partition of
// it; a trailing number alone is a partition of the archive's sole image. Failures name the
// mapping as typed.
struct MemberCase {
  const char* name;
  const char* suffix;
  const char* label;   // of the drive, when it mounts
  const char* reason;  // else why not
};
void PrintTo(const MemberCase& c, std::ostream* os) {
  *os << c.suffix;
}

class MemberSuffixTest : public testing::TestWithParam<MemberCase> {};

TEST_P(MemberSuffixTest, MountsTheMembersImage) {
  const std::string archive = std::string(TAV_FIXTURE_IMAGES) + "/disks.zip";
  FakeHost host;
  host.paths[archive] = PathKind::kImage;
  test::ScriptedPlatform platform;
  std::unique_ptr<DosMachine> dos =
      MakeOn(host, {{"TAVDRIVE_A", archive + GetParam().suffix}}, platform);
  try {
    const std::optional<DirEntry> label = dos->drive(0)->VolumeLabelEntry();
    ASSERT_TRUE(label.has_value());
    EXPECT_EQ(label->name, GetParam().label);
  } catch (const DosFailure& failed) {
    EXPECT_EQ(failed.code(), failure::kUnknownMedia);
    ASSERT_TRUE(failed.detail().has_value());
    EXPECT_EQ(failed.detail()->where, archive + GetParam().suffix);
    EXPECT_EQ(failed.detail()->reason, GetParam().reason);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Members, MemberSuffixTest,
    testing::Values(MemberCase{"Member", "#DISK1.IMG", "FLOPPY12", ""},
                    MemberCase{"MemberInAnyCase", "#disk1.img", "FLOPPY12", ""},
                    MemberCase{"MemberAndPartition", "#HD.IMG#2", "PRIMARY2", ""},
                    MemberCase{"MemberAndLogicalDrive", "#HD.IMG#5", "LOGICAL5", ""},
                    MemberCase{"MemberAndNoSuchPartition", "#HD.IMG#4", "", "no such partition"},
                    MemberCase{"NoSuchMember", "#DISK2.IMG", "",
                               "the archive has no member DISK2.IMG"},
                    MemberCase{"NumberWithoutMember", "#2", "",
                               "the archive holds no single disk image: name its member "
                               "(ARCHIVE#MEMBER#N)"}),
    test::CaseName());

// The drive number (0 = A) the parameter block of `letter` names, as function 32h gives it.
int ParameterBlockDrive(DosMachine& dos, char letter) {
  InterruptRegistersEx regs;
  regs.ax = 0x3200;
  regs.dx = static_cast<uint16_t>(letter - 'A' + 1);
  int number = 0x21;
  dos.CallInterruptEx(number, regs, regs);
  return dos.ReadByte(regs.ds, regs.bx);
}

struct HolderCase {
  const char* name;
  Variables variables;
  std::vector<std::string> within;  // the mapped directories that are no file system's root
  std::map<char, int> named;        // what each letter's parameter block names (0 = A)
};
void PrintTo(const HolderCase& c, std::ostream* os) {
  *os << c.name;
}

class HoldingDriveTest : public testing::TestWithParam<HolderCase> {};

// A drive that is not its file system's root is a logical drive: its parameter block names the
// drive that holds its directory, or one that no letter is (26) when none does; C: is no
// exception.
TEST_P(HoldingDriveTest, ADriveWithinAFileSystemNamesTheDriveThatHoldsIt) {
  const HolderCase& c = GetParam();
  FakeHost host;
  for (const auto& [name, path] : c.variables) host.paths[path] = PathKind::kDirectory;
  for (const std::string& path : c.within) host.withinFileSystem[path] = true;
  test::ScriptedPlatform platform;
  std::unique_ptr<DosMachine> dos = MakeOn(host, c.variables, platform);
  for (const auto& [letter, named] : c.named) {
    EXPECT_EQ(ParameterBlockDrive(*dos, letter), named) << letter << ":";
  }
}

INSTANTIATE_TEST_SUITE_P(
    Mappings, HoldingDriveTest,
    testing::Values(
        HolderCase{"CAloneWithin", {{"TAVDRIVE_C", "\\work\\c"}}, {"\\work\\c"}, {{'C', 26}}},
        HolderCase{"CAndDBothWithin",
                   {{"TAVDRIVE_C", "\\work\\c"}, {"TAVDRIVE_D", "\\work\\d"}},
                   {"\\work\\c", "\\work\\d"},
                   {{'C', 26}, {'D', 26}}},
        HolderCase{
            "DeepestHolderWins",
            {{"TAVDRIVE_C", "\\disk"}, {"TAVDRIVE_D", "\\disk\\a"}, {"TAVDRIVE_E", "\\disk\\a\\b"}},
            {"\\disk\\a", "\\disk\\a\\b"},
            {{'C', 2}, {'D', 2}, {'E', 3}}},
        HolderCase{"CWithinADriveOfItsOwn",
                   {{"TAVDRIVE_C", "\\disk\\c"}, {"TAVDRIVE_X", "\\disk"}},
                   {"\\disk\\c"},
                   {{'C', 23}, {'X', 23}}},
        HolderCase{"TwoLettersForOneDirectory",
                   {{"TAVDRIVE_F", "\\disk\\f"}, {"TAVDRIVE_G", "\\disk\\f"}},
                   {"\\disk\\f"},
                   {{'F', 6}, {'G', 5}}}),
    test::CaseName());

}  // namespace
}  // namespace tav
