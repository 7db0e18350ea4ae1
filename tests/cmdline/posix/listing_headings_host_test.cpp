// A listing named by a relative or an absolute path, with "." and "..", on a host tree shaped as
// the FAT32 image's: its headings, its full path names and its walk name the directory listed.
#include <gtest/gtest.h>

#include <string>

#include "drives/host/drive.h"
#include "support/case_name.h"
#include "support/heading_cases.h"
#include "support/posix/host_tree.h"

namespace tav::test {
namespace {

void MakeLevels(const HostTree& tree) {
  std::string path;
  for (const char* level : {"ONE", "TWO", "THREE", "FOUR", "FIVE", "SIX", "SEVEN", "EIGHT", "NINE",
                            "TEN", "ELEVEN", "TWELVE"}) {
    if (!path.empty()) path += '/';
    path += level;
    tree.Dir(path);
    tree.File(path + "/" + level + ".TXT", 1);
  }
}

class HostHeadingTest : public testing::TestWithParam<HeadingCase> {};

TEST_P(HostHeadingTest, NamesTheDirectoryListed) {
  HostTree tree;
  MakeLevels(tree);
  TestMachine machine;
  machine.SetDrive('D', OpenHostDrive(tree.root()));
  ExpectHeadings(machine, GetParam());
}

INSTANTIATE_TEST_SUITE_P(LevelTree, HostHeadingTest, testing::ValuesIn(HeadingCases()), CaseName());

}  // namespace
}  // namespace tav::test
