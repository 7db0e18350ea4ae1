/*
 * Checks that LocalStamps turns UTC file times into packed local DOS dates and times, and holds
 * years outside the DOS range to its ends.
 */
#include "drives/win32/stamps.h"

#include <gtest/gtest.h>

#include "dos/types.h"

namespace tav {
namespace {

FILETIME FileTimeOf(WORD year, WORD month, WORD day, WORD hour, WORD minute, WORD second) {
  // The third field is the day of the week, which SystemTimeToFileTime ignores.
  SYSTEMTIME universal{year, month, 0, day, hour, minute, second, 0};
  FILETIME stamp{};
  SystemTimeToFileTime(&universal, &stamp);
  return stamp;
}

TEST(LocalStampsTest, TimesOutsideDosYearsAreClampedToItsFirstAndLastMoment) {
  LocalStamps stamps;
  const DosStamp early = stamps.Of(FileTimeOf(1970, 6, 1, 12, 0, 0));
  EXPECT_EQ(early.date, PackDosDate(1980, 1, 1));
  EXPECT_EQ(early.time, PackDosTime(0, 0, 0));
  const DosStamp late = stamps.Of(FileTimeOf(2300, 6, 1, 12, 0, 0));
  EXPECT_EQ(late.date, PackDosDate(2107, 12, 31));
  // DOS counts seconds in twos, so 58 is the last value of a day.
  EXPECT_EQ(late.time, PackDosTime(23, 59, 58));
  // FileTimeToSystemTime refuses a value with the top bit set, yet the stamp must still be the
  // last date.
  const DosStamp never = stamps.Of(FILETIME{0xFFFFFFFF, 0xFFFFFFFF});
  EXPECT_EQ(never.date, PackDosDate(2107, 12, 31));
}

// A summer and a winter time each in the rules of their own date, as Explorer shows them.
TEST(LocalStampsTest, EachDateIsMadeLocalWithItsOwnRules) {
  LocalStamps stamps;
  for (WORD month : {1, 7}) {
    const FILETIME utc = FileTimeOf(2015, month, 15, 12, 30, 10);
    SYSTEMTIME universal{}, local{};
    FileTimeToSystemTime(&utc, &universal);
    TIME_ZONE_INFORMATION rules{};
    DYNAMIC_TIME_ZONE_INFORMATION zone{};
    GetDynamicTimeZoneInformation(&zone);
    // Taking the rules from the host's own zone lets the test hold in any zone.
    GetTimeZoneInformationForYear(2015, &zone, &rules);
    SystemTimeToTzSpecificLocalTime(&rules, &universal, &local);
    const DosStamp stamp = stamps.Of(utc);
    EXPECT_EQ(stamp.date, PackDosDate(local.wYear, local.wMonth, local.wDay)) << month;
    EXPECT_EQ(stamp.time, PackDosTime(local.wHour, local.wMinute, local.wSecond)) << month;
  }
}

}  // namespace
}  // namespace tav
