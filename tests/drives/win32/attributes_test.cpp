/*
 * Checks how a Windows attribute word and a reparse tag become a DOS attribute byte, and when the
 * two together mark an entry as a link. A table of cases runs through one parameterized test that
 * compares DosAttributesOf with the expected byte, and a plain test asks IsLinkEntry directly.
 * Both functions get bare numbers, so no file or link has to exist on the host.
 */
#include "drives/win32/attributes.h"

#include <gtest/gtest.h>

#include <ostream>

#include "dos/types.h"
#include "support/case_name.h"

namespace tav {
namespace {

struct AttributeCase {
  const char* name;
  DWORD attributes;
  DWORD reparseTag;
  bool leadsBack;  // a directory on the path it is listed on
  uint8_t dos;
};
// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// AttributeCase.
void PrintTo(const AttributeCase& c, std::ostream* os) {
  *os << c.name << " " << std::hex << c.attributes << "/" << c.reparseTag;
}

class DosAttributesTest : public ::testing::TestWithParam<AttributeCase> {};

TEST_P(DosAttributesTest, AreTheRealBitsWithLinksNeverDirectories) {
  EXPECT_EQ(DosAttributesOf(GetParam().attributes, GetParam().reparseTag, GetParam().leadsBack),
            GetParam().dos);
}

// A directory that is a link swaps its directory bit for the system bit: Junction goes in as
// directory plus reparse point and comes out as kSystem alone. FileLink has no directory bit to
// lose and stays kArchive. A reparse point with another tag stays a directory, unless leadsBack is
// set, which turns even tag 0 into a link.
INSTANTIATE_TEST_SUITE_P(
    Entries, DosAttributesTest,
    ::testing::Values(
        AttributeCase{"NormalFile", FILE_ATTRIBUTE_NORMAL, 0, false, 0},
        AttributeCase{"EveryDosBit",
                      FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM |
                          FILE_ATTRIBUTE_ARCHIVE,
                      0, false, attr::kReadOnly | attr::kHidden | attr::kSystem | attr::kArchive},
        AttributeCase{"Directory", FILE_ATTRIBUTE_DIRECTORY, 0, false, attr::kDirectory},
        AttributeCase{
            "OtherBitsDropped",
            FILE_ATTRIBUTE_ARCHIVE | FILE_ATTRIBUTE_COMPRESSED | FILE_ATTRIBUTE_NOT_CONTENT_INDEXED,
            0, false, attr::kArchive},
        AttributeCase{"Junction", FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT,
                      IO_REPARSE_TAG_MOUNT_POINT, false, attr::kSystem},
        AttributeCase{
            "HiddenDirectoryLink",
            FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_REPARSE_POINT,
            IO_REPARSE_TAG_SYMLINK, false, attr::kHidden | attr::kSystem},
        AttributeCase{"FileLink", FILE_ATTRIBUTE_ARCHIVE | FILE_ATTRIBUTE_REPARSE_POINT,
                      IO_REPARSE_TAG_SYMLINK, false, attr::kArchive},
        AttributeCase{"CloudFolderIsAFolder",
                      FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT, 0x9000701A, false,
                      attr::kDirectory},
        // A POSIX symbolic link as Wine shows it: a reparse point without a tag.
        AttributeCase{
            "DirectoryLeadingBack",
            FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_REPARSE_POINT, 0,
            true, attr::kReadOnly | attr::kSystem}),
    test::CaseName());

TEST(LinkEntryTest, OnlyJunctionsAndSymbolicLinksLeadElsewhere) {
  EXPECT_TRUE(IsLinkEntry(FILE_ATTRIBUTE_REPARSE_POINT, IO_REPARSE_TAG_MOUNT_POINT));
  EXPECT_TRUE(IsLinkEntry(FILE_ATTRIBUTE_REPARSE_POINT, IO_REPARSE_TAG_SYMLINK));
  EXPECT_FALSE(IsLinkEntry(FILE_ATTRIBUTE_REPARSE_POINT, 0x9000701A));
  // The tag counts only beside the reparse point attribute; a symbolic link's tag on a plain
  // directory means nothing.
  EXPECT_FALSE(IsLinkEntry(FILE_ATTRIBUTE_DIRECTORY, IO_REPARSE_TAG_SYMLINK));
}

}  // namespace
}  // namespace tav
