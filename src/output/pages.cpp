/*
 * Prints the help and information pages from fixed text, line by line through run.console. Each
 * page sets a colour, prints a block, sets the next colour, and ends on light gray. The two help
 * pages share their heading; the second also asks for the country settings, because its date rows
 * are built to match the date order. The block helpers set no colours, so whatever the caller set
 * last applies.
 */
#include "output/pages.h"

#include <initializer_list>
#include <string>
#include <string_view>

#include "dos/calls.h"
#include "output/palette.h"
#include "text/number_text.h"
#include "version.h"

namespace tav {

namespace {

constexpr std::string_view kSyntaxLine = "TAV [d:][\\path\\][filename.ext]   [options]  [ }t: ]";

// The list holds views and owns no text, so a string built for it must live until the call
// returns, as version does in ShowInfoPage.
void PrintLines(RunState& run, std::initializer_list<std::string_view> lines) {
  for (std::string_view line : lines) run.console.PrintLine(line);
}

std::string AboutLine() {
  // The literal is wrapped in std::string because + needs a string object to join texts.
  return std::string("A DOS-style directory lister  (c) 2026 the tav developers, MIT licence  v") +
         kVersion;
}

// Sets no colour itself: both help pages call it while yellow is set.
void PrintHeading(RunState& run) {
  run.console.PrintLine(kSyntaxLine);
  run.console.PrintLine(AboutLine());
}

void PrintDescription(RunState& run) {
  PrintLines(run,
             {
                 "Shows all files and subdirectories on the specified drive, or on the default",
                 "drive if no drive is specified. Includes hidden and system files. ",
                 "Filename is color-coded according to file attributes. Displays total size of",
                 "selected files on disk. Includes total and free drive space & memory. ",
                 "If t: is included, file sizes calculated for specified other drive.",
             });
}

// The list stops short of the /4 switch, because ShowHelpPage1 prints that row itself in two
// colours.
void PrintSwitchList(RunState& run) {
  PrintLines(run,
             {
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
             });
}

void PrintDateSwitches(RunState& run, const CountryFormats& country) {
  // Only a day-first country changes the rows; month first and year first both show MM-DD-YYYY.
  const bool dayFirst = country.dateOrder == DateOrder::kDayMonthYear;
  // Both forms are 10 characters and both legends 15, so the right-hand column stays in line
  // whichever is chosen. A new form must keep that width.
  const std::string form = dayFirst ? "DD-MM-YYYY" : "MM-DD-YYYY";
  const std::string legend = dayFirst ? "DD=Day,MM=Month" : "MM=Month,DD=Day";
  PrintLines(run,
             {
                 " /+  All files dated today or after        /: Files with time after now",
                 " /-  All files dated before today          /; Files with time before now",
                 " /=  All files dated today                 /:HH:MM Files after certain time ",
                 "                                           /;HH:MM Files before certain time",
             });
  // From here the rows depend on the form and are joined one at a time. Their right halves carry
  // on the legend for the HH:MM switches listed above.
  run.console.PrintLine(" /=" + form +
                        "  files dated on particular date           Where HH = Hour(0 - 23),");
  run.console.PrintLine(" /-" + form +
                        "  files before particular date                   MM = Minutes");
  run.console.PrintLine(" /+" + form +
                        "  files on or after certain date           Or format = HH:MMp");
  run.console.PrintLine("               Where " + legend +
                        ",YYYY=year          or format = HH:MMa");
}

void PrintOtherSwitches(RunState& run) {
  PrintLines(run,
             {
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
             });
}

// Each line is centred by itself, so lines of different length do not share a left edge.
void PrintCentered(RunState& run, std::initializer_list<std::string_view> lines) {
  for (std::string_view line : lines) run.console.PrintLine(CenterText(line));
}

}  // namespace

void ShowHelpPage1(RunState& run) {
  Console& console = run.console;
  console.SetColor(color::kYellow);
  PrintLines(run, {"", ""});
  PrintHeading(run);
  console.PrintLine();
  // DisplayColor adds 8 on a colour display: light gray, 7, turns into white, 15.
  console.SetColor(DisplayColor(run.options, color::kLightGray));
  PrintDescription(run);
  console.PrintLine();
  console.SetColor(DisplayColor(run.options, color::kMagenta));
  PrintSwitchList(run);
  // PrintText leaves the row open, which lets two colours stand side by side on it.
  console.PrintText("    /4 = Ultrawide. Four columns, filenames only ");
  console.SetColor(color::kYellow);
  console.PrintText("/INFO = More information");
  console.PrintLine("    /? = Displays this syntax help listing       /?? = Help Page 2");
  // Leaves the console in light gray, so that what is printed next does not come out yellow.
  console.SetColor(color::kLightGray);
}

void ShowHelpPage2(RunState& run) {
  Console& console = run.console;
  console.SetColor(color::kYellow);
  PrintLines(run, {"", ""});
  // The date order shown here comes from the country settings, not from run.options.
  const CountryFormats country = CountrySettings(run.dos);
  PrintHeading(run);
  // Both switch blocks print in this colour: 13 on a colour display, 5 on a monochrome one.
  console.SetColor(DisplayColor(run.options, color::kMagenta));
  PrintDateSwitches(run, country);
  PrintOtherSwitches(run);
  console.SetColor(color::kYellow);
  PrintLines(run, {
                      " /INFO = More information",
                      " /? =Display Help page one      /?? = Displays this syntax help listing",
                  });
  console.SetColor(color::kLightGray);
}

void ShowInfoPage(RunState& run) {
  Console& console = run.console;
  PrintLines(run, {"", "", "", ""});
  console.SetColor(color::kYellow);
  const std::string version = std::string("Version ") + kVersion;
  PrintCentered(run, {" TAV.EXE ", "tav, a DOS-style directory lister",
                      "Copyright (c) 2026 the tav developers, MIT licence", version});
  console.PrintLine();
  console.SetColor(DisplayColor(run.options, color::kMagenta));
  PrintLines(run, {
                      "tav is free software: use, copy, change and share it under the MIT licence.",
                      "It is provided \"as is\", without warranty of any kind, express or implied.",
                      "The authors are not liable for any claim, damages or other liability.",
                  });
  console.PrintLine();
  // Brown, 6, becomes 14 on a colour display, the same yellow as the title.
  console.SetColor(DisplayColor(run.options, color::kBrown));
  PrintCentered(run, {"See README.md for a tour of the switches, drives and exit statuses",
                      "Type  man tav  for the full manual"});
  console.SetColor(color::kLightGray);
}

}  // namespace tav
