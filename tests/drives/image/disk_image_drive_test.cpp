#include "drives/image/disk_image_drive.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "dos/failure.h"
#include "support/case_name.h"
#include "support/fat_image_file.h"

namespace tav {
namespace {

// What a drive tells first: its label, or the failure of its mount.
struct Outcome {
  std::string label;  // "" for none
  std::optional<DosFailure> failure;
};

Outcome LabelOrFailure(Drive& drive) {
  try {
    std::optional<DirEntry> label = drive.VolumeLabelEntry();
    return {label ? label->name : "", std::nullopt};
  } catch (const DosFailure& failure) {
    return {"", failure};
  }
}

struct ChoiceCase {
  const char* name;
  std::string fixture;
  std::optional<uint32_t> partition;
  std::string label;   // when the drive mounts
  std::string reason;  // else why not, with "Check your disk" (72)
};
void PrintTo(const ChoiceCase& c, std::ostream* os) {
  *os << c.fixture;
  if (c.partition) *os << '#' << *c.partition;
}

class DiskImageChoiceTest : public testing::TestWithParam<ChoiceCase> {};

// The kind comes from the content: every fixture lies in a file named "<fixture>.img".
TEST_P(DiskImageChoiceTest, TheVolumeOfTheImageOrPartitionOrWhyThereIsNone) {
  test::FatImageFile image(GetParam().fixture);
  std::unique_ptr<Drive> drive = OpenDiskImageDrive(image.path(), GetParam().partition);
  const Outcome outcome = LabelOrFailure(*drive);
  if (GetParam().reason.empty()) {
    EXPECT_FALSE(outcome.failure);
    EXPECT_EQ(outcome.label, GetParam().label);
    return;
  }
  ASSERT_TRUE(outcome.failure);
  EXPECT_EQ(outcome.failure->code(), failure::kUnknownMedia);
  ASSERT_TRUE(outcome.failure->detail());
  EXPECT_EQ(outcome.failure->detail()->where,
            image.path() + (GetParam().partition ? "#" + std::to_string(*GetParam().partition)
                                                 : std::string()));
  EXPECT_EQ(outcome.failure->detail()->reason, GetParam().reason);
}

const char kNoSuchPartition[] = "no such partition";
const char kNoFatInPartition[] = "no FAT volume in the partition";

INSTANTIATE_TEST_SUITE_P(
    Fixtures, DiskImageChoiceTest,
    testing::Values(ChoiceCase{"MbrFirstFatPartition", "mbrdisk", std::nullopt, "PRIMARY1", ""},
                    ChoiceCase{"MbrPrimary1", "mbrdisk", 1, "PRIMARY1", ""},
                    ChoiceCase{"MbrPrimary2", "mbrdisk", 2, "PRIMARY2", ""},
                    ChoiceCase{"MbrExtendedHoldsNoVolume", "mbrdisk", 3, "", kNoFatInPartition},
                    ChoiceCase{"MbrUnusedSlot", "mbrdisk", 4, "", kNoSuchPartition},
                    ChoiceCase{"MbrLogical5", "mbrdisk", 5, "LOGICAL5", ""},
                    ChoiceCase{"MbrLogical6", "mbrdisk", 6, "LOGICAL6", ""},
                    ChoiceCase{"MbrLogical7", "mbrdisk", 7, "LOGICAL7", ""},
                    ChoiceCase{"MbrPastTheLastLogical", "mbrdisk", 8, "", kNoSuchPartition},
                    ChoiceCase{"MbrPartitionZero", "mbrdisk", 0, "", kNoSuchPartition},
                    ChoiceCase{"GptFirstFatPartition", "gpt", std::nullopt, "EFISYSTE.M", ""},
                    ChoiceCase{"GptLinuxPartition", "gpt", 2, "", kNoFatInPartition},
                    ChoiceCase{"GptDataPartition", "gpt", 3, "GPTDATA", ""},
                    ChoiceCase{"GptPastTheLastEntry", "gpt", 4, "", kNoSuchPartition},
                    ChoiceCase{"Gpt4kSectors", "gpt4k", std::nullopt, "GPT4K", ""},
                    ChoiceCase{"Gpt4kPartition1", "gpt4k", 1, "GPT4K", ""},
                    ChoiceCase{"FloppyHasNoPartitions", "floppy12", 1, "", kNoSuchPartition},
                    ChoiceCase{"CdImage", "cdrom", std::nullopt, "DOSCDROM.199", ""},
                    ChoiceCase{"CdImageHasNoPartitions", "cdrom", 1, "", kNoSuchPartition},
                    ChoiceCase{"FixedVhd", "fixedvhd", std::nullopt, "VIRTUALP.C", ""},
                    ChoiceCase{"DynamicVhdPartition1", "dynamicvhd", 1, "VIRTUALP.C", ""},
                    ChoiceCase{"DynamicVhdPartition2", "dynamicvhd", 2, "", kNoSuchPartition}),
    test::CaseName());

// Without a number, the chain of logical drives is not needed while a primary FAT partition is
// there: its damage does not keep the first partition from being listed.
TEST(DiskImageDriveTest, ADamagedChainLeavesTheFirstPartitionReadable) {
  test::FatImageFile image("mbrdisk");
  image.PatchLe32(12288 * 512 + 446 + 16 + 8, 0);
  EXPECT_EQ(LabelOrFailure(*OpenDiskImageDrive(image.path())).label, "PRIMARY1");
  EXPECT_TRUE(LabelOrFailure(*OpenDiskImageDrive(image.path(), 5)).failure);
}

// Without a number the drive is the first partition of a FAT type that holds a FAT volume: past
// a primary whose boot sector is unusable, and past every primary to the logical drives.
TEST(DiskImageDriveTest, TheDefaultIsTheFirstFatPartitionThatHoldsAVolume) {
  constexpr uint64_t kPrimary1 = 2048 * 512;
  constexpr uint64_t kPrimary2 = 4096 * 512;
  test::FatImageFile image("mbrdisk");
  image.Patch(kPrimary1 + 0x0B, std::vector<uint8_t>(0x20, 0));
  EXPECT_EQ(LabelOrFailure(*OpenDiskImageDrive(image.path())).label, "PRIMARY2");
  const Outcome first = LabelOrFailure(*OpenDiskImageDrive(image.path(), 1));
  ASSERT_TRUE(first.failure && first.failure->detail());
  EXPECT_EQ(first.failure->detail()->reason, kNoFatInPartition);
  image.Patch(kPrimary2 + 0x0B, std::vector<uint8_t>(0x20, 0));
  EXPECT_EQ(LabelOrFailure(*OpenDiskImageDrive(image.path())).label, "LOGICAL5");
}

// A primary slot whose type is no FAT type still yields its volume when asked for by number.
TEST(DiskImageDriveTest, APartitionAskedForByNumberIsReadWhateverItsType) {
  test::FatImageFile image("mbrdisk");
  image.Patch(446 + 4, {0x83});
  EXPECT_EQ(LabelOrFailure(*OpenDiskImageDrive(image.path())).label, "PRIMARY2");
  EXPECT_EQ(LabelOrFailure(*OpenDiskImageDrive(image.path(), 1)).label, "PRIMARY1");
}

}  // namespace
}  // namespace tav
