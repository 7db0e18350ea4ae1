/*
 * Checks what a host drive reports about its volume: disk size and free space, label, removable or
 * network kind, and parameter block drive. The calculations are tested apart from the real machine
 * by handing them made-up input: a filled statvfs, a directory of label links, a small copy of the
 * sysfs layout, or mount table text. Other tests open a drive on a temporary tree and check that
 * the real host values come through.
 */
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <sys/sysmacros.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <limits>
#include <string>

#include "drives/host/disk_figures.h"
#include "drives/host/drive.h"
#include "drives/host/mount_kind.h"
#include "drives/host/volume_label.h"
#include "support/posix/host_tree.h"

namespace tav {
namespace {

TEST(HostDiskSpaceTest, FiguresFromTheFileSystem) {
  test::HostTree tree;
  auto drive = OpenHostDrive(tree.root());
  const DiskFigures figures = drive->DiskSpace();
  struct statvfs host;
  ASSERT_EQ(::statvfs(tree.root().c_str(), &host), 0);
  EXPECT_EQ(uint64_t{figures.sectorsPerCluster} * figures.bytesPerSector, host.f_frsize);
  EXPECT_EQ(static_cast<uint64_t>(figures.totalBytes), uint64_t{host.f_blocks} * host.f_frsize);
  // Other processes write to the same disk meanwhile.
  const double free = static_cast<double>(uint64_t{host.f_bavail} * host.f_frsize);
  // Free space is measured by f_bavail, what an ordinary user may still fill, and may drift by up
  // to 256 MiB between the two readings.
  EXPECT_NEAR(static_cast<double>(figures.freeBytes), free, 256.0 * 1024 * 1024);
}

struct statvfs Figures(unsigned long fragment, fsblkcnt_t blocks, fsblkcnt_t available) {
  struct statvfs figures {};
  figures.f_bsize = 4096;
  figures.f_frsize = fragment;
  figures.f_blocks = blocks;
  figures.f_bavail = available;
  // Set to all blocks, so that free space taken from this field would show: the first case would
  // give 4096000 instead of 40960.
  figures.f_bfree = blocks;
  return figures;
}

TEST(HostDiskSpaceTest, ClusterSplitAndSixtyFourBitTotals) {
  // A cluster is split into 512-byte sectors where the count stays small enough, otherwise into
  // larger ones: 196608 bytes would be 384 sectors of 512 and become 192 of 1024, and 1048576
  // bytes become 128 of 8192. A size of 1000 does not divide by 512 and stays one sector. In the
  // last case the product does not fit in 64 bits, so the total stops at the largest int64_t.
  const struct {
    struct statvfs host;
    uint32_t sectorsPerCluster, bytesPerSector;
    int64_t total, free;
  } cases[] = {
      {Figures(4096, 1000, 10), 8, 512, 4096000, 40960},
      {Figures(512, 3, 1), 1, 512, 1536, 512},
      {Figures(1000, 3, 1), 1, 1000, 3000, 1000},
      {Figures(0, 2, 1), 8, 512, 8192, 4096},  // no fragment size: the block size
      {Figures(4096, 2684354560ULL, 268435456ULL), 8, 512, 10995116277760LL, 1099511627776LL},
      {Figures(65536, 1, 1), 128, 512, 65536, 65536},
      {Figures(3 * 65536, 1, 0), 192, 1024, 3 * 65536, 0},
      {Figures(1 << 20, std::numeric_limits<fsblkcnt_t>::max(), 1), 128, 8192,
       std::numeric_limits<int64_t>::max(), 1 << 20},
  };
  for (const auto& c : cases) {
    const DiskFigures figures = DiskFiguresOf(c.host);
    EXPECT_EQ(figures.sectorsPerCluster, c.sectorsPerCluster) << c.host.f_frsize;
    EXPECT_EQ(figures.bytesPerSector, c.bytesPerSector) << c.host.f_frsize;
    EXPECT_EQ(figures.totalBytes, c.total) << c.host.f_frsize;
    EXPECT_EQ(figures.freeBytes, c.free) << c.host.f_frsize;
  }
}

TEST(HostVolumeLabelTest, LinkNamesInTheDeliveredForm) {
  // Escapes such as \x20 are decoded first, then the label is upper-cased, cut to 11 characters
  // and given a dot after the eighth: averylonglabel becomes AVERYLONGLA, then AVERYLON.GLA.
  // Trailing spaces go, but inner ones keep their places, so EIGHT, four spaces and X give "EIGHT
  // . X". An escape without hex digits stays as text.
  const struct {
    const char* link;
    const char* name;
  } cases[] = {
      {"DATA", "DATA"},
      {"backup", "BACKUP"},
      {"MY\\x20DISK", "MY DISK"},
      {"ABCDEFGHIJK", "ABCDEFGH.IJK"},
      {"averylonglabel", "AVERYLON.GLA"},
      {"EIGHT\\x20\\x20\\x20\\x20X", "EIGHT   . X"},
      {"TRAIL\\x20\\x20", "TRAIL"},
      {"caf\xC3\xA9", "CAF\x90"},
      {"\xE2\x82\xAC", "_"},
      {"a\\x1b[0m", "A_[0M"},
      {"back\\x5cslash", "BACK\\SLA.SH"},
      {"\\xZZ", "\\XZZ"},
  };
  for (const auto& c : cases) EXPECT_EQ(LabelEntryName(c.link), c.name) << c.link;
}

// The links of /dev/disk/by-label lead to the block devices; the label is the name of the link
// that leads to the device of the file system.
TEST(HostVolumeLabelTest, LabelOfTheLinkThatLeadsToTheDevice) {
  test::HostTree tree;
  tree.Dir("dev");
  tree.Dir("by-label");
  // Making block device nodes needs privileges, so without them the test is skipped. The nodes are
  // only looked at for their device numbers and need no real device behind them.
  if (::mknod(tree.Path("dev/disk1").c_str(), S_IFBLK | 0600, makedev(7, 201)) != 0 ||
      ::mknod(tree.Path("dev/disk2").c_str(), S_IFBLK | 0600, makedev(7, 202)) != 0) {
    GTEST_SKIP() << "no device nodes can be made here: " << std::strerror(errno);
  }
  tree.File("dev/plain");
  tree.Link("../dev/disk1", "by-label/OTHER");
  tree.Link("../dev/disk2", "by-label/my\\x20disk");
  // A link to a plain file must not disturb the search for a device.
  tree.Link("../dev/plain", "by-label/NOTADEV");
  const std::string byLabel = tree.Path("by-label");
  EXPECT_EQ(FileSystemLabel(makedev(7, 202), byLabel), "MY DISK");
  EXPECT_EQ(FileSystemLabel(makedev(7, 201), byLabel), "OTHER");
  EXPECT_EQ(FileSystemLabel(makedev(7, 203), byLabel), std::nullopt);
  // A missing link directory means no label, not a failure.
  EXPECT_EQ(FileSystemLabel(makedev(7, 201), tree.Path("none")), std::nullopt);
}

TEST(HostVolumeLabelTest, OnlyAMountRootHasALabel) {
  test::HostTree tree;
  auto drive = OpenHostDrive(tree.root());
  // The temporary tree lies inside a file system, so its drive must not show the label of the disk
  // around it.
  EXPECT_FALSE(drive->IsFileSystemRoot());
  EXPECT_EQ(drive->VolumeLabelEntry(), std::nullopt);
  EXPECT_TRUE(OpenHostDrive("/")->IsFileSystemRoot());
}

void WriteText(const std::string& path, const std::string& text) {
  // The stream is a temporary, so the text is flushed and the file closed by the end of this
  // statement, before anything reads it.
  std::ofstream(path) << text;
}

TEST(HostDriveTypeTest, RemovableFromTheDiskOfThePartition) {
  test::HostTree sys;
  for (const char* dir : {"dev", "dev/block", "devices", "devices/sdb", "devices/sdb/sdb1",
                          "devices/sda", "devices/sda/sda1"}) {
    sys.Dir(dir);
  }
  // Only the whole disk has this file. For partition 8:17 the answer must be found one level up,
  // in the directory of sdb.
  WriteText(sys.Path("devices/sdb/removable"), "1\n");
  WriteText(sys.Path("devices/sda/removable"), "0\n");
  sys.Link("../../devices/sdb", "dev/block/8:16");
  sys.Link("../../devices/sdb/sdb1", "dev/block/8:17");
  sys.Link("../../devices/sda/sda1", "dev/block/8:1");
  EXPECT_TRUE(IsRemovableDevice(makedev(8, 16), sys.root()));
  EXPECT_TRUE(IsRemovableDevice(makedev(8, 17), sys.root()));
  EXPECT_FALSE(IsRemovableDevice(makedev(8, 1), sys.root()));
  EXPECT_FALSE(IsRemovableDevice(makedev(8, 99), sys.root()));
  // Major number 0 belongs to mounts without a block device, so there is no disk to ask.
  EXPECT_FALSE(IsRemovableDevice(makedev(0, 17), sys.root()));
}

TEST(HostDriveTypeTest, MountTypeFromTheMountTable) {
  // The device number is the third field and the type follows the lone dash. The rows have one,
  // two and no optional fields before it, so the type cannot be found by counting fields.
  const std::string table =
      "22 1 8:1 / / rw,relatime shared:1 - ext4 /dev/sda1 rw\n"
      "36 22 0:52 / /mnt/far rw,nosuid,nodev shared:7 master:2 - fuse.sshfs me@far:/ rw\n"
      "37 22 0:53 / /mnt/disk rw - fuse.ntfs-3g /dev/sdb1 rw\n";
  EXPECT_EQ(MountTypeOf(makedev(8, 1), table), "ext4");
  EXPECT_EQ(MountTypeOf(makedev(0, 52), table), "fuse.sshfs");
  EXPECT_EQ(MountTypeOf(makedev(0, 53), table), "fuse.ntfs-3g");
  EXPECT_EQ(MountTypeOf(makedev(0, 5), table), std::nullopt);
  // The fuse prefix alone does not decide: sshfs reaches another machine, ntfs-3g a local disk.
  EXPECT_TRUE(IsNetworkMountType("fuse.sshfs"));
  EXPECT_FALSE(IsNetworkMountType("fuse.ntfs-3g"));
}

TEST(HostDriveTypeTest, LocalDirectoryIsNotRemoteAndNamesItsParameterBlockDrive) {
  test::HostTree tree;
  auto drive = OpenHostDrive(tree.root());
  EXPECT_FALSE(drive->Traits().remote);
  EXPECT_EQ(drive->Traits().parameterBlockDrive, -1);
  // Until a drive is named the trait is -1; the next call of Traits must show the new number.
  drive->NameParameterBlockDrive(2);
  EXPECT_EQ(drive->Traits().parameterBlockDrive, 2);
}

}  // namespace
}  // namespace tav
