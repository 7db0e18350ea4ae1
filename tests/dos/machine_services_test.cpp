#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dos/calls.h"
#include "support/test_machine.h"

namespace tav {
namespace {

using test::TestMachine;

// The host's UTF-8 reaches the program in code page 437, in the case it was typed; what the code
// page cannot hold is a "?", and named once.
TEST(DosMachineServicesTest, CommandTailDropsLeadingBlanksAndReadsCodePage437) {
  struct Case {
    std::string line, tail;
    std::u32string unmapped;
  };
  const std::vector<Case> cases = {
      {"   /p  c:\\dos ", "/p  c:\\dos ", U""},
      {"", "", U""},
      {"   ", "", U""},
      {"*.txt\rignored", "*.txt", U""},
      {std::string("a\0b", 3), "a", U""},
      {"\xC3\x9C"
       "ber \xC3\xA4z",
       "\x9A"
       "ber \x84z",
       U""},
      {"\xE2\x82\xAC\xE2\x86\x92\xE2\x82\xAC x", "??? x", U"\u20AC\u2192"},
      {"\xE4z", "?z", U"\uFFFD"},
  };
  for (const Case& c : cases) {
    TestMachine machine;
    machine.platform.commandLine = c.line;
    const HostText tail = machine.Machine().CommandTail();
    EXPECT_EQ(tail.text, c.tail) << c.line;
    EXPECT_EQ(tail.unmapped, c.unmapped) << c.line;
  }
}

TEST(DosMachineServicesTest, TimeOfDayRoundsToTheNearestSecond) {
  struct Case {
    int hour, minute, second, hundredths;
    const char* text;
  };
  // From 50 hundredths on, the second goes up and carries: 09:59:59.99 gives 10:00:00, and
  // 23:59:59.50 wraps to 00:00:00.
  const std::vector<Case> cases = {
      {13, 5, 9, 50, "13:05:10"},  {13, 5, 9, 49, "13:05:09"},   {0, 0, 0, 0, "00:00:00"},
      {9, 59, 59, 99, "10:00:00"}, {23, 59, 59, 50, "00:00:00"},
  };
  for (const Case& c : cases) {
    TestMachine machine;
    machine.platform.now.hour = c.hour;
    machine.platform.now.minute = c.minute;
    machine.platform.now.second = c.second;
    machine.platform.now.hundredths = c.hundredths;
    EXPECT_EQ(machine.Machine().TimeOfDay(), c.text);
  }
}

TEST(DosMachineServicesTest, TodayCountsWeekdaysFromSundayAsOne) {
  TestMachine machine;
  machine.platform.now = LocalTime{2026, 12, 27, 0};
  DosToday today = machine.Machine().GetToday();
  EXPECT_EQ((std::vector<int>{today.month, today.day, today.year, today.weekday}),
            (std::vector<int>{12, 27, 2026, 1}));
  // The date stays 27 December, yet the answer becomes 7: the weekday is the platform's number
  // from 0 plus one, not worked out from the date.
  machine.platform.now.weekday = 6;
  EXPECT_EQ(machine.Machine().GetToday().weekday, 7);
}

TEST(DosMachineServicesTest, PlatformAnswersPassThrough) {
  TestMachine machine;
  machine.platform.environment["TAVCMD"] = "/P";
  machine.platform.display = 2;
  machine.platform.freeMemory = 123456;
  machine.platform.keys = {27, 315};
  DosMachine& dos = machine.Machine();
  EXPECT_EQ(dos.EnvironmentValue("TAVCMD").text, "/P");
  EXPECT_EQ(dos.EnvironmentValue("tavcmd").text, "");
  EXPECT_EQ(dos.GetDisplayType(), 2);
  EXPECT_EQ(dos.FreeMemoryBytes(), 123456u);
  EXPECT_EQ(dos.ReadKeyNoWait(), 27);
  EXPECT_EQ(dos.WaitForKey(), 315);
  EXPECT_EQ(dos.ReadKeyNoWait(), 0);
  EXPECT_EQ(dos.WaitForKey(), 13);  // no keyboard left: a wait ends all the same
}

// The BIOS byte 0040:0084h holds the last row's number from 0, read from the platform each time;
// a screen of unknown size is the PC's 25 rows.
TEST(DosMachineServicesTest, ScreenRowsFromTheBiosDataArea) {
  struct Case {
    int platformRows;
    uint8_t lastRowByte;
    int screenRows;
  };
  const std::vector<Case> cases = {
      {0, 24, 25}, {25, 24, 25}, {20, 19, 20}, {40, 39, 40}, {1, 1, 2}, {2, 1, 2}, {300, 255, 256},
  };
  for (const Case& c : cases) {
    TestMachine machine;
    machine.platform.screenRows = c.platformRows;
    DosMachine& dos = machine.Machine();
    EXPECT_EQ(dos.ReadByte(0x0040, 0x0084), c.lastRowByte) << c.platformRows;
    EXPECT_EQ(dos.ReadByte(0x0000, 0x0484), c.lastRowByte) << "the same byte by another segment";
    EXPECT_EQ(ScreenRows(dos), c.screenRows) << c.platformRows;
  }
}

// The BIOS word 0040:004Ah holds the columns, read from the platform each time its low byte is;
// a screen of unknown width is the PC's 80 columns.
TEST(DosMachineServicesTest, ScreenColumnsFromTheBiosDataArea) {
  const struct {
    int platformColumns;
    uint8_t low, high;
    int screenColumns;
  } cases[] = {{0, 80, 0, 80}, {80, 80, 0, 80}, {60, 60, 0, 60}, {300, 44, 1, 300}};
  for (const auto& c : cases) {
    TestMachine machine;
    machine.platform.screenColumns = c.platformColumns;
    DosMachine& dos = machine.Machine();
    EXPECT_EQ(dos.ReadByte(0x0040, 0x004A), c.low) << c.platformColumns;
    EXPECT_EQ(dos.ReadByte(0x0040, 0x004B), c.high) << c.platformColumns;
    EXPECT_EQ(ScreenColumns(dos), c.screenColumns) << c.platformColumns;
  }
}

// The BIOS keeps the window's size current: a window resized shows at the next read.
TEST(DosMachineServicesTest, AResizedWindowShowsAtTheNextRead) {
  TestMachine machine;
  machine.platform.screenRows = 40;
  machine.platform.screenColumns = 120;
  DosMachine& dos = machine.Machine();
  ASSERT_EQ(ScreenRows(dos), 40);
  ASSERT_EQ(ScreenColumns(dos), 120);
  machine.platform.screenRows = 20;
  machine.platform.screenColumns = 60;
  EXPECT_EQ(ScreenRows(dos), 20);
  EXPECT_EQ(ScreenColumns(dos), 60);
}

}  // namespace
}  // namespace tav
