/*
 * Puts any kind of drive through one set of checks, so that searches, entry readers and directory
 * changes behave alike on each. A parameterised test receives a factory, builds a machine with
 * that drive as C: and talks to it through DosServices. Searches are stateful: FindFirst starts
 * one, FindNext continues it, and the Found readers tell of the last entry found. Expected values
 * come from kConformanceTree or are written out to match it, so a change to the tree needs the
 * lists here changed too.
 */
#include "support/drive_conformance.h"

#include <gmock/gmock.h>

#include <vector>

#include "dos/calls.h"
#include "dos/failure.h"
#include "support/conformance_tree.h"
#include "support/failure_of.h"
#include "support/test_machine.h"

namespace tav::test {
namespace {

using testing::ElementsAreArray;

struct Listed {
  int status = 0;  // of the FindFirst, as its DOS number
  std::vector<std::string> names;
};

// The first status is stored before the loop because FindNext overwrites it; the status that ends
// the loop is dropped. When FindFirst finds nothing, names stays empty.
Listed Search(DosServices& dos, std::string_view pattern, int mask) {
  Listed listed;
  SearchStatus status = dos.FindFirst(pattern, mask);
  listed.status = static_cast<int>(status);
  for (; status == SearchStatus::kFound; status = dos.FindNext()) {
    listed.names.push_back(FoundNameText(dos));
  }
  return listed;
}

class Conformance {
 public:
  // Each test builds its own instance, so directory changes and search state do not carry over
  // from one test to another.
  explicit Conformance(const ConformanceDrive& kind) {
    machine_.SetDrive('C', kind.make());
    machine_.Start('C', "\\");
  }
  DosServices& dos() { return machine_.Machine(); }

 private:
  TestMachine machine_;
};

struct SearchCase {
  const char* directory;  // current directory of C: when searching
  std::string_view pattern;
  int mask;
  int status;
  std::vector<std::string> names;
};

// The root has no dot entries, while a subdirectory begins with . and .. when the mask admits
// directories.
const std::vector<std::string> kRootEveryEntry = {"A.B",    "BIG.DAT", "DOCS",       "HIDDEN.TXT",
                                                  "IO.SYS", "NOEXT",   "README.TXT", "SECRET"};
const std::vector<std::string> kDocsEveryEntry = {".", "..", "A.TXT", "B.TXT", "DEEP", "NOTES.DOC"};

TEST_P(DriveConformance, SearchesDeliverMatchingEntriesInDirectoryOrder) {
  // Hidden (02h), system (04h) and directory (10h) entries appear only when every such bit they
  // carry is in the mask; read-only and archive bits never exclude an entry. IO.SYS, with 27h,
  // carries both 02h and 04h, so mask 04h leaves it out and 06h delivers it. Mask 21h gives the
  // same list as 00h.
  const std::vector<SearchCase> cases = {
      {"\\", "*.*", 0x3F, 0, kRootEveryEntry},
      {"\\", "*.*", 0x00, 0, {"A.B", "BIG.DAT", "NOEXT", "README.TXT"}},
      {"\\", "*.*", 0x21, 0, {"A.B", "BIG.DAT", "NOEXT", "README.TXT"}},
      {"\\", "*.*", 0x10, 0, {"A.B", "BIG.DAT", "DOCS", "NOEXT", "README.TXT"}},
      {"\\",
       "*.*",
       0x12,
       0,
       {"A.B", "BIG.DAT", "DOCS", "HIDDEN.TXT", "NOEXT", "README.TXT", "SECRET"}},
      {"\\", "*.*", 0x04, 0, {"A.B", "BIG.DAT", "NOEXT", "README.TXT"}},
      {"\\", "*.*", 0x06, 0, {"A.B", "BIG.DAT", "HIDDEN.TXT", "IO.SYS", "NOEXT", "README.TXT"}},
      {"\\", "*", 0x3F, 0, {"DOCS", "NOEXT", "SECRET"}},
      {"\\", "*.", 0x3F, 0, {"DOCS", "NOEXT", "SECRET"}},
      {"\\", "NOEXT.", 0x3F, 0, {"NOEXT"}},
      {"\\", "*.TXT", 0x3F, 0, {"HIDDEN.TXT", "README.TXT"}},
      {"\\", "*.T*", 0x3F, 0, {"HIDDEN.TXT", "README.TXT"}},
      {"\\", "?.*", 0x3F, 0, {"A.B"}},
      {"\\", "??.*", 0x3F, 0, {"A.B", "IO.SYS"}},
      {"\\", "R*.T?T", 0x3F, 0, {"README.TXT"}},
      {"\\", "readme.txt", 0x3F, 0, {"README.TXT"}},
      {"\\", "READ????.???", 0x3F, 0, {"README.TXT"}},
      {"\\", "B?G.DAT", 0x3F, 0, {"BIG.DAT"}},
      {"\\",
       std::string_view("*.*\0ignored", 11),
       0x00,
       0,
       {"A.B", "BIG.DAT", "NOEXT", "README.TXT"}},
      {"\\", "\\DOCS\\*.*", 0x3F, 0, kDocsEveryEntry},
      {"\\", "\\DOCS\\*.*", 0x00, 0, {"A.TXT", "B.TXT", "NOTES.DOC"}},
      {"\\", "C:\\DOCS\\*.TXT", 0x00, 0, {"A.TXT", "B.TXT"}},
      {"\\", "docs\\deep\\*.*", 0x3F, 0, {".", "..", "Z.TXT"}},
      {"\\", "\\DOCS\\.\\DEEP\\*.*", 0x3F, 0, {".", "..", "Z.TXT"}},
      {"\\DOCS", "C:*.*", 0x3F, 0, kDocsEveryEntry},
      {"\\DOCS", ".", 0x10, 0, {"."}},
      {"\\DOCS", "..", 0x10, 0, {".."}},
      {"\\DOCS\\DEEP", "..\\*.DOC", 0x00, 0, {"NOTES.DOC"}},
      {"\\DOCS\\DEEP", "..\\..\\*.*", 0x3F, 0, kRootEveryEntry},
      {"\\SECRET", "*.*", 0x00, 0, {"INSIDE.TXT"}},
      {"\\", "*.XYZ", 0x3F, 2, {}},
      {"\\", "BI.DAT", 0x3F, 2, {}},
      {"\\", "HIDDEN.TXT", 0x00, 2, {}},
      {"\\", "\\NOWHERE\\*.*", 0x3F, 3, {}},
      {"\\", "\\README.TXT\\*.*", 0x3F, 3, {}},
      {"\\", "\\..\\*.*", 0x3F, 3, {}},
      {"\\", "Q:*.*", 0x3F, 3, {}},
      {"\\", "", 0x3F, -1, {}},
  };
  Conformance drive(GetParam());
  for (const SearchCase& c : cases) {
    SCOPED_TRACE(std::string(c.directory) + " " + std::string(c.pattern) + " mask " +
                 std::to_string(c.mask));
    // One drive serves all the cases, so each sets its starting directory anew.
    drive.dos().ChangeDirectory(std::string("C:") + c.directory);
    const Listed listed = Search(drive.dos(), c.pattern, c.mask);
    EXPECT_EQ(listed.status, c.status);
    EXPECT_THAT(listed.names, ElementsAreArray(c.names));
  }
}

TEST_P(DriveConformance, LabelSearchDeliversOnlyTheLabelWhereverItLooks) {
  Conformance drive(GetParam());
  const std::vector<std::string> label =
      GetParam().hasLabel ? std::vector<std::string>{"CONFORMT.REE"} : std::vector<std::string>{};
  // A mask of exactly 08h asks for the label alone, whatever directory the pattern names. The 11
  // characters of CONFORMTREE come out as eight, a dot and three.
  for (const char* pattern : {"*.*", "\\DOCS\\*.*", "C:\\SECRET\\*.*"}) {
    SCOPED_TRACE(pattern);
    const Listed listed = Search(drive.dos(), pattern, 0x08);
    EXPECT_EQ(listed.status, GetParam().hasLabel ? 0 : 2);
    EXPECT_THAT(listed.names, ElementsAreArray(label));
    if (GetParam().hasLabel) {
      // Search has already run to its end here, yet the reader still tells of the label, the last
      // entry found.
      EXPECT_EQ(drive.dos().FoundAttribute() & 0x08, 0x08);
    }
  }
}

TEST_P(DriveConformance, ReadersDeliverEachEntryAsStored) {
  Conformance drive(GetParam());
  for (const ConformanceEntry& entry : kConformanceTree) {
    SCOPED_TRACE(std::string(entry.path));
    // Each full path serves as a pattern without wildcards, and 3Fh admits the hidden and system
    // entries as well. The assertion stops the test before the readers could tell of an earlier
    // entry.
    ASSERT_EQ(drive.dos().FindFirst(entry.path, 0x3F), SearchStatus::kFound);
    EXPECT_EQ(drive.dos().FoundAttribute(), entry.attributes);
    EXPECT_EQ(drive.dos().FoundSize(), entry.size);
    const FoundDateValue date = drive.dos().FoundDate();
    EXPECT_EQ((std::vector<int>{date.year, date.month, date.day}),
              (std::vector<int>{entry.year, entry.month, entry.day}));
    const FoundTimeValue time = drive.dos().FoundTime();
    EXPECT_EQ((std::vector<int>{time.hour, time.minute, time.second}),
              (std::vector<int>{entry.hour, entry.minute, entry.second}));
  }
}

TEST_P(DriveConformance, FailedSearchesKeepTheLastEntryFound) {
  Conformance drive(GetParam());
  ASSERT_EQ(drive.dos().FindFirst("\\DOCS\\N*.*", 0x3F), SearchStatus::kFound);
  EXPECT_EQ(drive.dos().FindNext(), SearchStatus::kNoMoreFiles);
  EXPECT_EQ(drive.dos().FindNext(), SearchStatus::kNoMoreFiles);
  EXPECT_EQ(drive.dos().FindFirst("*.XYZ", 0x3F), SearchStatus::kFileNotFound);
  EXPECT_EQ(drive.dos().FindFirst("", 0x3F), SearchStatus::kEmptyPattern);
  EXPECT_EQ(drive.dos().FindFirst("\\NOWHERE\\*.*", 0x3F), SearchStatus::kPathNotFound);
  EXPECT_EQ(drive.dos().FindNext(), SearchStatus::kNoMoreFiles);
  // The buffer holds 12 characters, the longest 8.3 name with its dot. NOTES.DOC has length 9,
  // which leaves three blanks.
  std::string text(12, ' ');
  EXPECT_EQ(drive.dos().FoundName(text), 9);
  EXPECT_EQ(text, "NOTES.DOC   ");
  EXPECT_EQ(drive.dos().FoundSize(), 32768u);
}

TEST_P(DriveConformance, MarkedSearchResumesAtTheMarkedEntry) {
  Conformance drive(GetParam());
  DosServices& dos = drive.dos();
  ASSERT_EQ(dos.FindFirst("*.*", 0x3F), SearchStatus::kFound);
  ASSERT_EQ(dos.FindNext(), SearchStatus::kFound);
  ASSERT_EQ(dos.FindNext(), SearchStatus::kFound);  // DOCS
  // The mark is taken while DOCS, third in the root, is the last entry found. The search in \DOCS
  // then replaces the running one, so only the mark leads back.
  const DosServices::SearchMark mark = dos.MarkSearch();
  dos.ChangeDirectory("\\DOCS");
  ASSERT_EQ(Search(dos, "*.*", 0x3F).names.size(), kDocsEveryEntry.size());
  // The resumed pattern has no path, so the root must be current again before FindFirstFrom.
  dos.ChangeDirectory("\\");
  std::vector<std::string> resumed;
  for (SearchStatus status = dos.FindFirstFrom("*.*", 0x3F, mark); status == SearchStatus::kFound;
       status = dos.FindNext()) {
    resumed.push_back(FoundNameText(dos));
  }
  // The marked entry itself is delivered again, so the expected names start at index 2, DOCS.
  EXPECT_THAT(resumed, ElementsAreArray(std::vector<std::string>(kRootEveryEntry.begin() + 2,
                                                                 kRootEveryEntry.end())));
}

struct ChangeCase {
  const char* from;
  const char* path;
  const char* result;  // the current directory afterwards; nullptr: the change fails
  int failure = 0;
};

TEST_P(DriveConformance, ChangeDirectoryFollowsEveryPathForm) {
  // C: alone names no directory and fails, as do wildcards, files, an empty path and .. above the
  // root. DOCS fails from within \DOCS because a path without a leading backslash starts at the
  // current directory.
  const std::vector<ChangeCase> cases = {
      {"\\", "\\DOCS", "\\DOCS"},
      {"\\", "docs", "\\DOCS"},
      {"\\", "DOCS\\DEEP", "\\DOCS\\DEEP"},
      {"\\", "\\DOCS\\DEEP\\..", "\\DOCS"},
      {"\\", "\\DOCS\\.\\DEEP\\", "\\DOCS\\DEEP"},
      {"\\", "C:\\DOCS", "\\DOCS"},
      {"\\", "c:docs", "\\DOCS"},
      {"\\", "\\SECRET", "\\SECRET"},
      {"\\", ".", "\\"},
      {"\\DOCS", "..", "\\"},
      {"\\DOCS", "DEEP", "\\DOCS\\DEEP"},
      {"\\DOCS", "\\", "\\"},
      {"\\DOCS\\DEEP", "..\\..", "\\"},
      {"\\DOCS\\DEEP", "C:", nullptr, failure::kPathNotFound},
      {"\\", "\\NOWHERE", nullptr, failure::kPathNotFound},
      {"\\", "\\README.TXT", nullptr, failure::kPathNotFound},
      {"\\", "", nullptr, failure::kPathNotFound},
      {"\\", "\\..", nullptr, failure::kPathNotFound},
      {"\\", "\\DO*", nullptr, failure::kPathNotFound},
      {"\\", "\\DOC?", nullptr, failure::kPathNotFound},
      {"\\", "Q:\\", nullptr, failure::kPathNotFound},
      {"\\DOCS", "DOCS", nullptr, failure::kPathNotFound},
  };
  Conformance drive(GetParam());
  for (const ChangeCase& c : cases) {
    SCOPED_TRACE(std::string(c.from) + " -> " + c.path);
    drive.dos().ChangeDirectory(c.from);
    EXPECT_EQ(FailureOf([&] { drive.dos().ChangeDirectory(c.path); }), c.failure);
    // A failed change must leave the current directory as it was, so from is expected again. Here
    // @ asks for the current drive, which is C:.
    EXPECT_EQ(drive.dos().GetCurrentDirectory("@"), c.result ? c.result : c.from);
  }
}

}  // namespace
}  // namespace tav::test
