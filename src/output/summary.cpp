#include "output/summary.h"

#include <string>
#include <string_view>

#include "dos/calls.h"
#include "output/palette.h"
#include "text/number_text.h"
#include "text/trim.h"

namespace tav {

namespace {

constexpr int64_t kLargestCommaFigure = 9'999'999;
constexpr int64_t kLargestNarrowDrive = 99'999'999;
constexpr int64_t kFreeMemoryAllowance = 70'624;

// A byte figure of the first line: grouped while it fits seven digits, else nine positions.
void PrintByteFigure(Console& console, bool commas, int64_t figure) {
  if (commas && figure <= kLargestCommaFigure) {
    console.PrintText(TrimSpaces(FormatCommaLong(figure, 2)));
  } else {
    console.PrintTemplate("#########", figure, false);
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
// field. Rather than overflow and push the memory column off the line, it takes free columns to
// the left of the field, keeping a blank after the text before it. Figures that fit are unmoved.
void PrintDriveFigure(Console& console, std::string_view tmpl, int64_t figure) {
  constexpr int kFieldColumn = 30;
  const auto overflows = [figure](std::string_view t) {
    return FormatTemplate(t, figure).front() == '%';
  };
  int column = kFieldColumn;
  std::string field(tmpl);
  while (overflows(field) && column - 1 > console.column()) {
    --column;
    field.insert(0, "#");
  }
  if (overflows(field)) {
    column = kFieldColumn;
    field = tmpl;
  }
  console.TabTo(column);
  console.PrintTemplate(field, figure, false);
}

void PrintFirstLine(RunState& run, int64_t count) {
  Console& console = run.console;
  const ListingTotals& totals = run.totals;
  if (!run.options.onlyDirs && count != 0 && totals.fileSeen) PrintFileBytes(run);
  console.SetColor(color::kLightGray);
  PrintDriveFigure(console, DriveTotalTemplate(run.options.commas, totals.driveTotalBytes),
                   totals.driveTotalBytes);
  console.SetColor(color::kBrown);
  console.TabTo(58);
  // The sign's space before the figure stays.
  console.PrintText(TrimTrailingSpaces(DecimalText(ConventionalMemoryKb(run.dos))));
  console.PrintLine("K total DOS memory");
}

void PrintCountNoun(RunState& run, int64_t count) {
  Console& console = run.console;
  if ((!run.totals.fileSeen && count != 0) || run.options.onlyDirs) {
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
  console.TabTo(58);
  const int64_t freeMemory = int64_t{run.dos.FreeMemoryBytes()} + kFreeMemoryAllowance;
  console.PrintTemplate(run.options.commas ? "#######," : "####### ", freeMemory, false);
  console.PrintLine(" bytes free ");
}

}  // namespace

void PrintSummary(RunState& run) {
  if (!run.options.showHeadings || !run.options.showDecor) return;
  ListingTotals& totals = run.totals;
  if (totals.lineCount != 0) totals.lineCount -= totals.headingLines;
  const int64_t count = totals.lineCount;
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
