// Paths of many thousands of components on an image drive: answered as any path that names no
// directory, each component looked at once, without a stack frame per component.
#include <gtest/gtest.h>

#include <pthread.h>

#include <algorithm>
#include <functional>
#include <ostream>
#include <string>

#include "drives/image/disk_image_drive.h"
#include "support/case_name.h"
#include "support/fat_image_file.h"
#include "support/run_tav.h"

namespace tav {
namespace {

using test::FatImageFile;

constexpr size_t kRunComponents = 16000;
constexpr size_t kDriveComponents = 65000;
// Far less than a frame per component of kDriveComponents would take.
constexpr size_t kSmallStackBytes = 256 * 1024;

// Runs `work` on a thread of its own whose stack holds `bytes`.
void OnStackOf(size_t bytes, const std::function<void()>& work) {
  pthread_attr_t attributes;
  ASSERT_EQ(pthread_attr_init(&attributes), 0);
  ASSERT_EQ(pthread_attr_setstacksize(&attributes, bytes), 0);
  const auto run = [](void* argument) -> void* {
    (*static_cast<const std::function<void()>*>(argument))();
    return nullptr;
  };
  pthread_t thread;
  const int created =
      pthread_create(&thread, &attributes, run, const_cast<std::function<void()>*>(&work));
  pthread_attr_destroy(&attributes);
  ASSERT_EQ(created, 0);
  pthread_join(thread, nullptr);
}

struct DeepPathCase {
  const char* name;
  std::string start;      // the path's first components, which the floppy holds
  std::string component;  // then repeated
};
void PrintTo(const DeepPathCase& c, std::ostream* os) {
  *os << "A:\\" << c.start << " then " << c.component << " " << kRunComponents << " times";
}

std::string DeepPath(const DeepPathCase& c, size_t components) {
  std::string path = "A:\\" + c.start;
  for (size_t i = 0; i < components; ++i) path += (path.ends_with("\\") ? "" : "\\") + c.component;
  return path;
}

class FatDeepPathTest : public ::testing::TestWithParam<DeepPathCase> {};

TEST_P(FatDeepPathTest, TheRunAnswersThatThePathIsInvalid) {
  FatImageFile image("floppy12");
  test::TestMachine machine;
  machine.SetDrive('A', OpenDiskImageDrive(image.path()));
  const test::RunResult run = test::RunTav(machine, DeepPath(GetParam(), kRunComponents));
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.bytes, "Invalided Pathway.......\a\r\n");
  EXPECT_EQ(run.errors, "tav: Invalided Pathway.......\n");
}

TEST_P(FatDeepPathTest, TheDriveFindsNoDirectoryOnASmallStack) {
  FatImageFile image("floppy12");
  std::unique_ptr<Drive> drive = OpenDiskImageDrive(image.path());
  DosPath path;
  const std::string text = DeepPath(GetParam(), kDriveComponents).substr(3);
  for (size_t start = 0; start <= text.size();) {
    const size_t end = std::min(text.find('\\', start), text.size());
    path.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  OnStackOf(kSmallStackBytes, [&] {
    DosPath asked = path;
    EXPECT_EQ(drive->FindDirectory(asked), PathStatus::kNotFound);
    EXPECT_EQ(asked, path);
    std::shared_ptr<const DirectoryListing> listing;
    EXPECT_EQ(drive->ReadDirectory(path, listing), PathStatus::kNotFound);
  });
}

INSTANTIATE_TEST_SUITE_P(Paths, FatDeepPathTest,
                         ::testing::Values(DeepPathCase{"NothingFromTheRootOn", "", "x"},
                                           DeepPathCase{"NothingBelowTheDeepestDirectory",
                                                        "DOCS\\INNER", "INNER"}),
                         test::CaseName());

}  // namespace
}  // namespace tav
