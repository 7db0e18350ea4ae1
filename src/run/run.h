#pragma once

#include "console/console.h"
#include "dos/services.h"
#include "run/records.h"

namespace tav {

// One run of the program: its three records and the services it works through. Built afresh
// for every run, so that runs share nothing.
struct Run {
  Run(DosServices& dosServices, Console& screen) : dos(dosServices), console(screen) {}

  DosServices& dos;
  Console& console;
  OptionState options;
  ListingLocation location;
  ListingTotals totals;
};

}  // namespace tav
