// A listing named by a relative or an absolute path, with "." and "..", on the FAT32 image: its
// headings, its full path names and its walk name the directory listed.
#include <gtest/gtest.h>

#include "drives/fat/image_drive.h"
#include "support/case_name.h"
#include "support/fat_image_file.h"
#include "support/heading_cases.h"

namespace tav::test {
namespace {

class ImageHeadingTest : public testing::TestWithParam<HeadingCase> {};

TEST_P(ImageHeadingTest, NamesTheDirectoryListed) {
  TestMachine machine;
  machine.SetDrive('D', OpenFatImageDrive(FixtureImagePath("fat32")));
  ExpectHeadings(machine, GetParam());
}

INSTANTIATE_TEST_SUITE_P(Fat32Tree, ImageHeadingTest, testing::ValuesIn(HeadingCases()),
                         CaseName());

}  // namespace
}  // namespace tav::test
