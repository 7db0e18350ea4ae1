#pragma once

#include <ctime>
#include <string>
#include <vector>

#include "dos/types.h"
#include "support/run_tav.h"
#include "support/test_machine.h"

namespace tav::test {

inline std::string Sp(int count) {
  return std::string(count, ' ');
}

// A moment of local time, for the times of host files.
inline time_t LocalTimeOf(int year, int month, int day, int hour, int minute) {
  std::tm when{};
  when.tm_year = year - 1900;
  when.tm_mon = month - 1;
  when.tm_mday = day;
  when.tm_hour = hour;
  when.tm_min = minute;
  when.tm_isdst = -1;
  return std::mktime(&when);
}

inline constexpr char kCrLf[] = "\r\n";
inline constexpr char kBar[] = "\xB3";

// Drive C: labelled MYDISK with 4,096-byte clusters, 20,000,000 bytes of which 5,000,000 free,
// 500,000 bytes of free memory, a 12-hour clock with month-day-year, started in C:\DOCS.
//
//   \DOCS       .  ..  README.TXT  A.C  SUB\  RO.DAT  SECRET (H)  IO.SYS (S R)  MSDOS.SYS (H S)
//   \DOCS\SUB   .  ..
inline void AddDocsTree(TestMachine& machine) {
  MemoryDrive& c = machine.Drive('C');
  c.SetLabel("MYDISK");
  c.SetFigures({8, 512, 20'000'000, 5'000'000});
  c.AddDirectory("\\DOCS", attr::kDirectory, PackDosDate(1992, 5, 7), PackDosTime(9, 5, 0));
  c.AddFile("\\DOCS\\README.TXT", 1234, attr::kArchive, PackDosDate(1992, 5, 7),
            PackDosTime(9, 5, 0));
  c.AddFile("\\DOCS\\A.C", 0, 0, PackDosDate(2000, 12, 31), PackDosTime(0, 10, 0));
  c.AddDirectory("\\DOCS\\SUB", attr::kDirectory, PackDosDate(2001, 1, 2), PackDosTime(17, 40, 0));
  c.AddFile("\\DOCS\\RO.DAT", 4096, attr::kArchive | attr::kReadOnly, PackDosDate(1999, 3, 4),
            PackDosTime(12, 0, 0));
  c.AddFile("\\DOCS\\SECRET", 10, attr::kHidden, PackDosDate(1995, 10, 20), PackDosTime(13, 5, 0));
  c.AddFile("\\DOCS\\IO.SYS", 40'000, attr::kSystem | attr::kReadOnly, PackDosDate(1993, 8, 9),
            PackDosTime(6, 0, 0));
  c.AddFile("\\DOCS\\MSDOS.SYS", 38'000, attr::kHidden | attr::kSystem, PackDosDate(1993, 8, 9),
            PackDosTime(6, 0, 0));
  machine.platform.freeMemory = 500'000;
  machine.Start('C', "\\DOCS");
}

// The first two lines of a listing of C:\DOCS: the volume line and the open heading.
inline std::string DocsHeadings() {
  return Sp(22) + "Volume label of drive C: is : MYDISK" + Sp(21) + kCrLf + Sp(30) +
         "Directory of C:\\DOCS" + Sp(29);
}

// The summary lines' pieces at columns 30 and 58 for the drive and memory of AddDocsTree.
inline std::string DocsDriveTotal() {
  return "20,000,000 disk bytes total  640K total DOS memory\r\n";
}
inline std::string DocsDriveFree() {
  return " 5,000,000 disk bytes free   570,624 bytes free \r\n";
}

// The 39 columns of a line: name, size or {DIR}, the two marks, date and time.
struct Head {
  std::string name, field, date, time;
  std::string Line(const std::string& marks = "  ") const {
    return name + field + marks + date + time;
  }
  std::string NoTime(const std::string& marks = "  ") const { return name + field + marks + date; }
};

inline const Head kDot{".           ", "  {DIR}   ", " 5-07-92", "  9:05a"};
inline const Head kDotDot{"..          ", "  {DIR}   ", " 5-07-92", "  9:05a"};
inline const Head kReadme{"README   TXT", "     1,234", " 5-07-92", "  9:05a"};
inline const Head kAc{"A        C  ", "         0", "12-31-00", " 12:10a"};
inline const Head kSub{"SUB         ", "  {DIR}   ", " 1-02-01", "  5:40p"};
inline const Head kRo{"RO       DAT", "     4,096", " 3-04-99", " 12:00p"};

// The attribute words from column 40 to the last column reached.
inline const std::string kDirWords = " * " + Sp(4) + "DIR" + Sp(9);
inline const std::string kArcWords = Sp(3) + "ARC" + Sp(13);
inline const std::string kNoWords = " *" + Sp(17);
inline const std::string kRoWords = " * ARC" + Sp(13) + "R-O";

// The summary after an open entry line: the pieces before column 30 of both lines (written with
// their blanks) and the drive and memory columns of AddDocsTree.
inline std::string DocsSummary(const std::string& firstLine, const std::string& secondLine) {
  return kCrLf + firstLine + DocsDriveTotal() + secondLine + DocsDriveFree();
}

inline std::string SixEntrySummary() {
  return DocsSummary("5,330 (8,192) Bytes" + Sp(10), Sp(6) + " 6  Files" + Sp(14));
}

// Headings, the lines each begun on a row of their own, and the summary.
inline std::string Listing(const std::vector<std::string>& lines,
                           const std::string& summary = SixEntrySummary()) {
  std::string stream = DocsHeadings();
  for (const std::string& line : lines) stream += kCrLf + line;
  return stream + summary;
}

}  // namespace tav::test
