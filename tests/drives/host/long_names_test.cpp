// Paths on a host drive name a directory by its host name as well as by its 8.3 name; the machine
// keeps the 8.3 form of the directory it changes to.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "dos/calls.h"
#include "dos/failure.h"
#include "drives/host/drive.h"
#include "support/case_name.h"
#include "support/failure_of.h"
#include "support/posix/host_tree.h"
#include "support/test_machine.h"

namespace tav::test {
namespace {

// Documents (DOCUME~1) holds "Projects 2024" (PROJEC~1); Notes and notes (NOTES~1, NOTES~2)
// differ only in case; MiXed keeps its own name upper-cased; .config is CONFIG~1; "\xC3\x9C" is
// U+00DC, whose alias byte is 9Ah: \xC3\x9C"berweisungen" is \x9A"BERWE~1".
void MakeTree(const HostTree& tree) {
  // The accented names are split into two literals because a hex escape takes in every hex digit
  // that follows: unsplit, the b of "bung" would become part of \x9C.
  for (const char* dir :
       {"Documents", "Documents/Projects 2024", "Notes", "notes", "MiXed", ".config",
        "\xC3\x9C"
        "bung",
        "\xC3\x9C"
        "berweisungen"}) {
    tree.Dir(dir);
  }
  tree.File("Documents/Projects 2024/plan.txt", 5);
  tree.File("Documents/report.txt", 7);
}

// One change of directory on drive D. Both paths are written without the drive letter, which the
// test puts in front.
struct ChangeCase {
  const char* name;
  // Must be an existing directory in its 8.3 form, since it is also the expected current directory
  // when the change fails.
  const char* from;
  std::string path;
  const char* result;  // the current directory afterwards; nullptr: not found
};
// gtest finds this by argument-dependent lookup when it prints a parameter, so it has to stay in
// the namespace of ChangeCase.
void PrintTo(const ChangeCase& c, std::ostream* os) {
  *os << c.from << " to \"" << c.path << '"';
}

class HostLongNameChangeTest : public testing::TestWithParam<ChangeCase> {};

TEST_P(HostLongNameChangeTest, KeepsTheEightDotThreeForm) {
  // Declared before the machine, so it is destroyed after it and the directories outlast the drive
  // opened on them.
  HostTree tree;
  MakeTree(tree);
  TestMachine machine;
  machine.SetDrive('D', OpenHostDrive(tree.root()));
  DosServices& dos = machine.Machine();
  // Gives a relative path its starting point: after \DOCUME~1, "D:PROJECTS 2024" has to end in
  // \DOCUME~1\PROJEC~1.
  dos.ChangeDirectory(std::string("D:") + GetParam().from);

  const int failure = FailureOf([&] { dos.ChangeDirectory("D:" + GetParam().path); });

  EXPECT_EQ(failure, GetParam().result ? 0 : failure::kPathNotFound);
  // A failed change must leave the current directory alone: \NOTES from the root gives
  // kPathNotFound, and the directory is still \.
  EXPECT_EQ(dos.GetCurrentDirectory("D"), GetParam().result ? GetParam().result : GetParam().from);
}

// An exact host name wins over one that differs in case, and a name in another case counts only if
// a single directory fits: \notes is NOTES~2, while \NOTES fits both Notes and notes and is not
// found. In code page 437, 81h is the small letter of 9Ah, so \x81 also reaches the names that
// begin with U+00DC.
INSTANTIATE_TEST_SUITE_P(
    Paths, HostLongNameChangeTest,
    testing::Values(ChangeCase{"ShortName", "\\", "\\DOCUME~1", "\\DOCUME~1"},
                    ChangeCase{"HostNameExactly", "\\", "\\Documents", "\\DOCUME~1"},
                    ChangeCase{"HostNameUpperCased", "\\", "\\DOCUMENTS", "\\DOCUME~1"},
                    ChangeCase{"HostNamesAllTheWay", "\\", "\\DOCUMENTS\\projects 2024",
                               "\\DOCUME~1\\PROJEC~1"},
                    ChangeCase{"ShortAndHostNamesMixed", "\\", "\\docume~1\\Projects 2024",
                               "\\DOCUME~1\\PROJEC~1"},
                    ChangeCase{"RelativeToTheCurrentDirectory", "\\DOCUME~1", "PROJECTS 2024",
                               "\\DOCUME~1\\PROJEC~1"},
                    ChangeCase{"KeptLevelsNamedInAnotherCase", "\\DOCUME~1\\PROJEC~1",
                               "\\docume~1\\projec~1", "\\DOCUME~1\\PROJEC~1"},
                    ChangeCase{"KeptLevelsNamedByTheirHostNames", "\\DOCUME~1\\PROJEC~1",
                               "\\Documents\\Projects 2024", "\\DOCUME~1\\PROJEC~1"},
                    ChangeCase{"UpAfterAHostName", "\\", "\\Documents\\..\\MIXED", "\\MIXED"},
                    ChangeCase{"EightDotThreeNameInAnyCase", "\\", "\\mixed", "\\MIXED"},
                    ChangeCase{"HostNameWithALeadingDot", "\\", "\\.CONFIG", "\\CONFIG~1"},
                    // Components are code page 437, as the command line reaches the machine.
                    ChangeCase{"NonAsciiHostNameExactly", "\\",
                               "\\\x9A"
                               "bung",
                               "\\\x9A"
                               "BUNG"},
                    ChangeCase{"NonAsciiHostNameInAnyCase", "\\",
                               "\\\x81"
                               "BUNG",
                               "\\\x9A"
                               "BUNG"},
                    ChangeCase{"NonAsciiLongNameInAnyCase", "\\",
                               "\\\x81"
                               "BERWEISUNGEN",
                               "\\\x9A"
                               "BERWE~1"},
                    ChangeCase{"ExactOneOfTwoInCase", "\\", "\\notes", "\\NOTES~2"},
                    ChangeCase{"OtherOfTwoInCase", "\\", "\\Notes", "\\NOTES~1"},
                    ChangeCase{"TwoInCaseNeitherExact", "\\", "\\NOTES", nullptr},
                    ChangeCase{"AFileIsNoDirectory", "\\", "\\Documents\\report.txt", nullptr},
                    ChangeCase{"NoSuchName", "\\", "\\Document", nullptr}),
    CaseName());

class HostLongNameSearchTest : public testing::Test {
 protected:
  void SetUp() override {
    MakeTree(tree_);
    machine_.SetDrive('D', OpenHostDrive(tree_.root()));
  }

  // Collects 8.3 names in the order the search gives them, and the comparisons below depend on
  // that order. Any status but kFound ends the loop, so a search that fails and one that matches
  // nothing both return an empty list.
  std::vector<std::string> Found(std::string_view pattern, int mask) {
    std::vector<std::string> names;
    DosServices& dos = machine_.Machine();
    for (SearchStatus status = dos.FindFirst(pattern, mask); status == SearchStatus::kFound;
         status = dos.FindNext()) {
      names.push_back(FoundNameText(dos));
    }
    return names;
  }

  // Outlives machine_, as members are destroyed in reverse order of declaration.
  HostTree tree_;
  TestMachine machine_;
};

TEST_F(HostLongNameSearchTest, ThePathOfAPatternTakesHostNames) {
  EXPECT_EQ(Found("D:\\DOCUMENTS\\PROJECTS 2024\\*.TXT", 0x00),
            (std::vector<std::string>{"PLAN.TXT"}));
  // Mask 10h adds directories to the ordinary files, which is why ".", ".." and PROJEC~1 appear
  // beside REPORT.TXT.
  EXPECT_EQ(Found("D:\\Documents\\*.*", 0x10),
            (std::vector<std::string>{".", "..", "PROJEC~1", "REPORT.TXT"}));
}

// The name of a pattern, wildcards or none, matches 8.3 names alone.
TEST_F(HostLongNameSearchTest, TheNameOfAPatternMatchesEightDotThreeNamesAlone) {
  EXPECT_EQ(Found("D:\\DOCUMENTS", 0x10), std::vector<std::string>{});
  // Compared with DOCUME~1, the pattern already differs at the seventh character, N against ~,
  // though it would fit the host name Documents.
  EXPECT_EQ(Found("D:\\DOCUMENT?", 0x10), std::vector<std::string>{});
  EXPECT_EQ(Found("D:\\DOC*", 0x10), (std::vector<std::string>{"DOCUME~1"}));
  // Only the directory part is looked up by host name here; the last part matches because
  // REPORT.TXT is itself the 8.3 name of report.txt.
  EXPECT_EQ(Found("D:\\DOCUMENTS\\REPORT.TXT", 0x00), (std::vector<std::string>{"REPORT.TXT"}));
}

}  // namespace
}  // namespace tav::test
