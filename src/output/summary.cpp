#include "output/summary.h"

#include <algorithm>
#include <string>
#include <string_view>

#include "dos/calls.h"
#include "output/palette.h"
#include "text/number_text.h"
#include "text/trim.h"

namespace tav {

namespace {

constexpr int64_t kLargestCommaFigure = 9'999'999;
constexpr int64_t kLargestFieldFigure = 999'999'999;  // the most the nine positions hold
constexpr int64_t kLargestNarrowDrive = 99'999'999;
constexpr int64_t kFreeMemoryAllowance = 70'624;
constexpr int kDriveColumn = 30;
constexpr int kMemoryColumn = 58;

// A byte figure of the first line: grouped while it fits seven digits, else nine positions; one
// too wide for them is written in full, grouped like the small ones.
void PrintByteFigure(Console& console, bool commas, int64_t figure) {
  if (commas && figure <= kLargestCommaFigure) {
    console.PrintText(TrimSpaces(FormatCommaLong(figure, {.commas = true})));
  } else if (figure <= kLargestFieldFigure) {
    console.PrintTemplate("#########", figure, false);
  } else {
    console.PrintText(TrimSpaces(FormatCommaLong(figure, {.commas = commas})));
  }
}

void PrintFileBytes(RunState& run) {
  Console& console = run.console;
  PrintByteFigure(console, run.options.commas, run.totals.totalBytes);
  console.PrintText(" (");
  PrintByteFigure(console, run.options.commas, run.totals.usedBytes);
  console.PrintText(")");
  console.SetColor(color::kWhite);
  console.PrintText(" Bytes");
}

std::string_view DriveTotalTemplate(bool commas, int64_t total) {
  if (total <= kLargestNarrowDrive) {
    return commas ? "#########, disk bytes total " : "########## disk bytes total ";
  }
  return commas ? "###############, disk bytes " : "################ disk bytes ";
}

// The free figure takes the wide field whenever the total does.
std::string_view DriveFreeTemplate(bool commas, int64_t total, int64_t free) {
  if (total <= kLargestNarrowDrive && free <= kLargestNarrowDrive) {
    return commas ? "#########, disk bytes free " : "########## disk bytes free ";
  }
  return commas ? "###############, bytes free " : "################ bytes free ";
}

// Drive figures reach terabytes now that they are 64-bit; grouped, such a figure is wider than its
// field. Rather than overflow, it takes free columns to the left of the field. A figure that finds
// the text before it too close (wide file totals) starts one blank after that text instead, and
// the rest of the line moves right. Figures that fit are unmoved. Returns the column after the
// item, counted on past the last column.
int PrintDriveFigure(Console& console, std::string_view tmpl, int64_t figure) {
  const std::string text = FormatTemplateInFull(tmpl, figure);
  const size_t padding = text.find_first_not_of(' ');
  const int grown = static_cast<int>(text.size() - tmpl.size());
  const int natural = kDriveColumn - grown + static_cast<int>(padding);
  const int start = std::max(natural, console.column() + 1);
  console.TabTo(start);
  console.PrintInPlace(std::string_view(text).substr(padding));
  return start + static_cast<int>(text.size() - padding);
}

// The memory total keeps its column unless the drive figure before it reaches past; on a line
// that has no room left for it, it is left out, so the summary keeps to two lines.
void PrintMemoryTotal(RunState& run, int lineColumn) {
  Console& console = run.console;
  // The sign's space before the figure stays.
  const std::string item =
      TrimTrailingSpaces(DecimalText(ConventionalMemoryKb(run.dos))) + "K total DOS memory";
  console.SetColor(color::kBrown);
  if (lineColumn <= kMemoryColumn) {
    console.TabTo(kMemoryColumn);
    console.PrintLine(item);
  } else if (lineColumn + static_cast<int>(item.size()) - 1 <= Console::kColumns) {
    console.PrintLine(item);
  } else {
    console.PrintLine();
  }
}

void PrintFirstLine(RunState& run, int64_t count) {
  Console& console = run.console;
  const ListingTotals& totals = run.totals;
  if (!ListsOnlyDirectories(run.options) && count != 0 && totals.fileSeen) PrintFileBytes(run);
  console.SetColor(color::kLightGray);
  const int lineColumn =
      PrintDriveFigure(console, DriveTotalTemplate(run.options.commas, totals.driveTotalBytes),
                       totals.driveTotalBytes);
  PrintMemoryTotal(run, lineColumn);
}

void PrintCountNoun(RunState& run, int64_t count) {
  Console& console = run.console;
  if ((!run.totals.fileSeen && count != 0) || ListsOnlyDirectories(run.options)) {
    console.PrintText(count == 1 ? " Directory" : " Directories");
    return;
  }
  console.PrintText(" File");
  if (count != 1) console.PrintText("s");
}

void PrintSecondLine(RunState& run, int64_t count) {
  Console& console = run.console;
  const ListingTotals& totals = run.totals;
  console.SetColor(color::kWhite);
  console.TabTo(7);
  console.PrintNumber(count);
  PrintCountNoun(run, count);
  PrintDriveFigure(
      console, DriveFreeTemplate(run.options.commas, totals.driveTotalBytes, totals.driveFreeBytes),
      totals.driveFreeBytes);
  console.SetColor(color::kBrown);
  console.TabTo(kMemoryColumn);
  const int64_t freeMemory = int64_t{run.dos.FreeMemoryBytes()} + kFreeMemoryAllowance;
  console.PrintTemplate(run.options.commas ? "#######," : "####### ", freeMemory, false);
  console.PrintLine(" bytes free ");
}

}  // namespace

void PrintSummary(RunState& run) {
  if (!run.options.showHeadings || !run.options.showDecor) return;
  const int64_t count = SummaryCount(run.totals);
  Console& console = run.console;
  if (count == 0) {
    console.SetColor(color::kRed);
    console.PrintLine(CenterText("No Matching Files Found"));
  }
  console.SetColor(color::kLightGray);
  console.TabTo(0);
  PrintFirstLine(run, count);
  PrintSecondLine(run, count);
  console.SetColor(color::kLightGray);
}

}  // namespace tav
