/*
 * Tests an entry's time, date and size against the bounds in the options; a filter that is not set
 * lets the entry through. The bounds themselves are accepted. Times and dates are compared from
 * the largest unit down, a smaller unit deciding only when those above it are equal.
 */
#include "walk/filter_predicates.h"

namespace tav {

namespace {

// A bound field of -1 takes the entry's own value.
int Bound(int16_t field, int own) {
  // The field then ties and leaves the decision to the next one: with timeAfter, no hour and
  // minute 30, 9:10 fails and 9:45 passes.
  return field == -1 ? own : field;
}

}  // namespace

bool PassesTimeFilters(const OptionState& options, int hour, int minute) {
  if (options.timeAfter) {
    const int h = Bound(options.timeFrom.hour, hour);
    const int m = Bound(options.timeFrom.minute, minute);
    if (h > hour || (h == hour && m > minute)) return false;
  }
  if (options.timeBefore) {
    const int h = Bound(options.timeTo.hour, hour);
    const int m = Bound(options.timeTo.minute, minute);
    if (h < hour || (h == hour && m < minute)) return false;
  }
  return true;
}

bool PassesDateFilters(const OptionState& options, int year, int month, int day) {
  if (options.dateOn || options.dateAfter) {
    const int y = Bound(options.dateFrom.year, year);
    const int m = Bound(options.dateFrom.month, month);
    const int d = Bound(options.dateFrom.day, day);
    // A year of -1 accepts the given month and day in any year.
    if (options.dateOn && (y != year || m != month || d != day)) return false;
    if (options.dateAfter &&
        (y > year || (y == year && m > month) || (y == year && m == month && d > day))) {
      return false;
    }
  }
  if (options.dateBefore) {
    const int y = Bound(options.dateTo.year, year);
    const int m = Bound(options.dateTo.month, month);
    const int d = Bound(options.dateTo.day, day);
    if (y < year || (y == year && m < month) || (y == year && m == month && d < day)) return false;
  }
  return true;
}

// An upper bound of 0 imposes no limit.
bool PassesSizeFilters(const OptionState& options, int64_t size) {
  if (options.sizeMin && size < *options.sizeMin) return false;
  if (options.sizeMax && *options.sizeMax > 0 && size > *options.sizeMax) return false;
  return true;
}

}  // namespace tav
