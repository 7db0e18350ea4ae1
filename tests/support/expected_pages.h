/*
 * Builds the expected text of the two help pages and the information page, for tests that compare
 * tav's output byte for byte. Each page function hands its rows to Lines, so blank rows and
 * trailing blanks count as much as the words do. Two things vary: the version, taken from
 * kVersion, and on help page 2 the order of day and month. Everything else is written out
 * literally, so a change to a page's wording in the program has to be made here too.
 */
#pragma once

#include <string>
#include <vector>

#include "support/run_tav.h"
#include "version.h"

// The pages as the stream carries them, written out line by line. The about-lines are the
// project's own; every other line is the page's fixed text.
namespace tav::test {

// Part of both help pages but not of the information page. Tests also search for it alone to tell
// whether a help page was printed.
inline const std::string kSyntaxLine = "TAV [d:][\\path\\][filename.ext]   [options]  [ }t: ]";

// The version stands at the end of the line, so a longer one moves nothing else.
inline std::string AboutLine() {
  return std::string("A DOS-style directory lister  (c) 2026 the tav developers, MIT licence  v") +
         kVersion;
}

// Takes no argument because nothing on this page depends on the country. Some rows end in a blank
// that belongs to the expected bytes, such as the one after "system files.", so an editor that
// strips trailing blanks would break the comparison.
inline std::string ExpectedHelpPage1() {
  return Lines({
      "",
      "",
      kSyntaxLine,
      AboutLine(),
      "",
      "Shows all files and subdirectories on the specified drive, or on the default",
      "drive if no drive is specified. Includes hidden and system files. ",
      "Filename is color-coded according to file attributes. Displays total size of",
      "selected files on disk. Includes total and free drive space & memory. ",
      "If t: is included, file sizes calculated for specified other drive.",
      "",
      "    -A = Do not include files with arc bit set   /A = list only files with arc",
      "    -D = Do not include subdirectories           /D = list only directories",
      "    -L = Don't show individual file data         /L = display file data only",
      "    -R = Do not include read-only files          /R = list only read-only files",
      "    +S = Include system files                    /S = list only system files",
      "    +H = Include hidden files                    /H = list only hidden files",
      "    /NH= Display hex dump of file name           /E = Search in subdirectories",
      "    /ND= Display decimal dump of file name       /P = Pause after every page",
      "    /Z = Display actual space used on disk by each file",
      "    /2 = Display two columns of file listings.",
      // The "/?" line does not fit behind the 73 columns and starts a line of its own.
      "    /4 = Ultrawide. Four columns, filenames only /INFO = More information",
      "    /? = Displays this syntax help listing       /?? = Help Page 2",
  });
}

// `dayFirst` is true only for the day-month-year order; the callers pass false for the other two.
// The year comes last in both forms.
inline std::string ExpectedHelpPage2(bool dayFirst) {
  const std::string form = dayFirst ? "DD-MM-YYYY" : "MM-DD-YYYY";
  // Both legends are 15 characters long and both date forms 10, so the text to their right stays
  // in the same columns whichever is chosen.
  const std::string legend = dayFirst ? "DD=Day,MM=Month" : "MM=Month,DD=Day";
  return Lines({
      "",
      "",
      kSyntaxLine,
      AboutLine(),
      " /+  All files dated today or after        /: Files with time after now",
      " /-  All files dated before today          /; Files with time before now",
      " /=  All files dated today                 /:HH:MM Files after certain time ",
      "                                           /;HH:MM Files before certain time",
      " /=" + form + "  files dated on particular date           Where HH = Hour(0 - 23),",
      " /-" + form + "  files before particular date                   MM = Minutes",
      " /+" + form + "  files on or after certain date           Or format = HH:MMp",
      "               Where " + legend + ",YYYY=year          or format = HH:MMa",
      "  ** May be used to replace MM DD HH or MM. **** May be used to replace YYYY",
      " /O = Override switches set in DOS environment.",
      " /(nn...nn  Files with size less than nn...nn ",
      " /)nn...nn  Files with sizes greater than nn...nn",
      "         where   0 <= nn...nn <= 999,999,999,999,999,999 (may include commas)",
      " /B  Print files with full drive + Backslash path name.",
      " /,  Removes all commas from all numbers in listing",
      " /C  Toggle 12/24 clock format  -N  Ignore network drives",
      " -J  Ignore logical drives      -F  Ignore floppy drives, removable drives",
      " /DT Show Directory Tree",
      " /INFO = More information",
      " /? =Display Help page one      /?? = Displays this syntax help listing",
  });
}

// Centred lines are written with their blanks counted out: p before, p - 1 after, in 79 columns.
inline std::string Padded(int before, const std::string& text, int after) {
  // Neither count may be negative, since the cast to size_t would turn it into a huge length. In
  // the title row, 35 blanks, 10 characters and 34 blanks make 79 columns.
  return std::string(static_cast<size_t>(before), ' ') + text +
         std::string(static_cast<size_t>(after), ' ');
}

inline std::string ExpectedInfoPage() {
  const std::string version = std::string("Version ") + kVersion;
  // An odd length is rounded up to the next even one before centring. A text of 11 characters
  // counts as 12, so (80 - 12) / 2 = 34 blanks go before it and 79 - 34 - 11 = 34 after it. A text
  // of 12 characters also gets 34 before, but 33 after. The other centred texts carry this extra
  // blank inside their literals, where the trailing blank can be seen.
  const int versionLength = static_cast<int>(version.size() + version.size() % 2);
  const int versionBefore = (80 - versionLength) / 2;
  return Lines({
      "",
      "",
      "",
      "",
      Padded(35, " TAV.EXE  ", 34),
      Padded(23, "tav, a DOS-style directory lister ", 22),
      Padded(15, "Copyright (c) 2026 the tav developers, MIT licence", 14),
      Padded(versionBefore, version, 79 - versionBefore - static_cast<int>(version.size())),
      "",
      "tav is free software: use, copy, change and share it under the MIT licence.",
      "It is provided \"as is\", without warranty of any kind, express or implied.",
      "The authors are not liable for any claim, damages or other liability.",
      "",
      Padded(7, "See README.md for a tour of the switches, drives and exit statuses", 6),
      Padded(23, "Type  man tav  for the full manual", 22),
  });
}

}  // namespace tav::test
