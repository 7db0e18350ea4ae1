#include "cmdline/resolve_path.h"

#include "dos/calls.h"
#include "text/substring.h"

namespace tav {

namespace {

// s is the pattern after its leading "\"; k the position (from 1) of its last "\".
void ResolveBelowRoot(RunState& run, const std::string& s, size_t k) {
  ListingLocation& loc = run.location;
  const size_t m = s.size();
  if (k == 0) {
    if (TryChangeDir(run.dos, "\\" + s)) {
      loc.listDir = s;
      loc.pattern.clear();
    } else {
      loc.listDir = "\\";
      loc.pattern = s;
    }
  } else if (k == 1) {
    loc.pattern = s.substr(1);
  } else if (k == m) {
    loc.listDir = s.substr(0, m - 1);
    loc.pattern.clear();
  } else {
    const std::string head = s.substr(0, k - 1);
    const std::string tail = s.substr(k);
    if (TryChangeDir(run.dos, "\\" + head + "\\" + tail)) {
      loc.listDir = head + "\\" + tail;
      loc.pattern.clear();
    } else {
      loc.listDir = head;
      loc.pattern = tail;
    }
  }
}

}  // namespace

// A relative path stays in the pattern: it is searched from the current directory,
// and the second pass tries it as a directory. The directories set here lack their leading "\";
// the caller adds it.
void ResolvePath(RunState& run) {
  ListingLocation& loc = run.location;
  if (loc.pattern == "\\") {
    loc.pattern.clear();
    loc.listDir = "\\";
    return;
  }
  if (loc.pattern.size() <= 1 || loc.pattern[0] != '\\') return;
  const std::string s = loc.pattern.substr(1);
  ResolveBelowRoot(run, s, LastIndexOfChar(s, '\\'));
}

}  // namespace tav
