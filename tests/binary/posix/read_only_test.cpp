// The built binary, run with every switch over a host tree and over disk images, leaves every
// name, size, mode, modification time and byte as it found them.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/xattr.h>

#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "support/fat_image_file.h"
#include "support/posix/host_tree.h"
#include "support/posix/tav_process.h"
#include "support/posix/tree_snapshot.h"

namespace tav::test {
namespace {

constexpr time_t kOldTime = 981173106;  // 2001-02-03 04:05:06 UTC

// One run per switch, each with a value where it takes one. The switch comes first, so that a
// time switch does not read the drive's colon as its own.
const std::vector<std::vector<std::string>>& SwitchRuns() {
  static const std::vector<std::vector<std::string>> runs = [] {
    std::vector<std::vector<std::string>> all;
    for (const char* sw : {"/2",   "/4",      "-A",      "/A", "/B", "/C",  "-D",   "/D", "/DT",
                           "/E",   "+H",      "/H",      "-F", "-J", "/L",  "-L",   "-N", "/ND",
                           "/NH",  "/P",      "/R",      "+S", "/S", "-R",  "/Z",   "/,", "/(1,000",
                           "/)10", "/:08:00", "/;20:00", "/O", "/?", "/??", "/INFO"}) {
      all.push_back({sw});
    }
    for (const char* date : {"/=02-03-2001", "/+01-01-1990", "/-12-31-2030"}) all.push_back({date});
    all.push_back({"/E", "+H", "+S", "/Z", "/ND"});
    all.push_back({"/DT", "/P", "/2"});
    all.push_back({"/E", "/B", "/NH", "+H"});
    all.push_back({"/4", "/E", "-L", "/S", "/H"});
    all.push_back({"/)1", "/(100,000", "/E", "/C", "/,"});
    return all;
  }();
  return runs;
}

// A tree with every kind of entry the host drive shows, all dated long ago, so that a write
// anywhere would move a modification time.
class HostTreeFixture {
 public:
  HostTreeFixture() {
    tree_.File("README.TXT", 100);
    tree_.File("Long File Name.text", 5000);
    tree_.File(".hidden", 10);
    tree_.File("EMPTY");
    tree_.File("RDONLY.DAT", 1000);
    tree_.Mode("RDONLY.DAT", 0444);
    tree_.File("stored.sys", 20);
    // Where the file system keeps user attributes, one file carries stored DOS attributes.
    const char hiddenSystem[] = "0x26";
    ::setxattr(tree_.Path("stored.sys").c_str(), "user.DOSATTRIB", hiddenSystem,
               sizeof hiddenSystem - 1, 0);
    tree_.Dir("DOCS");
    tree_.File("DOCS/NOTE.TXT", 1500);
    tree_.Dir("DOCS/INNER");
    tree_.File("DOCS/INNER/DEEP.C", 7);
    tree_.Dir("locked");
    tree_.File("locked/IN.TXT", 3);
    tree_.Link("README.TXT", "to_file");
    tree_.Link("DOCS", "to_dir");
    tree_.Link("nowhere", "dangling");
    if (::mkfifo(tree_.Path("queue").c_str(), 0644) != 0) throw std::runtime_error("mkfifo");
    for (const char* path :
         {"README.TXT", "Long File Name.text", ".hidden", "EMPTY", "RDONLY.DAT", "stored.sys",
          "DOCS/NOTE.TXT", "DOCS/INNER/DEEP.C", "DOCS/INNER", "DOCS", "locked/IN.TXT", "locked",
          "to_file", "to_dir", "dangling", "queue", "."}) {
      tree_.Time(path, kOldTime);
    }
    tree_.Mode("locked", 0555);
  }

  const std::string& root() const { return tree_.root(); }

 private:
  HostTree tree_;
};

std::map<std::string, std::string> DrivesEnvironment(const std::string& hostRoot,
                                                     const std::string& image) {
  return {{"TAVDRIVE_C", hostRoot}, {"TAVDRIVE_A", image}, {"TZ", "UTC"}, {"LC_ALL", "C"}};
}

// Runs every switch run on `drive` ("C:\" or "A:\") and checks that each ended normally.
void RunEverySwitch(const std::string& drive, const std::string& hostRoot, const std::string& image,
                    StdoutKind stdoutKind) {
  for (const std::vector<std::string>& switches : SwitchRuns()) {
    ProcessRun run;
    run.arguments = switches;
    run.arguments.push_back(drive);
    run.environment = DrivesEnvironment(hostRoot, image);
    run.workingDirectory = hostRoot;
    run.stdoutKind = stdoutKind;
    const ProcessResult result = RunTavBinary(run);
    std::string line;
    for (const std::string& argument : run.arguments) line += argument + " ";
    EXPECT_EQ(result.status, 0) << line << "\n" << result.err;
    // "-F" and "-J" stop silently on the floppy image and on a directory that is not the root of
    // its file system; everything else prints.
    const bool silentStop = switches.front() == "-F" || switches.front() == "-J";
    if (stdoutKind == StdoutKind::kPipe && !silentStop) {
      EXPECT_FALSE(result.out.empty()) << line;
    }
  }
}

struct DriveCase {
  const char* name;
  const char* drive;
  StdoutKind stdoutKind;
};

void PrintTo(const DriveCase& c, std::ostream* out) {
  *out << c.name;
}

class ReadOnlyTest : public testing::TestWithParam<DriveCase> {};

TEST_P(ReadOnlyTest, EverySwitchLeavesTreeAndImageAsTheyWere) {
  HostTreeFixture tree;
  FatImageFile image("floppy12");
  const TreeSnapshot treeBefore = SnapshotTree(tree.root());
  const std::string imageDir = image.path().substr(0, image.path().rfind('/'));
  const TreeSnapshot imageBefore = SnapshotTree(imageDir);
  const uint64_t bytesBefore = FileDigest(image.path());

  RunEverySwitch(GetParam().drive, tree.root(), image.path(), GetParam().stdoutKind);

  EXPECT_THAT(TreeDifferences(treeBefore, SnapshotTree(tree.root())), testing::IsEmpty());
  EXPECT_THAT(TreeDifferences(imageBefore, SnapshotTree(imageDir)), testing::IsEmpty());
  EXPECT_EQ(FileDigest(image.path()), bytesBefore) << "the image's bytes changed";
}

INSTANTIATE_TEST_SUITE_P(Drives, ReadOnlyTest,
                         testing::Values(DriveCase{"HostToPipe", "C:\\", StdoutKind::kPipe},
                                         DriveCase{"HostToNull", "C:\\", StdoutKind::kNull},
                                         DriveCase{"ImageToPipe", "A:\\", StdoutKind::kPipe},
                                         DriveCase{"ImageToNull", "A:\\", StdoutKind::kNull}),
                         [](const auto& info) { return std::string(info.param.name); });

// The other images (MBR disks, FAT32, 4096-byte sectors, GPT disks, a CD image, VHD files) under
// a walk of everything they hold, with the space figures of one taken for the host listing.
TEST(ReadOnlyImagesTest, WalksOfEveryImageLeaveItsBytesAsTheyWere) {
  HostTreeFixture tree;
  for (const char* fixture : {"hd16", "fat32", "sector4k", "mbrdisk", "gpt", "gpt4k", "cdrom",
                              "fixedvhd", "dynamicvhd"}) {
    FatImageFile image(fixture);
    const uint64_t before = FileDigest(image.path());
    for (const std::vector<std::string>& arguments : std::vector<std::vector<std::string>>{
             {"/E", "+H", "+S", "/Z", "A:\\"}, {"/DT", "A:\\"}, {"/Z", "C:\\", "}A:"}}) {
      ProcessRun run{arguments, DrivesEnvironment(tree.root(), image.path()), tree.root()};
      const ProcessResult result = RunTavBinary(run);
      EXPECT_EQ(result.status, 0) << fixture << " " << arguments.front() << "\n" << result.err;
    }
    EXPECT_EQ(FileDigest(image.path()), before) << fixture;
  }
}

}  // namespace
}  // namespace tav::test
