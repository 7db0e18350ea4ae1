// The disk inside each kind of virtual machine's disk file, read against the raw disk it was
// made from; the files an image names (a backing file, an extent), found beside it, missing,
// unreachable, or in a chain that loops or does not end.
#include "drives/vm/vm_disk.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "dos/failure.h"
#include "drives/bytes/file_bytes.h"
#include "drives/bytes/memory_bytes.h"
#include "support/case_name.h"
#include "support/failure_of.h"
#include "support/fat_image_file.h"

namespace tav::test {
namespace {

std::vector<uint8_t> DiskBytes(ByteSource& disk) {
  std::vector<uint8_t> bytes(disk.Size());
  disk.ReadAt(0, bytes.data(), bytes.size());
  return bytes;
}

std::unique_ptr<ByteSource> FixtureDisk(const std::string& fixture) {
  const std::string path = FixtureImagePath(fixture);
  std::unique_ptr<ByteSource> file = OpenFileBytes(path);
  EXPECT_TRUE(IsVmDiskFile(*file));
  return OpenVmDisk(std::move(file), ImageFiles{path, OpenFileBytes});
}

// The reason of the media error that `open` ends in, or "" when it ends in none.
std::string RefusalOf(const std::function<void()>& open) {
  try {
    open();
  } catch (const DosFailure& failure) {
    if (failure.code() != failure::kUnknownMedia) return "code " + std::to_string(failure.code());
    return failure.detail() ? failure.detail()->reason : "no reason";
  }
  return "";
}

struct FormatCase {
  const char* name;
  const char* fixture;
};
void PrintTo(const FormatCase& c, std::ostream* os) {
  *os << c.fixture;
}

class VmDiskTest : public testing::TestWithParam<FormatCase> {};

// Every byte of the disk, read whole and in pieces that cross the blocks' edges (clusters of
// 512 bytes to blocks of 1 MiB): a block not allocated reads as zeros, one stored reads as it was
// written.
TEST_P(VmDiskTest, HoldsTheRawDiskItWasMadeFrom) {
  const std::vector<uint8_t> raw = FatFixtureBytes("vmdisk");
  std::unique_ptr<ByteSource> disk = FixtureDisk(GetParam().fixture);
  ASSERT_EQ(disk->Size(), raw.size());
  EXPECT_TRUE(DiskBytes(*disk) == raw);
  std::vector<uint8_t> piece(3 * 4096 + 7);
  for (const uint64_t at : {uint64_t{511}, uint64_t{65536 - 100}, uint64_t{(1 << 20) - 4000},
                            uint64_t{raw.size() - piece.size()}}) {
    disk->ReadAt(at, piece.data(), piece.size());
    EXPECT_TRUE(std::equal(piece.begin(), piece.end(), raw.begin() + at)) << at;
  }
  EXPECT_EQ(FailureOf([&] { disk->ReadAt(raw.size() - 1, piece.data(), 2); }),
            failure::kGeneralFailure);
}

INSTANTIATE_TEST_SUITE_P(
    Formats, VmDiskTest,
    testing::Values(FormatCase{"Qcow2", "qcow2"}, FormatCase{"Qcow2Version2", "qcow2v2"},
                    FormatCase{"Qcow2Compressed", "qcow2zlib"}, FormatCase{"VdiDynamic", "vdi"},
                    FormatCase{"VdiFixed", "vdifixed"}, FormatCase{"VmdkSparse", "vmdk"},
                    FormatCase{"VmdkStreamOptimized", "vmdkstream"},
                    FormatCase{"VmdkMonolithicFlat", "vmdkflat"},
                    FormatCase{"VmdkSplitSparse", "vmdksplit"}, FormatCase{"VhdxDynamic", "vhdx"},
                    FormatCase{"VhdxFixed", "vhdxfixed"}),
    CaseName());

TEST(VmDiskTest, RawDisksAndVhdFilesAreNone) {
  for (const char* fixture : {"vmdisk", "fixedvhd", "dynamicvhd", "cdrom", "vmdkflat-flat"}) {
    std::unique_ptr<ByteSource> file = MemoryBytes(FatFixtureBytes(fixture));
    EXPECT_FALSE(IsVmDiskFile(*file)) << fixture;
  }
}

// What a format keeps twice, or places at its end: a stream-optimized VMDK whose header leaves
// its grain directory to the footer, as VMware writes it (qemu-img's places it in the header): the
// footer's marker, the header as it was, the end-of-stream marker; a VHDX whose first header and
// region table are damaged.
TEST(VmDiskTest, TheFootersAndCopiesThatPlaceTheTablesServe) {
  const std::vector<uint8_t> raw = FatFixtureBytes("vmdisk");
  std::vector<uint8_t> stream = FatFixtureBytes("vmdkstream");
  const std::vector<uint8_t> header(stream.begin(), stream.begin() + 512);
  stream.resize(stream.size() + 512);
  stream.insert(stream.end(), header.begin(), header.end());
  stream.resize(stream.size() + 512);
  std::fill(stream.begin() + 56, stream.begin() + 64, 0xFF);
  EXPECT_TRUE(DiskBytes(*OpenVmDisk(MemoryBytes(stream), {})) == raw);
  std::vector<uint8_t> vhdx = FatFixtureBytes("vhdx");
  vhdx[(64 << 10) + 100] ^= 1;
  vhdx[(192 << 10) + 100] ^= 1;
  EXPECT_TRUE(DiskBytes(*OpenVmDisk(MemoryBytes(vhdx), {})) == raw);
}

// The overlay holds the clusters that adding a file changed; the rest it reads from the raw disk
// beside it.
TEST(VmDiskTest, AQcow2OverlayReadsWhatItLacksFromItsBackingFile) {
  const std::vector<uint8_t> raw = FatFixtureBytes("vmdisk");
  const std::vector<uint8_t> overlay = DiskBytes(*FixtureDisk("qcow2backed"));
  ASSERT_EQ(overlay.size(), raw.size());
  size_t differing = 0;
  for (size_t i = 0; i < raw.size(); ++i) differing += overlay[i] != raw[i];
  EXPECT_GT(differing, 9000u);  // the added file's 9,000 bytes, its entry and its FAT entries
  EXPECT_LT(differing, 20000u);
  // The boot sector of the volume is the backing file's.
  EXPECT_TRUE(std::equal(raw.begin() + (1 << 20), raw.begin() + (1 << 20) + 512,
                         overlay.begin() + (1 << 20)));
}

// An overlay whose backing file's name (as the fixture stores it, "vmdisk.img") is patched, and
// whose backing format ("raw") is not given, so that the backing file is told by its content.
class Chain {
 public:
  Chain() : overlay_(FatFixtureBytes("qcow2backed")) {}

  // The overlay naming `backing` (ten characters) as its backing file.
  std::vector<uint8_t> Naming(const std::string& backing) const {
    std::vector<uint8_t> bytes = overlay_;
    const auto at = std::search(bytes.begin(), bytes.end(), kName.begin(), kName.end());
    EXPECT_NE(at, bytes.end());
    EXPECT_EQ(backing.size(), kName.size());
    std::copy(backing.begin(), backing.end(), at);
    const std::string format = "raw";
    const auto formatAt = std::search(bytes.begin(), bytes.end(), format.begin(), format.end());
    EXPECT_NE(formatAt, bytes.end());
    std::fill(formatAt, formatAt + 3, 'x');
    return bytes;
  }

  std::map<std::string, std::vector<uint8_t>> files;
  ImageFiles Files() {
    return ImageFiles{"vm/top.qcow2", [this](const std::string& path) {
                        const auto found = files.find(path);
                        if (found == files.end()) {
                          throw DosFailure(failure::kNotReady, FailureDetail{path, "no such file"});
                        }
                        return MemoryBytes(found->second);
                      }};
  }

 private:
  const std::string kName = "vmdisk.img";
  std::vector<uint8_t> overlay_;
};

TEST(VmDiskTest, ABackingFileIsFollowedDownItsChain) {
  Chain chain;
  chain.files["vm/link01.img"] = chain.Naming("link02.img");
  chain.files["vm/link02.img"] = FatFixtureBytes("vmdisk");
  std::unique_ptr<ByteSource> disk =
      OpenVmDisk(MemoryBytes(chain.Naming("link01.img")), chain.Files());
  EXPECT_TRUE(DiskBytes(*disk) == DiskBytes(*FixtureDisk("qcow2backed")));
}

TEST(VmDiskTest, ABackingFileThatCannotBeFollowedIsRefusedByName) {
  Chain chain;
  chain.files["vm/loop01.img"] = chain.Naming("loop02.img");
  chain.files["vm/loop02.img"] = chain.Naming("loop01.img");
  chain.files["vm/self00.img"] = chain.Naming("self00.img");
  for (int i = 0; i < 20; ++i) {
    chain.files["vm/link" + std::to_string(10 + i) + ".img"] =
        chain.Naming("link" + std::to_string(11 + i) + ".img");
  }
  const auto refusal = [&](const std::string& backing, ImageFiles files) {
    return RefusalOf([&] { OpenVmDisk(MemoryBytes(chain.Naming(backing)), files); });
  };
  EXPECT_EQ(refusal("gone00.img", chain.Files()), "its backing file gone00.img is missing");
  EXPECT_EQ(refusal("loop01.img", chain.Files()),
            "its backing file loop01.img leads back to an image above it");
  EXPECT_EQ(refusal("self00.img", chain.Files()),
            "its backing file self00.img leads back to an image above it");
  EXPECT_EQ(refusal("link10.img", chain.Files()), "its chain of backing files is longer than 16");
  EXPECT_EQ(refusal("link10.img", ImageFiles{}),
            "its backing file link10.img is not reachable from an image in memory");
  EXPECT_EQ(RefusalOf([&] { OpenVmDisk(MemoryBytes(FatFixtureBytes("vmdksplit")), ImageFiles{}); }),
            "its extent vmdksplit-s001.img is not reachable from an image in memory");
}

struct PathCase {
  const char* name;
  std::string image;
  std::string named;
  std::string path;
};
void PrintTo(const PathCase& c, std::ostream* os) {
  *os << c.image << " names " << c.named;
}

class PathBesideTest : public testing::TestWithParam<PathCase> {};

TEST_P(PathBesideTest, ANamedFileIsFoundBesideTheImageUnlessAbsolute) {
  EXPECT_EQ(PathBeside(GetParam().image, GetParam().named), GetParam().path);
}

INSTANTIATE_TEST_SUITE_P(
    Paths, PathBesideTest,
    testing::Values(
        PathCase{"InTheImagesFolder", "vm/disks/top.qcow2", "base.img", "vm/disks/base.img"},
        PathCase{"InASubfolder", "/vm/top.qcow2", "old/base.img", "/vm/old/base.img"},
        PathCase{"UpAFolder", "vm/top.qcow2", "../base.img", "vm/../base.img"},
        PathCase{"ImageWithoutFolder", "top.qcow2", "base.img", "base.img"},
        PathCase{"AbsoluteBySlash", "vm/top.qcow2", "/srv/base.img", "/srv/base.img"},
        PathCase{"WindowsFolder", "C:\\vm\\top.qcow2", "base.img", "C:\\vm\\base.img"},
        PathCase{"AbsoluteByDriveLetter", "vm/top.qcow2", "d:\\base.img", "d:\\base.img"},
        PathCase{"AbsoluteByBackslash", "C:\\vm\\top.vmdk", "\\\\srv\\s\\base.img",
                 "\\\\srv\\s\\base.img"}),
    CaseName());

}  // namespace
}  // namespace tav::test
