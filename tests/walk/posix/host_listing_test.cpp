// The listing of C:\DOCS on a host directory tree, byte for byte, and the same tree held in memory.
#include <gtest/gtest.h>

#include <ctime>
#include <map>
#include <string>

#include "console/console.h"
#include "console/stream_renderer.h"
#include "drives/host/drive.h"
#include "main/posix/machine_setup.h"
#include "run/run_program.h"
#include "support/fat_image_file.h"
#include "support/listing_fixture.h"
#include "support/posix/host_tree.h"
#include "support/string_sink.h"

namespace tav::test {
namespace {

// Host entries come in byte order of their names; regular files carry the archive bit.
void MakeDocs(const HostTree& tree) {
  tree.Dir("DOCS");
  tree.File("DOCS/A.C", 0);
  tree.File("DOCS/README.TXT", 1234);
  tree.File("DOCS/RO.DAT", 4096);
  tree.Dir("DOCS/SUB");
  // With no write bit left the file lists as read-only, which the tree in memory spells as
  // kReadOnly beside kArchive.
  tree.Mode("DOCS/RO.DAT", 0444);
  // Times are set only once every entry exists: making an entry renews the modification time of
  // the directory that holds it, so an earlier stamp on DOCS or the root would be lost.
  tree.Time("DOCS/A.C", LocalTimeOf(2000, 12, 31, 0, 10));
  tree.Time("DOCS/README.TXT", LocalTimeOf(1992, 5, 7, 9, 5));
  tree.Time("DOCS/RO.DAT", LocalTimeOf(1999, 3, 4, 12, 0));
  tree.Time("DOCS/SUB", LocalTimeOf(2001, 1, 2, 17, 40));
  tree.Time("DOCS", LocalTimeOf(1992, 5, 7, 9, 5));
  tree.Time("", LocalTimeOf(1992, 5, 7, 9, 5));
}

// The space figures come from D:, so that the host's own file system does not show.
void AddTargetDrive(TestMachine& machine) {
  // Clusters of 8 sectors of 512 bytes: even a one-byte file takes 4,096 bytes on this drive.
  machine.Drive('D').SetFigures({8, 512, 20'000'000, 5'000'000});
  machine.platform.freeMemory = 500'000;
}

const std::string kAcArchived = kAc.Line() + kArcWords;

// `volumeLine` must bring its own line end, as the heading is joined straight to it. Each entry
// line then begins with the line break, so none follows the last entry before the summary is
// added.
std::string DocsListing(const std::string& volumeLine) {
  // Centred in 79 columns: the 20 characters leave 59 blanks, 30 before and 29 after.
  std::string stream = volumeLine + Sp(30) + "Directory of C:\\DOCS" + Sp(29);
  for (const std::string& line :
       {kDot.Line() + kDirWords, kDotDot.Line() + kDirWords, kAcArchived,
        kReadme.Line() + kArcWords, kRo.Line() + kRoWords, kSub.Line() + kDirWords}) {
    stream += kCrLf + line;
  }
  return stream + SixEntrySummary();
}

// Runs the same command on the host tree and on a copy built in memory and compares the bytes, so
// a labelled host disk is still checked in full by the second comparison.
TEST(HostListingTest, SameListingAsInMemory) {
  HostTree tree;
  MakeDocs(tree);
  TestMachine host;
  auto drive = OpenHostDrive(tree.root());
  // Read before the drive is moved into the machine, after which `drive` is null.
  const auto label = drive->VolumeLabelEntry();
  host.SetDrive('C', std::move(drive));
  AddTargetDrive(host);
  const RunResult onHost = RunTav(host, "C:\\DOCS }D:");

  // The label is the host file system's, when it has one; the rest is fixed by the tree.
  EXPECT_EQ(onHost.status, 0);
  if (!label) {
    EXPECT_EQ(onHost.bytes, DocsListing(Sp(26) + "Drive C: has no volume name" + Sp(26) + kCrLf));
  }

  TestMachine memory;
  MemoryDrive& c = memory.Drive('C');
  if (label) c.SetLabel(label->name);
  const uint16_t docsDate = PackDosDate(1992, 5, 7), docsTime = PackDosTime(9, 5, 0);
  // Names, sizes, dates and attributes from here on repeat MakeDocs; a change to one needs the
  // same change in the other.
  c.AddDirectory("\\DOCS", attr::kDirectory, docsDate, docsTime);
  c.AddFile("\\DOCS\\A.C", 0, attr::kArchive, PackDosDate(2000, 12, 31), PackDosTime(0, 10, 0));
  c.AddFile("\\DOCS\\README.TXT", 1234, attr::kArchive, docsDate, docsTime);
  c.AddFile("\\DOCS\\RO.DAT", 4096, attr::kArchive | attr::kReadOnly, PackDosDate(1999, 3, 4),
            PackDosTime(12, 0, 0));
  c.AddDirectory("\\DOCS\\SUB", attr::kDirectory, PackDosDate(2001, 1, 2), PackDosTime(17, 40, 0));
  AddTargetDrive(memory);
  EXPECT_EQ(onHost.bytes, RunTav(memory, "C:\\DOCS }D:").bytes);
}

// The machine the binary builds: C: a host tree and A: the floppy image from TAVDRIVE_<letter>,
// started in the tree's root.
class MappedDrivesListingTest : public testing::Test {
 protected:
  void SetUp() override { MakeDocs(tree_); }

  // Builds a new machine from the two variables on each call, returns what was printed and leaves
  // the exit status in status_. The command line reaches the program through platform_, so it is
  // set before the run.
  std::string Run(const std::string& commandLine) {
    const std::map<std::string, std::string> variables = {{"TAVDRIVE_C", tree_.root()},
                                                          {"TAVDRIVE_A", image_.path()}};
    ProcessEnvironment env;
    // The map is captured by value, so the function holds its own copy; a name not in it reads as
    // an unset variable.
    env.getenv = [variables](std::string_view name) -> std::optional<std::string> {
      const auto found = variables.find(std::string(name));
      if (found == variables.end()) return std::nullopt;
      return found->second;
    };
    env.workingDirectory = tree_.root();
    platform_.commandLine = commandLine;
    const auto machine = MakeMachine(platform_, env);
    StringSink sink;
    StreamRenderer renderer(sink);
    Console console(renderer);
    status_ = RunProgram(*machine, console);
    return sink.text();
  }

  HostTree tree_;
  FatImageFile image_{"floppy12"};
  ScriptedPlatform platform_;
  // No run has happened yet; -1 keeps a check for 0 from passing without one.
  int status_ = -1;
};

// The space figures of the image's drive: 512-byte clusters, its total and free bytes.
TEST_F(MappedDrivesListingTest, TreeListedWithTheImageAsTargetDrive) {
  const std::string listing = Run("C:\\DOCS }A:");
  EXPECT_EQ(status_, 0);
  // A label on the host disk would replace the "no volume name" line expected below, so only the
  // status is checked there.
  if (OpenHostDrive(tree_.root())->VolumeLabelEntry()) GTEST_SKIP() << "the host disk has a label";
  std::string expected = Sp(26) + "Drive C: has no volume name" + Sp(26) + kCrLf + Sp(30) +
                         "Directory of C:\\DOCS" + Sp(29);
  for (const std::string& line :
       {kDot.Line() + kDirWords, kDotDot.Line() + kDirWords, kAcArchived,
        kReadme.Line() + kArcWords, kRo.Line() + kRoWords, kSub.Line() + kDirWords}) {
    expected += kCrLf + line;
  }
  // Sizes are rounded up to the image's 512-byte clusters: 1,234 takes three (1,536), 4,096 takes
  // eight and the empty A.C none, 5,632 in all.
  EXPECT_EQ(listing, expected + kCrLf + "5,330 (5,632) Bytes" + Sp(10) +
                         " 1,457,664 disk bytes total  640K total DOS memory\r\n" + Sp(6) +
                         " 6  Files" + Sp(14) +
                         " 1,452,032 disk bytes free   582,624 bytes free \r\n");
}

// The label comes from the image here, so the host's disk cannot alter the heading and no skip is
// needed.
TEST_F(MappedDrivesListingTest, ImageListedFromTheTree) {
  const std::string listing = Run("A:\\DOCS +H");
  EXPECT_EQ(status_, 0);
  const std::string dir = "  {DIR}      6-15-93 10:40a" + kDirWords;
  // The four entries counted are ".", "..", the hidden INNER and NOTE.TXT, whose 1,500 bytes fill
  // three clusters, 1,536.
  EXPECT_EQ(listing, Sp(21) + "Volume label of drive A: is : FLOPPY12" + Sp(20) + kCrLf + Sp(30) +
                         "Directory of A:\\DOCS" + Sp(29) + kCrLf + ".           " + dir + kCrLf +
                         "..          " + dir + kCrLf + "INNER       " +
                         "  {DIR}      6-15-93 10:40a" + " * " + Sp(4) + "DIR" + Sp(5) + "HID " +
                         kCrLf + "NOTE     TXT     1,500   5-05-95  3:15p" + kArcWords + kCrLf +
                         "1,500 (1,536) Bytes" + Sp(10) +
                         " 1,457,664 disk bytes total  640K total DOS memory\r\n" + Sp(6) +
                         " 4  Files" + Sp(14) +
                         " 1,452,032 disk bytes free   582,624 bytes free \r\n");
}

}  // namespace
}  // namespace tav::test
