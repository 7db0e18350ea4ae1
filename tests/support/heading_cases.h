#pragma once

// The headings and full path names of listings named by relative and absolute paths with "." and
// "..", on a drive D: that holds the tree of the FAT32 fixture: \ONE\TWO\...\TWELVE, each level
// with its own file (\ONE\ONE.TXT, \ONE\TWO\TWO.TXT, ...), whatever kind of drive holds it.

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "support/locate_run.h"
#include "support/run_tav.h"
#include "support/test_machine.h"

namespace tav::test {

struct HeadingCase {
  const char* name;
  char startDrive;      // the run starts on C: (a memory drive) or on D:
  std::string current;  // D:'s current directory
  std::string command;
  std::vector<std::string> headings;  // every "Directory of " heading, in order
  std::vector<std::string> listed;    // what the same command with "/B" lists
};
inline void PrintTo(const HeadingCase& c, std::ostream* os) {
  *os << c.startDrive << ": with D:" << c.current << ", \"" << c.command << '"';
}

inline std::vector<HeadingCase> HeadingCases() {
  const std::string ten = "D:\\ONE\\TWO\\THREE\\FOUR\\FIVE\\SIX\\SEVEN\\EIGHT\\NINE\\TEN";
  const std::string tenDir = ten.substr(2);
  return {
      {"RelativeDirectoryPart",
       'D',
       "\\ONE",
       "TWO\\*.TXT",
       {"D:\\ONE\\TWO"},
       {"D:\\ONE\\TWO\\TWO.TXT"}},
      {"RelativeDirectoryWithBackslash",
       'D',
       "\\ONE",
       "TWO\\",
       {"D:\\ONE\\TWO"},
       {"D:\\ONE\\TWO\\TWO.TXT"}},
      // The first pass shows the entry, the second pass lists the directory.
      {"DotThenName",
       'D',
       "\\ONE",
       ".\\TWO",
       {"D:\\ONE", "D:\\ONE\\TWO"},
       {"D:\\ONE\\TWO\\TWO.TXT"}},
      {"DotAlone",
       'D',
       "\\ONE\\TWO",
       ".",
       {"D:\\ONE\\TWO", "D:\\ONE\\TWO"},
       {"D:\\ONE\\TWO\\TWO.TXT"}},
      // The root holds directories only.
      {"TwoLevelsUp", 'D', "\\ONE\\TWO", "..\\..", {"D:\\ONE", "D:\\"}, {}},
      {"PatternInTheParent", 'D', "\\ONE\\TWO", "..\\*.TXT", {"D:\\ONE"}, {"D:\\ONE\\ONE.TXT"}},
      {"DriveRelative", 'C', "\\", "D:ONE\\*.*", {"D:\\ONE"}, {"D:\\ONE\\ONE.TXT"}},
      {"DriveRelativeThroughDotDot",
       'C',
       "\\ONE",
       "D:TWO\\..\\TWO\\THREE\\*.TXT",
       {"D:\\ONE\\TWO\\THREE"},
       {"D:\\ONE\\TWO\\THREE\\THREE.TXT"}},
      {"AbsoluteWithDots",
       'C',
       "\\ONE",
       "D:\\ONE\\.\\TWO\\..\\*.TXT",
       {"D:\\ONE"},
       {"D:\\ONE\\ONE.TXT"}},
      {"AbsoluteEndingInDotDot",
       'D',
       "\\",
       "\\ONE\\TWO\\THREE\\..",
       {"D:\\ONE\\TWO"},
       {"D:\\ONE\\TWO\\TWO.TXT"}},
      // The walk starts in the directory listed, and its headings and names go on from there.
      {"WalkBelowARelativeDirectory",
       'D',
       tenDir,
       "ELEVEN\\*.TXT /E",
       {ten + "\\ELEVEN", ten + "\\ELEVEN\\TWELVE"},
       {ten + "\\ELEVEN\\ELEVEN.TXT", ten + "\\ELEVEN\\TWELVE\\TWELVE.TXT"}},
      {"WalkFromTheParent",
       'D',
       tenDir + "\\ELEVEN",
       "..\\*.TXT /E",
       {ten, ten + "\\ELEVEN", ten + "\\ELEVEN\\TWELVE"},
       {ten + "\\TEN.TXT", ten + "\\ELEVEN\\ELEVEN.TXT", ten + "\\ELEVEN\\TWELVE\\TWELVE.TXT"}},
  };
}

// The path of every "Directory of " heading (the tree's names hold no blanks).
inline std::vector<std::string> HeadingsOf(const std::string& bytes) {
  static constexpr std::string_view kHeading = "Directory of ";
  std::vector<std::string> headings;
  for (size_t at = bytes.find(kHeading); at != std::string::npos; at = bytes.find(kHeading, at)) {
    at += kHeading.size();
    headings.push_back(bytes.substr(at, bytes.find_first_of(" \r", at) - at));
  }
  return headings;
}

// Runs the case on `machine`, whose D: holds the tree; C: is an empty memory drive. The bell of a
// pass that found nothing is not a path, and is left out of the names listed.
inline void ExpectHeadings(TestMachine& machine, const HeadingCase& c) {
  machine.Drive('C');
  machine.Start(c.startDrive, "\\");
  machine.Machine().ChangeDirectory("D:" + c.current);

  const RunResult shown = RunTav(machine, c.command);
  EXPECT_EQ(shown.status, 0);
  EXPECT_EQ(HeadingsOf(shown.bytes), c.headings);

  const RunResult bare = RunTav(machine, c.command + " /B");
  EXPECT_EQ(bare.status, 0);
  std::vector<std::string> listed = testing_cmdline::ListedPaths(bare.bytes);
  std::erase(listed, "\a");
  EXPECT_EQ(listed, c.listed);
  EXPECT_EQ(machine.Machine().GetCurrentDirectory("D:"), c.current);
}

}  // namespace tav::test
