// Damaged FAT disks whose subdirectory entries lead back into their own path: a subdirectory that
// starts at the first cluster of its own directory, of a directory above it, or of FAT32's root.
// The drive refuses to enter it with the general failure of any other damaged chain, so that a
// walk ends there at once, in-process and in the built binary; a directory that two entries name
// without a cycle is listed under both.
#include <gtest/gtest.h>

#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "dos/failure.h"
#include "dos/types.h"
#include "drives/bytes/file_bytes.h"
#include "drives/fat/layout.h"
#include "drives/image/disk_image_drive.h"
#include "drives/little_endian.h"
#include "support/case_name.h"
#include "support/failure_of.h"
#include "support/fat_image_file.h"
#include "support/posix/tav_process.h"
#include "support/run_tav.h"

namespace tav {
namespace {

using test::FatImageFile;

constexpr size_t kEntryBytes = 32;
constexpr size_t kStoredNameBytes = 11;
constexpr uint64_t kAttributesAt = 0x0B;
constexpr uint64_t kClusterHighAt = 0x14;
constexpr uint64_t kClusterLowAt = 0x1A;
const std::string kTrapLine = "Fatal error: general failure (code 57)";

FatLayout LayoutOf(const FatImageFile& image) {
  return ReadFatLayout(*OpenFileBytes(image.path()));
}

// "EDIT.COM" as a directory entry stores it: "EDIT    COM".
std::string StoredName(const std::string& name) {
  const size_t dot = name.find('.');
  std::string stored = name.substr(0, dot);
  stored.resize(8, ' ');
  stored += dot == std::string::npos ? "" : name.substr(dot + 1);
  stored.resize(kStoredNameBytes, ' ');
  return stored;
}

uint32_t FirstCluster(const std::vector<uint8_t>& entry, const FatLayout& layout) {
  const uint32_t high = layout.type == FatType::kFat32 ? Le16(&entry[kClusterHighAt]) : 0;
  return (high << 16) | Le16(&entry[kClusterLowAt]);
}

// Where the entry `name` lies in the directory `dir`: each directory of the fixtures' paths used
// here fits in its first cluster.
uint64_t EntryOffset(const FatImageFile& image, const FatLayout& layout, const DosPath& dir,
                     const std::string& name) {
  uint64_t at =
      layout.type == FatType::kFat32 ? layout.ClusterOffset(layout.rootCluster) : layout.rootOffset;
  size_t bytes = layout.type == FatType::kFat32 ? layout.ClusterBytes() : layout.rootBytes;
  DosPath path = dir;
  path.push_back(name);
  for (size_t depth = 0; depth < path.size(); ++depth) {
    const std::string stored = StoredName(path[depth]);
    uint64_t found = 0;
    for (uint64_t slot = at; slot < at + bytes && found == 0; slot += kEntryBytes) {
      const std::vector<uint8_t> entry = image.Read(slot, kEntryBytes);
      if (std::string(entry.begin(), entry.begin() + kStoredNameBytes) == stored) found = slot;
    }
    if (found == 0) throw std::runtime_error("no entry " + path[depth] + " in the fixture");
    if (depth + 1 == path.size()) return found;
    at = layout.ClusterOffset(FirstCluster(image.Read(found, kEntryBytes), layout));
    bytes = layout.ClusterBytes();
  }
  return 0;
}

// The first cluster of the directory `dir`; FAT32's root has one, the others' root none (0).
uint32_t DirectoryCluster(const FatImageFile& image, const FatLayout& layout, const DosPath& dir) {
  if (dir.empty()) return layout.type == FatType::kFat32 ? layout.rootCluster : 0;
  const DosPath parent(dir.begin(), dir.end() - 1);
  return FirstCluster(image.Read(EntryOffset(image, layout, parent, dir.back()), kEntryBytes),
                      layout);
}

// Makes the entry `name` of `dir` a plain subdirectory that starts where `target` starts.
void Relink(FatImageFile& image, const DosPath& dir, const std::string& name,
            const DosPath& target) {
  const FatLayout layout = LayoutOf(image);
  const uint32_t cluster = DirectoryCluster(image, layout, target);
  const uint64_t entry = EntryOffset(image, layout, dir, name);
  image.Patch(entry + kAttributesAt, {attr::kDirectory});
  image.PatchLe16(entry + kClusterLowAt, static_cast<uint16_t>(cluster));
  if (layout.type == FatType::kFat32) {
    image.PatchLe16(entry + kClusterHighAt, static_cast<uint16_t>(cluster >> 16));
  }
}

std::string PathText(const DosPath& path) {
  std::string text = "A:\\";
  for (size_t i = 0; i < path.size(); ++i) text += (i == 0 ? "" : "\\") + path[i];
  return text;
}

struct CycleCase {
  const char* name;
  std::string fixture;
  DosPath dir;        // where the damaged entry lies
  std::string entry;  // made a subdirectory
  DosPath target;     // where it starts
};
// The text never ends in a backslash: CMake's test discovery would take it for a line continuation.
void PrintTo(const CycleCase& c, std::ostream* os) {
  DosPath entry = c.dir;
  entry.push_back(c.entry);
  *os << c.fixture << ": " << PathText(entry) << " led back to " << PathText(c.target)
      << " (its first cluster)";
}

class FatCycleTest : public ::testing::TestWithParam<CycleCase> {
 protected:
  FatCycleTest() : image_(GetParam().fixture) {
    Relink(image_, GetParam().dir, GetParam().entry, GetParam().target);
  }

  DosPath CyclePath() const {
    DosPath path = GetParam().dir;
    path.push_back(GetParam().entry);
    return path;
  }

  FatImageFile image_;
};

TEST_P(FatCycleTest, TheDriveListsTheEntryButWillNotEnterIt) {
  std::unique_ptr<Drive> drive = OpenDiskImageDrive(image_.path());
  std::shared_ptr<const DirectoryListing> listing;
  ASSERT_EQ(drive->ReadDirectory(GetParam().dir, listing), PathStatus::kOk);
  bool listed = false;
  for (const DirEntry& entry : listing->entries) {
    listed = listed || (entry.name == GetParam().entry && entry.attributes == attr::kDirectory);
  }
  EXPECT_TRUE(listed);
  DosPath cycle = CyclePath();
  EXPECT_EQ(test::FailureOf([&] { drive->FindDirectory(cycle); }), failure::kGeneralFailure);
  EXPECT_EQ(test::FailureOf([&] { drive->ReadDirectory(CyclePath(), listing); }),
            failure::kGeneralFailure);
  // The directories above it stay as they were.
  EXPECT_EQ(drive->ReadDirectory(GetParam().dir, listing), PathStatus::kOk);
}

// The walk lists everything up to the damaged entry's directory, then ends with the trap.
TEST_P(FatCycleTest, AWalkInProcessEndsWithTheMediaError) {
  for (const std::string option : {"/E", "/DT"}) {
    test::TestMachine machine;
    machine.SetDrive('A', OpenDiskImageDrive(image_.path()));
    const test::RunResult run = test::RunTav(machine, "A:\\ " + option);
    EXPECT_EQ(run.status, 1) << option;
    EXPECT_TRUE(run.bytes.ends_with(kTrapLine + "\r\n")) << option << "\n" << run.bytes;
    EXPECT_EQ(run.errors, "tav: " + kTrapLine + "\n") << option;
    const std::string entered =
        option == "/E" ? "Directory of " + PathText(CyclePath()) : PathText(CyclePath()) + "\r\n";
    EXPECT_EQ(run.bytes.find(entered), std::string::npos) << option << "\n" << run.bytes;
    if (!GetParam().dir.empty()) {
      const std::string parent = option == "/E" ? "Directory of " + PathText(GetParam().dir)
                                                : PathText(GetParam().dir) + "\r\n";
      EXPECT_NE(run.bytes.find(parent), std::string::npos) << option << "\n" << run.bytes;
    }
  }
}

TEST_P(FatCycleTest, TheBinaryEndsWithTheMediaError) {
  for (const std::string option : {"/E", "/DT"}) {
    test::ProcessRun run;
    run.arguments = {"A:\\", option};
    run.environment = {{"TAVDRIVE_A", image_.path()}, {"TZ", "UTC"}, {"LC_ALL", "C"}};
    const test::ProcessResult result = test::RunTavBinary(run);
    EXPECT_EQ(result.status, 1) << option;
    EXPECT_TRUE(result.out.ends_with(kTrapLine + "\r\n")) << option << "\n" << result.out;
    EXPECT_EQ(result.err, "tav: " + kTrapLine + "\n") << option;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Images, FatCycleTest,
    ::testing::Values(
        CycleCase{"Fat12SubdirectoryIntoItsOwnDirectory", "floppy12", {"DOCS"}, "INNER", {"DOCS"}},
        CycleCase{"Fat16EntryIntoItsOwnDirectory", "hd16", {"DOS"}, "EDIT.COM", {"DOS"}},
        CycleCase{"Fat32SubdirectoryIntoItsOwnDirectory",
                  "fat32",
                  {"ONE", "TWO"},
                  "THREE",
                  {"ONE", "TWO"}},
        CycleCase{"Fat32SubdirectoryIntoADirectoryAboveIt",
                  "fat32",
                  {"ONE", "TWO", "THREE"},
                  "FOUR",
                  {"ONE"}},
        CycleCase{"Fat32SubdirectoryIntoTheRoot", "fat32", {"ONE"}, "TWO", {}},
        CycleCase{"Fat32RootEntryIntoTheRoot", "fat32", {}, "ONE", {}}),
    test::CaseName());

// Two entries that start at one directory, neither inside it, are a damaged disk too, but lead
// nowhere without end: the directory is listed under both names.
TEST(FatCycleTest, ADirectoryThatTwoEntriesNameIsListedUnderBoth) {
  FatImageFile image("fat32");
  Relink(image, {}, "WIDE", {"OTHER"});
  test::TestMachine machine;
  machine.SetDrive('A', OpenDiskImageDrive(image.path()));
  const test::RunResult run = test::RunTav(machine, "A:\\ /E");
  EXPECT_EQ(run.status, 0) << run.errors;
  const size_t wide = run.bytes.find("Directory of A:\\WIDE");
  const size_t other = run.bytes.find("Directory of A:\\OTHER");
  ASSERT_NE(wide, std::string::npos);
  ASSERT_NE(other, std::string::npos);
  EXPECT_NE(run.bytes.find("F60", wide), std::string::npos);
  EXPECT_LT(run.bytes.find("F60", wide), other);
  EXPECT_NE(run.bytes.find("F60", other), std::string::npos);
}

}  // namespace
}  // namespace tav
