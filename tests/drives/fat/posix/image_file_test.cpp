// A FAT image as POSIX opens it: only regular files and block devices hold one.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>

#include "dos/failure.h"
#include "drives/fat/image_drive.h"
#include "support/failure_of.h"
#include "support/fat_image_file.h"

namespace tav {
namespace {

int MountFailure(const std::string& path) {
  return test::FailureOf([&] { OpenFatImageDrive(path)->Traits(); });
}

// Only files and block devices hold images; a pipe is refused without waiting for a writer.
TEST(FatImageDriveTest, WhatIsNoImageIsAGeneralFailure) {
  test::FatImageFile image("floppy12");
  std::string dir = image.path() + ".d";
  std::string fifo = image.path() + ".fifo";
  ASSERT_EQ(::mkdir(dir.c_str(), 0700), 0);
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  EXPECT_EQ(MountFailure(dir), failure::kGeneralFailure);
  EXPECT_EQ(MountFailure(fifo), failure::kGeneralFailure);
  EXPECT_EQ(MountFailure("/dev/null"), failure::kGeneralFailure);
  EXPECT_EQ(MountFailure(image.path() + "/below"), failure::kNotReady);
  ::rmdir(dir.c_str());
  ::unlink(fifo.c_str());
}

// A loop device with nothing attached is a block device of no bytes: no boot sector.
TEST(FatImageDriveTest, ABlockDeviceIsReadAsAnImage) {
  const char* device = "/dev/loop7";
  struct stat info {};
  int fd = ::open(device, O_RDONLY | O_CLOEXEC);
  if (fd < 0 || ::fstat(fd, &info) != 0 || !S_ISBLK(info.st_mode) ||
      ::lseek(fd, 0, SEEK_END) != 0) {
    if (fd >= 0) ::close(fd);
    GTEST_SKIP() << "no readable empty block device at " << device;
  }
  ::close(fd);
  EXPECT_EQ(MountFailure(device), failure::kUnknownMedia);
}

}  // namespace
}  // namespace tav
