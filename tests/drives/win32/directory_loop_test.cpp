// The tree of TAV_LOOP_TREE (a\b\f.txt, a\loop -> ., a\up -> ..): POSIX symbolic links that Wine
// shows as plain directories, as a share that follows links shows them to Windows.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "drives/win32/drive.h"
#include "support/entry_lines.h"
#include "support/run_tav.h"
#include "support/test_machine.h"
#include "text/trim.h"

namespace tav {
namespace {

using ::testing::UnorderedElementsAre;

std::string LoopTree() {
  std::string path = TAV_LOOP_TREE;
  std::replace(path.begin(), path.end(), '/', '\\');
  return path + "\\";
}

// Each line's name, attribute byte and size.
std::vector<std::string> Kinds(Drive& drive, const DosPath& dir) {
  std::vector<std::string> kinds;
  for (const std::string& line : test::ListingLines(drive, dir)) {
    kinds.push_back(line.substr(0, line.find(' ', line.find(' ', line.find(' ') + 1) + 1)));
  }
  return kinds;
}

// A directory that is one on its own path is a system entry without the directory bit, as a
// link is; a path through it still leads where it leads.
TEST(Win32DirectoryLoopTest, AnEntryLeadingBackIntoItsPathIsListedAsALink) {
  Win32Drive drive(LoopTree());
  const auto expected = UnorderedElementsAre(". 10 0", ".. 10 0", "B 10 0", "LOOP 04 0", "UP 04 0");
  EXPECT_THAT(Kinds(drive, {"A"}), expected);
  EXPECT_THAT(Kinds(drive, {"A", "LOOP"}), expected);
  // The root again, whose A is on the path now.
  EXPECT_THAT(Kinds(drive, {"A", "UP"}), UnorderedElementsAre(". 10 0", ".. 10 0", "A 04 0"));
  EXPECT_THAT(Kinds(drive, {}), UnorderedElementsAre("A 10 0"));
}

TEST(Win32DirectoryLoopTest, AWalkOverTheTreeEnds) {
  test::TestMachine machine;
  machine.SetDrive('Q', std::make_unique<Win32Drive>(LoopTree()));
  machine.Start('Q', "\\");
  const test::RunResult result = test::RunTav(machine, "Q:\\ /E /B +S");
  std::vector<std::string> lines;
  for (size_t start = 0; start < result.bytes.size();) {
    const size_t end = result.bytes.find("\r\n", start);
    lines.push_back(TrimSpaces(std::string_view(result.bytes).substr(start, end - start)));
    start = end + 2;
  }
  EXPECT_THAT(lines, UnorderedElementsAre("Q:\\A\\LOOP", "Q:\\A\\UP", "Q:\\A\\B\\F.TXT"));
  EXPECT_EQ(result.status, 0);
}

}  // namespace
}  // namespace tav
