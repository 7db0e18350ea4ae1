/*
 * Builds a known table of entries as real files on the host and runs the shared drive conformance
 * suite against a host drive opened on them. The table goes through two passes, one that creates
 * entries and stores attributes and one that sets times and modes, before the drive is opened;
 * every Drive call is then forwarded to that drive. A probe for user extended attributes decides
 * whether the suite gets one kind of drive or none, and a separate test reports the empty case as
 * skipped.
 */
#include <sys/stat.h>
#include <sys/xattr.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdio>
#include <ctime>
#include <stdexcept>
#include <string>

#include "dos/types.h"
#include "drives/host/drive.h"
#include "support/conformance_tree.h"
#include "support/drive_conformance.h"
#include "support/posix/host_tree.h"

namespace tav::test {
namespace {

constexpr uint8_t kStoredBits = attr::kHidden | attr::kSystem;

// Drops the leading backslash and turns the others round, so "\SUB\A.TXT" becomes "SUB/A.TXT",
// relative to the tree. The path must not be empty, as substr(1) would throw.
std::string HostPath(std::string_view dosPath) {
  std::string path(dosPath.substr(1));
  for (char& c : path) {
    if (c == '\\') c = '/';
  }
  return path;
}

time_t LocalSeconds(const ConformanceEntry& entry) {
  struct tm local {};
  local.tm_year = entry.year - 1900;
  local.tm_mon = entry.month - 1;
  local.tm_mday = entry.day;
  local.tm_hour = entry.hour;
  local.tm_min = entry.minute;
  local.tm_sec = entry.second;
  // A negative value lets mktime decide whether summer time applies on that date.
  local.tm_isdst = -1;
  return std::mktime(&local);
}

// The conformance tree on the host: hidden and system bits stored as DOS attributes, read-only
// as the owner's missing write permission. The drive owns the tree and removes it when done.
class HostConformanceDrive final : public Drive {
 public:
  HostConformanceDrive() {
    for (const ConformanceEntry& entry : kConformanceTree) {
      const std::string path = HostPath(entry.path);
      if (entry.attributes & attr::kDirectory) {
        tree_.Dir(path);
      } else {
        tree_.File(path, static_cast<off_t>(entry.size));
      }
      // The whole attribute byte is stored, not just the two bits tested. This has to precede the
      // read-only mode, since writing a user attribute needs write permission on the file.
      if (entry.attributes & kStoredBits) Store(path, entry.attributes);
    }
    // Times and permissions last: creating an entry changes its directory's time.
    for (const ConformanceEntry& entry : kConformanceTree) {
      const std::string path = HostPath(entry.path);
      tree_.Time(path, LocalSeconds(entry));
      if (entry.attributes & attr::kReadOnly) tree_.Mode(path, 0444);
    }
    drive_ = OpenHostDrive(tree_.root());
  }

  PathStatus ReadDirectory(const DosPath& dir,
                           std::shared_ptr<const DirectoryListing>& listing) override {
    return drive_->ReadDirectory(dir, listing);
  }
  PathStatus FindDirectory(DosPath& dir) override { return drive_->FindDirectory(dir); }
  DiskFigures DiskSpace() override { return drive_->DiskSpace(); }
  std::optional<DirEntry> VolumeLabelEntry() override { return drive_->VolumeLabelEntry(); }
  DriveTraits Traits() override { return drive_->Traits(); }

 private:
  void Store(const std::string& path, uint8_t attributes) {
    char value[8];
    // A byte prints as at most four characters, such as "0x26", and the length leaves out the
    // terminating null.
    const int length = std::snprintf(value, sizeof value, "0x%x", attributes);
    if (::setxattr(tree_.Path(path).c_str(), "user.DOSATTRIB", value, static_cast<size_t>(length),
                   0) != 0) {
      throw std::runtime_error("cannot store DOS attributes on " + path);
    }
  }

  // Declared before the drive so that it is destroyed after it.
  HostTree tree_;
  std::unique_ptr<HostDrive> drive_;
};

bool HostKeepsUserAttributes() {
  HostTree tree;
  tree.File("probe");
  return ::setxattr(tree.Path("probe").c_str(), "user.DOSATTRIB", "0x0", 3, 0) == 0;
}

std::vector<ConformanceDrive> HostKinds() {
  // An empty list makes the suite instantiate without cases instead of failing in the constructor
  // above.
  if (!HostKeepsUserAttributes()) return {};
  return {ConformanceDrive{"Host", [] { return std::make_unique<HostConformanceDrive>(); }, false}};
}

INSTANTIATE_TEST_SUITE_P(Host, DriveConformance, testing::ValuesIn(HostKinds()), ConformanceName);

TEST(HostDriveConformanceTest, RunsWhereTheTreeCanBeBuilt) {
  if (HostKinds().empty()) {
    GTEST_SKIP() << "/tmp keeps no user extended attributes: the table did not run on the host";
  }
  EXPECT_EQ(HostKinds().size(), 1u);
}

}  // namespace
}  // namespace tav::test
