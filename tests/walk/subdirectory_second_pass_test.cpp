// The second pass: when the first pass accepted no file, the file pattern is tried as a
// directory, and the first probe that enters one decides what a further pass lists.
#include <gtest/gtest.h>

#include "support/run_tav.h"
#include "support/walk_expect.h"
#include "text/number_text.h"

namespace tav::test {
namespace {

class SecondPassTest : public ::testing::Test {
 protected:
  SecondPassTest() { c_.SetFigures(kWalkFigures); }

  std::string Listing(std::vector<std::string> lines, std::string_view fileBytes, int count,
                      std::string_view noun) {
    for (const std::string& line : SummaryLines(fileBytes, count, noun)) lines.push_back(line);
    return Lines(lines);
  }
  // A first pass in `dir` that matched nothing at all: the bell, the notice, a count of 0.
  std::string NothingFound(std::string_view dir) {
    return NoLabelLine() + "\r\n" + Heading(dir) + "\a\r\n" +
           Listing({CenterText("No Matching Files Found")}, "", 0, "Files");
  }

  TestMachine machine_;
  MemoryDrive& c_ = machine_.Drive('C');
};

// The name of a subdirectory: the first pass shows it as an entry, the second lists it.
TEST_F(SecondPassTest, BareSubdirectoryNameIsListedByASecondPass) {
  c_.AddFile("\\A.TXT", 10);
  c_.AddFile("\\DOCS\\C.TXT", 30);
  c_.AddFile("\\DOCS\\D.TXT", 40);

  const RunResult result = RunTav(machine_, "DOCS");

  const std::string first =
      Listing({NoLabelLine(), Heading("\\"), DirRow("DOCS")}, "", 1, "Directory");
  const std::string second = Listing({NoLabelLine(), Heading("\\DOCS"), DirRow("."), DirRow(".."),
                                      FileRow("C", "TXT", 30), FileRow("D", "TXT", 40)},
                                     "70 (4,096) Bytes", 4, "Files");
  EXPECT_EQ(result.bytes, first + second);
  EXPECT_EQ(result.status, 0);
}

// A pattern with a directory part, whose whole does not name a directory: the first pass lists
// the rest in that directory, under its heading, and the rest names no directory there.
TEST_F(SecondPassTest, DirectoryPartOfAPatternIsListedOnceWithTheRest) {
  c_.AddFile("\\DOCS\\C.TXT", 30);
  c_.AddDirectory("\\DOCS\\OLD");

  const RunResult result = RunTav(machine_, "DOCS\\O*");

  EXPECT_EQ(result.bytes,
            Listing({NoLabelLine(), Heading("\\DOCS"), DirRow("OLD")}, "", 1, "Directory"));
}

// A directory part that names nothing ends the probes, though the root holds NODIR\X.
TEST_F(SecondPassTest, MissingDirectoryPartEndsTheProbes) {
  c_.AddDirectory("\\DOCS");
  c_.AddDirectory("\\NODIR\\X");
  machine_.Start('C', "\\DOCS");

  const RunResult result = RunTav(machine_, "NODIR\\X");

  EXPECT_EQ(result.bytes, NothingFound("\\DOCS"));
  EXPECT_EQ(result.status, 0);
}

// A name found neither in the listed directory nor below it is tried in the root.
TEST_F(SecondPassTest, NameIsTriedInTheRootLast) {
  c_.AddDirectory("\\DOCS");
  c_.AddFile("\\TOOLS\\T.TXT", 5);
  machine_.Start('C', "\\DOCS");

  const RunResult result = RunTav(machine_, "TOOLS");

  const std::string second = Listing(
      {NoLabelLine(), Heading("\\TOOLS"), DirRow("."), DirRow(".."), FileRow("T", "TXT", 5)},
      "5 (2,048) Bytes", 3, "Files");
  EXPECT_EQ(result.bytes, NothingFound("\\DOCS") + second);
}

// A name that no probe enters leaves the first pass alone.
TEST_F(SecondPassTest, NameThatIsNoDirectoryAnywhereAddsNothing) {
  c_.AddDirectory("\\DOCS");
  machine_.Start('C', "\\DOCS");

  const RunResult result = RunTav(machine_, "TOOLS");

  EXPECT_EQ(result.bytes, NothingFound("\\DOCS"));
}

// "DOCS /E" finds the file DOCS inside DOCS: a file was accepted, so DOCS is not listed again.
// Without that file the first pass accepts nothing and the second pass lists DOCS.
TEST_F(SecondPassTest, NoSecondPassAfterAnAcceptedFile) {
  for (const bool fileInside : {true, false}) {
    TestMachine machine;
    machine.Drive('C').SetFigures(kWalkFigures);
    machine.Drive('C').AddFile("\\DOCS\\C.TXT", 30);
    if (fileInside) machine.Drive('C').AddFile("\\DOCS\\DOCS", 5);

    const RunResult result = RunTav(machine, "DOCS /E");

    std::vector<std::string> first = {NoLabelLine(), Heading("\\"), DirRow("DOCS"),
                                      Heading("\\DOCS")};
    if (fileInside) {
      first.push_back(FileRow("DOCS", "", 5));
      EXPECT_EQ(result.bytes, Listing(first, "5 (2,048) Bytes", 1, "File"));
    } else {
      first.push_back(CenterText("No Matching Files Found"));
      const std::string second = Listing(
          {NoLabelLine(), Heading("\\DOCS"), DirRow("."), DirRow(".."), FileRow("C", "TXT", 30)},
          "30 (2,048) Bytes", 1, "File");
      EXPECT_EQ(result.bytes, Listing(first, "", 0, "Files") + second);
    }
  }
}

}  // namespace
}  // namespace tav::test
