#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/test_machine.h"

namespace tav {
namespace {

using test::TestMachine;

TEST(DosMachineServicesTest, CommandTailDropsLeadingBlanksAndUpperCases) {
  struct Case {
    std::string line, tail;
  };
  const std::vector<Case> cases = {
      {"   /p  c:\\dos ", "/P  C:\\DOS "},
      {"", ""},
      {"   ", ""},
      {"*.txt\rignored", "*.TXT"},
      {std::string("a\0b", 3), "A"},
      {"\xE4z", "\xE4Z"},
  };
  for (const Case& c : cases) {
    TestMachine machine;
    machine.platform.commandLine = c.line;
    EXPECT_EQ(machine.Machine().CommandTail(), c.tail) << c.line;
  }
}

TEST(DosMachineServicesTest, TimeOfDayRoundsToTheNearestSecond) {
  struct Case {
    int hour, minute, second, hundredths;
    const char* text;
  };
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
  EXPECT_EQ(dos.EnvironmentValue("TAVCMD"), "/P");
  EXPECT_EQ(dos.EnvironmentValue("tavcmd"), "");
  EXPECT_EQ(dos.GetDisplayType(), 2);
  EXPECT_EQ(dos.FreeMemoryBytes(), 123456u);
  EXPECT_EQ(dos.ReadKeyNoWait(), 27);
  EXPECT_EQ(dos.WaitForKey(), 315);
  EXPECT_EQ(dos.ReadKeyNoWait(), 0);
  EXPECT_EQ(dos.WaitForKey(), 13);  // no keyboard left: a wait ends all the same
}

}  // namespace
}  // namespace tav
