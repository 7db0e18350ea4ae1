/*
 * Checks how the spelling of a Windows path is taken apart: whether it names a share, where the
 * share's root ends, and what it looks like without the long-path prefix. The table feeds each
 * path to all three functions and passes the share root on to KindOfVolume. A separate test then
 * builds whole drives on shares that cannot be reached.
 */
#include "drives/win32/path_forms.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "drives/win32/drive.h"
#include "drives/win32/volume.h"
#include "support/case_name.h"
#include "text/utf16.h"

namespace tav {
namespace {

struct PathFormCase {
  const char* name;
  const wchar_t* path;
  bool share;
  const wchar_t* shareRoot;  // ShareRootOf
  const wchar_t* plain;      // PlainPathForm
};
void PrintTo(const PathFormCase& c, std::ostream* os) {
  *os << WideToUtf8(std::wstring_view(c.path));
}

class PathFormTest : public testing::TestWithParam<PathFormCase> {};

// A share is told by its name alone, so that its kind needs no network.
TEST_P(PathFormTest, SharesAreToldByTheirNames) {
  const PathFormCase& c = GetParam();
  EXPECT_EQ(IsSharePath(c.path), c.share);
  EXPECT_EQ(ShareRootOf(c.path), c.shareRoot);
  EXPECT_EQ(PlainPathForm(c.path), c.plain);
  EXPECT_EQ(KindOfVolume(ShareRootOf(c.path)).remote, c.share) << "a share is a remote drive";
}

// LongShareDirectory shows both cuts: its root keeps the prefix and ends after c$, while its plain
// form puts two backslashes in place of \\?\UNC\. ServerAlone has no share name, so its root is
// the path unchanged, without a closing backslash. Device starts with two backslashes as a share
// does, yet is none.
INSTANTIATE_TEST_SUITE_P(
    Paths, PathFormTest,
    testing::Values(PathFormCase{"Share", L"\\\\server\\share", true, L"\\\\server\\share\\",
                                 L"\\\\server\\share"},
                    PathFormCase{"ShareDirectory", L"\\\\server\\share\\sub\\deeper\\", true,
                                 L"\\\\server\\share\\", L"\\\\server\\share\\sub\\deeper\\"},
                    PathFormCase{"LongShareDirectory", L"\\\\?\\UNC\\server\\c$\\sub\\", true,
                                 L"\\\\?\\UNC\\server\\c$\\", L"\\\\server\\c$\\sub\\"},
                    PathFormCase{"ServerAlone", L"\\\\server", true, L"\\\\server", L"\\\\server"},
                    PathFormCase{"LongDriveLetter", L"\\\\?\\Z:\\tmp\\", false, L"\\\\?\\Z:\\tmp\\",
                                 L"Z:\\tmp\\"},
                    PathFormCase{"Device", L"\\\\.\\PhysicalDrive0", false,
                                 L"\\\\.\\PhysicalDrive0", L"\\\\.\\PhysicalDrive0"},
                    PathFormCase{"DriveLetter", L"Z:\\", false, L"Z:\\", L"Z:\\"}),
    test::CaseName());

// Its drive is remote (so "-N" stops on it) whether or not its server answers.
TEST(ShareDriveTest, AShareIsARemoteDrive) {
  // The top-level name "invalid" is reserved and never resolves, so Traits has to answer from the
  // path alone.
  for (const char* share :
       {"\\\\nohost.invalid\\share\\", "\\\\?\\UNC\\nohost.invalid\\s\\sub\\"}) {
    Win32Drive drive(share);
    EXPECT_TRUE(drive.Traits().remote) << share;
    EXPECT_FALSE(drive.Traits().removable) << share;
  }
}

}  // namespace
}  // namespace tav
