#pragma once

namespace tav {

namespace exit_status {
inline constexpr int kOk = 0;              // a listing, a page, a silent exclusion stop
inline constexpr int kFailure = 1;         // every failure report, "Invalided Driveway"
inline constexpr int kBadArgument = 2;     // an unusable date, time, size or target-drive argument
inline constexpr int kBroken = 130;        // Esc or Ctrl-C ended the listing
inline constexpr int kOutputClosed = 141;  // the reader of standard output went away
}  // namespace exit_status

}  // namespace tav
