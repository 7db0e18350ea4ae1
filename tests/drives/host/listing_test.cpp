/*
 * Checks how a host directory turns into a DOS listing: order, short names, attributes, sizes and
 * times. Most tests build real files in a temporary tree, open a drive on it and compare the
 * entries of the listing; one calls the directory reader directly to check the links between host
 * names, short names and subdirectory identities. Others check the parsing of the stored
 * user.DOSATTRIB value and the record, kept by device, of file systems that hold no such values.
 * Files are set up before the listing is read, and tests that need extended attributes are skipped
 * where the host has none.
 */
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/xattr.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <optional>
#include <string>

#include "dos/types.h"
#include "drives/host/attributes.h"
#include "drives/host/drive.h"
#include "drives/host/listing.h"
#include "support/posix/host_tree.h"

namespace tav {
namespace {

using test::FindEntry;
using test::List;
using test::NamesOf;

// The host names' byte order would put "UPPER.TXT" before "a b c.d" (ABC~1.D) and "_x" before "a".
TEST(HostDriveListingTest, DotEntriesFirstBelowTheRootThenByTheNamesShown) {
  test::HostTree tree;
  for (const char* name : {"a", "B", "_x", "Z", "s", "UPPER.TXT", "a b c.d"}) tree.File(name);
  tree.Dir("sub");
  for (const char* name : {"b", "A", "c"}) tree.File(std::string("sub/") + name);
  auto drive = OpenHostDrive(tree.root());
  // The underscore (0x5F) sorts after Z (0x5A), so _X comes last once the names are in upper case.
  EXPECT_EQ(NamesOf(*List(*drive, {})),
            (std::vector<std::string>{"A", "ABC~1.D", "B", "S", "SUB", "UPPER.TXT", "Z", "_X"}));
  EXPECT_EQ(NamesOf(*List(*drive, {"SUB"})), (std::vector<std::string>{".", "..", "A", "B", "C"}));
}

// With no stored DOS attributes, the host's own facts decide: a mode without write permission
// gives read-only, a leading dot gives hidden, and a pipe is a system entry without the archive
// bit.
TEST(HostDriveListingTest, AttributesFromTypePermissionAndName) {
  test::HostTree tree;
  tree.File("plain.txt");
  tree.File("locked.txt");
  tree.Mode("locked.txt", 0444);
  tree.File(".hidden");
  tree.Dir("dir");
  tree.Dir("keep");
  tree.Mode("keep", 0555);
  // Nothing ever writes to this pipe, so a listing that opened it for reading in the ordinary
  // blocking way would hang here.
  ASSERT_EQ(::mkfifo(tree.Path("pipe").c_str(), 0644), 0);
  auto drive = OpenHostDrive(tree.root());
  const auto listing = List(*drive, {});
  const struct {
    const char* name;
    uint8_t attributes;
  } cases[] = {
      {"PLAIN.TXT", attr::kArchive},
      {"LOCKED.TXT", attr::kArchive | attr::kReadOnly},
      {"HIDDEN~1", attr::kArchive | attr::kHidden},
      {"DIR", attr::kDirectory},
      {"KEEP", attr::kDirectory | attr::kReadOnly},
      {"PIPE", attr::kSystem},
  };
  for (const auto& c : cases) {
    const DirEntry* entry = FindEntry(*listing, c.name);
    ASSERT_NE(entry, nullptr) << c.name;
    EXPECT_EQ(entry->attributes, c.attributes) << c.name;
    // Directories show 0 too, although the host usually reports a size of its own for them.
    EXPECT_EQ(entry->size, 0u) << c.name;
  }
}

TEST(HostDriveListingTest, SizesAreSixtyFourBit) {
  test::HostTree tree;
  // 5368709127 bytes; cut to 32 bits it would show as 1073741831.
  const off_t big = 5LL * 1024 * 1024 * 1024 + 7;  // sparse: takes no space
  tree.File("big.bin", big);
  // One more than 16 bits hold, so a size cut to 16 bits would show as 0.
  tree.File("small.bin", 65536);
  auto drive = OpenHostDrive(tree.root());
  const auto listing = List(*drive, {});
  EXPECT_EQ(FindEntry(*listing, "BIG.BIN")->size, static_cast<uint64_t>(big));
  EXPECT_EQ(FindEntry(*listing, "SMALL.BIN")->size, 65536u);
}

// Large enough to be described by several threads at once: every entry keeps its own figures.
TEST(HostDriveListingTest, LargeDirectoryEntriesKeepTheirOwnSizesAndAttributes) {
  test::HostTree tree;
  constexpr int kEntries = 3000;
  auto name = [](const char* form, int i) {
    char text[16];
    std::snprintf(text, sizeof text, form, i);
    return std::string(text);
  };
  int hidden = 0;
  for (int i = 0; i < kEntries; ++i) {
    // Multiples of 11 are tested first, so 143, a multiple of 13 as well, is a directory and not a
    // hidden file. The checks below must keep the same precedence. Of the 3000 entries 273 are
    // directories and 210 are hidden.
    if (i % 11 == 0) {
      tree.Dir(name("d%04d", i));
    } else if (i % 13 == 0) {
      tree.File(name(".h%04d", i), i);
      ++hidden;
    } else {
      // The number doubles as the size, so figures swapped between two entries would show.
      tree.File(name("f%04d.dat", i), i);
      if (i % 7 == 0) tree.Mode(name("f%04d.dat", i), 0444);
    }
  }
  auto drive = OpenHostDrive(tree.root());
  const auto listing = List(*drive, {});
  // The root has no dot entries, so the count is exact.
  ASSERT_EQ(listing->entries.size(), static_cast<size_t>(kEntries));
  for (int i = 0; i < kEntries; ++i) {
    // Dot files appear under an alias, as .hidden does as HIDDEN~1, so they are counted afterwards
    // instead of looked up by name.
    if (i % 13 == 0 && i % 11 != 0) continue;
    const bool dir = i % 11 == 0;
    const std::string dosName = dir ? name("D%04d", i) : name("F%04d.DAT", i);
    const DirEntry* entry = FindEntry(*listing, dosName);
    ASSERT_NE(entry, nullptr) << dosName;
    // 49 is expected to be read-only, but 77 is a directory and has the directory bit alone.
    const uint8_t expected = dir          ? attr::kDirectory
                             : i % 7 == 0 ? attr::kArchive | attr::kReadOnly
                                          : attr::kArchive;
    EXPECT_EQ(entry->attributes, expected) << dosName;
    EXPECT_EQ(entry->size, dir ? 0u : static_cast<uint64_t>(i)) << dosName;
  }
  int hiddenFound = 0;
  for (const DirEntry& entry : listing->entries) {
    if (entry.attributes & attr::kHidden) {
      ++hiddenFound;
      EXPECT_EQ(entry.attributes, attr::kArchive | attr::kHidden) << entry.name;
    }
  }
  EXPECT_EQ(hiddenFound, hidden);
}

// Long names, each needing an alias, fill several reads of the directory: the listing is put
// together across them, and each entry keeps its own host name, kind and identity.
TEST(HostDriveListingTest, LargeDirectoryOfAliasesKeepsEachEntrysHostNameAndIdentity) {
  test::HostTree tree;
  constexpr int kEntries = 3000;
  for (int i = 0; i < kEntries; ++i) {
    char name[40];
    // 7919 shares no factor with 3000, so each number comes up exactly once but out of order: 0,
    // 1919, 838 and so on. The files are therefore not created in name order.
    std::snprintf(name, sizeof name, "a long host name %05d.data", (i * 7919) % kEntries);
    if (i % 17 == 0) {
      tree.Dir(name);
    } else {
      tree.File(name);
    }
  }
  UniqueFd dir(::open(tree.root().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  ASSERT_TRUE(dir);
  HostDirectoryPlace place;
  place.path = tree.root();
  HostListing listing;
  // The descriptor is handed over here and must not be used afterwards. A result of 0 is success;
  // otherwise it is an errno value.
  ASSERT_EQ(ReadHostListing(std::move(dir), place, listing), 0);
  ASSERT_EQ(listing.HostCount(), static_cast<size_t>(kEntries));
  // Identities exist for directories only, in the same order as the host entries, so this index
  // advances only when a directory is met.
  size_t nextId = 0;
  for (size_t host = 0; host < listing.HostCount(); ++host) {
    const std::string hostName = listing.HostName(host);
    const DirEntry& entry = listing.EntryOf(host);
    // Both lookups, by host name and by alias, must lead back to the index they came from.
    EXPECT_EQ(listing.FindHostName(hostName), host) << hostName;
    EXPECT_EQ(listing.FindShortName(entry.name), host) << entry.name;
    EXPECT_NE(entry.name.find('~'), std::string::npos) << entry.name;
    struct stat status;
    ASSERT_EQ(::stat(tree.Path(hostName).c_str(), &status), 0) << hostName;
    const bool isDir = S_ISDIR(status.st_mode);
    EXPECT_EQ(listing.enterable[host], isDir) << hostName;
    EXPECT_EQ((entry.attributes & attr::kDirectory) != 0, isDir) << hostName;
    if (!isDir) continue;
    // Stops the test before the next line could index past the end.
    ASSERT_LT(nextId, listing.listing.subdirectoryIds.size()) << hostName;
    const SubdirectoryId& id = listing.listing.subdirectoryIds[nextId++];
    // The identity counts entries of the DOS listing, which is offset from the host index by
    // listing.first.
    EXPECT_EQ(id.entry, listing.first + host) << hostName;
    EXPECT_EQ(id.id.node, static_cast<uint64_t>(status.st_ino)) << hostName;
  }
  // No identity may be left over that belongs to no directory.
  EXPECT_EQ(nextId, listing.listing.subdirectoryIds.size());
}

std::string Hex(uint32_t value) {
  char text[16];
  std::snprintf(text, sizeof text, "0x%x", value);
  return text;
}

// The binary form: empty text, version, level, valid flags, attributes, then times.
std::string SambaBinary(uint16_t version, uint32_t attributes) {
  std::string value(1, '\0');
  // Numbers are stored low byte first: version 4 becomes 04 00, and comes again below as a 32-bit
  // word. The whole value is 31 bytes long.
  value += static_cast<char>(version & 0xFF);
  value += static_cast<char>(version >> 8);
  for (uint32_t word : {uint32_t{version}, uint32_t{1}, attributes}) {
    for (int i = 0; i < 4; ++i) value += static_cast<char>((word >> (8 * i)) & 0xFF);
  }
  value.append(16, '\0');
  return value;
}

// Text needs the 0x prefix and at least one digit, and may end in a NUL. Binary values are
// accepted here for versions 3 to 5 and refused for version 9 or when cut off after the version.
TEST(DosAttribTest, TextAndBinaryForms) {
  const struct {
    // Some values contain NUL bytes, so their literals are given with a length; without it the
    // string would end at the first NUL.
    std::string value;
    std::optional<uint8_t> expected;
  } cases[] = {
      {"0x22", 0x22},
      {std::string("0x6\0", 4), 0x06},
      {"0X2A", 0x2A},
      {"0x", std::nullopt},
      {"22", std::nullopt},
      {"", std::nullopt},
      {SambaBinary(4, 0x06), 0x06},
      {SambaBinary(3, 0x20), 0x20},
      {SambaBinary(5, 0x02), 0x02},
      {SambaBinary(9, 0x02), std::nullopt},
      {std::string("\0\x04\0", 3), std::nullopt},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ParseDosAttrib(c.value), c.expected) << '"' << c.value << '"';
  }
}

dev_t DeviceOf(const std::string& path) {
  // Skipped
  struct stat status {};
  ::stat(path.c_str(), &status);
  return status.st_dev;
}

// The answer of a file system that holds no user attributes at all is kept for the device: a
// later directory there is read without asking, while another device still is asked.
TEST(UserAttributeSupportTest, RefusalIsKeptForItsFileSystemAlone) {
  const std::string unsupported = "/proc/self/stat";  // procfs holds no user attributes
  char value[8];
  if (::getxattr(unsupported.c_str(), "user.DOSATTRIB", value, sizeof value) >= 0 ||
      errno != ENOTSUP) {
    GTEST_SKIP() << "procfs answers otherwise here";
  }
  UserAttributeSupport support;
  const dev_t proc = DeviceOf(unsupported);
  // A device not yet asked counts as one that may hold attributes.
  EXPECT_TRUE(support.MayHold(proc));
  // This read does the asking, and its refusal is recorded in support, which outlives the
  // temporary reader.
  EXPECT_EQ(DosAttribReader(support).Read(unsupported.c_str(), proc), std::nullopt);
  EXPECT_FALSE(support.MayHold(proc));
  test::HostTree tree;
  EXPECT_TRUE(support.MayHold(DeviceOf(tree.root())));
}

// What the reader is told of a device is taken as it stands: a file system marked as holding
// none is not asked, even for a file that does hold the attribute.
TEST(UserAttributeSupportTest, DeviceKnownToHoldNoneIsNotAsked) {
  test::HostTree tree;
  tree.File("hid.txt");
  const std::string path = tree.Path("hid.txt");
  if (::setxattr(path.c_str(), "user.DOSATTRIB", "0x2", 3, 0) != 0) {
    GTEST_SKIP() << "no user extended attributes here: " << std::strerror(errno);
  }
  UserAttributeSupport support;
  const dev_t device = DeviceOf(path);
  // Shows that the attribute really is readable, so the empty answer after CannotHold can only
  // come from the mark.
  EXPECT_EQ(DosAttribReader(support).Read(path.c_str(), device), attr::kHidden);
  support.CannotHold(device);
  EXPECT_EQ(DosAttribReader(support).Read(path.c_str(), device), std::nullopt);
}

TEST(HostDriveListingTest, StoredDosAttributesOverrideHiddenSystemAndArchive) {
  test::HostTree tree;
  tree.File("probe");
  if (::setxattr(tree.Path("probe").c_str(), "user.DOSATTRIB", "0x0", 3, 0) != 0) {
    GTEST_SKIP() << "no user extended attributes here: " << std::strerror(errno);
  }
  // The stored value decides hidden, system and archive, while read-only and directory follow the
  // host: ro.txt stays read-only with 0x00 stored, and notro.txt ignores its stored 0x01. A value
  // that cannot be parsed leaves the attributes derived from the host.
  const struct {
    const char* host;
    const char* shown;
    bool directory;
    mode_t mode;
    std::string value;
    uint8_t attributes;
  } cases[] = {
      {"hid.txt", "HID.TXT", false, 0644, Hex(0x02), attr::kHidden},
      {"sys.txt", "SYS.TXT", false, 0644, Hex(0x24), attr::kSystem | attr::kArchive},
      {".shown", "SHOWN~1", false, 0644, Hex(0x20), attr::kArchive},
      {"ro.txt", "RO.TXT", false, 0444, Hex(0x00), attr::kReadOnly},
      {"notro.txt", "NOTRO.TXT", false, 0644, Hex(0x01), 0},
      {"samba.txt", "SAMBA.TXT", false, 0644, SambaBinary(4, 0x06), attr::kHidden | attr::kSystem},
      {"hdir", "HDIR", true, 0755, Hex(0x12), attr::kDirectory | attr::kHidden},
      {"junk.txt", "JUNK.TXT", false, 0644, "junk", attr::kArchive},
  };
  for (const auto& c : cases) {
    if (c.directory) {
      tree.Dir(c.host);
    } else {
      tree.File(c.host);
    }
    // Stored before the mode is set, because a file with mode 0444 would refuse the attribute to
    // an ordinary user.
    ASSERT_EQ(
        ::setxattr(tree.Path(c.host).c_str(), "user.DOSATTRIB", c.value.data(), c.value.size(), 0),
        0);
    tree.Mode(c.host, c.mode);
  }
  auto drive = OpenHostDrive(tree.root());
  const auto listing = List(*drive, {});
  for (const auto& c : cases) {
    const DirEntry* entry = FindEntry(*listing, c.shown);
    ASSERT_NE(entry, nullptr) << c.host;
    EXPECT_EQ(entry->attributes, c.attributes) << c.host;
  }
}

// Local time is the time zone's, summer time included.
class HostDriveTimeTest : public testing::Test {
 protected:
  void SetUp() override {
    // Copied, since setenv may invalidate the pointer from getenv. The fixed zone is one hour
    // ahead of UTC, two in summer, so the results do not depend on the machine's setting.
    if (const char* zone = std::getenv("TZ")) saved_ = zone;
    ::setenv("TZ", "CET-1CEST,M3.5.0,M10.5.0/3", 1);
    ::tzset();
  }
  void TearDown() override {
    if (saved_) {
      ::setenv("TZ", saved_->c_str(), 1);
    } else {
      ::unsetenv("TZ");
    }
    ::tzset();
  }

 private:
  // Empty when TZ was not set, so that TearDown removes it instead of leaving an empty value.
  std::optional<std::string> saved_;
};

// Seven bits of years since 1980, four of month, five of day: 2020-07-01 is 40, 7 and 1, or
// 0x50E1. The last year that fits is 2107.
constexpr uint16_t DosDate(int year, int month, int day) {
  return static_cast<uint16_t>((year - 1980) << 9 | month << 5 | day);
}
// Seconds are halved to fit five bits: 0:59:58 gives 59 and 29, or 0x077D, and 0:59:59 gives the
// same.
constexpr uint16_t DosTime(int hour, int minute, int second) {
  return static_cast<uint16_t>(hour << 11 | minute << 5 | second / 2);
}

// Times outside the DOS range take its nearest end, date and time together: AFTER is two seconds
// past LAST, already 2108 in local time, and shows the same stamp.
TEST_F(HostDriveTimeTest, ModificationTimeInLocalTimeTwoSecondStepsClamped) {
  const struct {
    const char* name;
    time_t seconds;
    uint16_t date, time;
  } cases[] = {
      {"SUMMER", 1593597601, DosDate(2020, 7, 1), DosTime(12, 0, 0)},   // 10:00:01 UTC
      {"WINTER", 1577923199, DosDate(2020, 1, 2), DosTime(0, 59, 58)},  // 23:59:59 UTC
      {"FIRST", 315529200, DosDate(1980, 1, 1), DosTime(0, 0, 0)},      // the first moment
      {"BEFORE", 315529199, DosDate(1980, 1, 1), DosTime(0, 0, 0)},     // 1979 local
      {"NEGATIVE", -86400, DosDate(1980, 1, 1), DosTime(0, 0, 0)},
      {"LAST", 4354815598, DosDate(2107, 12, 31), DosTime(23, 59, 58)},  // 22:59:58 UTC
      {"AFTER", 4354815600, DosDate(2107, 12, 31), DosTime(23, 59, 58)},
      {"FAR", 253402300799, DosDate(2107, 12, 31), DosTime(23, 59, 58)},
  };
  test::HostTree tree;
  for (const auto& c : cases) {
    tree.File(c.name);
    tree.Time(c.name, c.seconds);
  }
  auto drive = OpenHostDrive(tree.root());
  const auto listing = List(*drive, {});
  for (const auto& c : cases) {
    const DirEntry* entry = FindEntry(*listing, c.name);
    ASSERT_NE(entry, nullptr) << c.name;
    EXPECT_EQ(entry->date, c.date) << c.name;
    EXPECT_EQ(entry->time, c.time) << c.name;
  }
}

TEST_F(HostDriveTimeTest, DotEntriesCarryTheDirectoryAndItsParentTimes) {
  test::HostTree tree;
  tree.Dir("sub");
  tree.Time("sub", 1593597601);  // 2020-07-01 12:00:01 local
  // The parent's time is set last, since creating sub changes it.
  tree.Time("", 1577923199);     // 2020-01-02 00:59:59 local
  auto drive = OpenHostDrive(tree.root());
  const auto listing = List(*drive, {"SUB"});
  // The entries are read by position below, so both dot entries must exist.
  ASSERT_GE(listing->entries.size(), 2u);
  EXPECT_EQ(listing->entries[0].attributes, attr::kDirectory);
  EXPECT_EQ(listing->entries[0].date, DosDate(2020, 7, 1));
  EXPECT_EQ(listing->entries[1].attributes, attr::kDirectory);
  EXPECT_EQ(listing->entries[1].time, DosTime(0, 59, 58));
}

}  // namespace
}  // namespace tav
