#include "cmdline/resolve_path.h"

#include "dos/calls.h"
#include "dos/path_text.h"
#include "text/substring.h"

namespace tav {

namespace {

// `path` is the pattern after its leading "\"; `lastSlash` the position (from 1) of its last "\".
void ResolveBelowRoot(RunState& run, const std::string& path, size_t lastSlash) {
  ListingLocation& loc = run.location;
  if (lastSlash == 0) {
    if (TryChangeDir(run.dos, "\\" + path)) {
      loc.listDir = path;
      loc.pattern.clear();
    } else {
      loc.listDir = "\\";
      loc.pattern = path;
    }
  } else if (lastSlash == 1) {
    loc.pattern = path.substr(1);
  } else if (lastSlash == path.size()) {
    loc.listDir = path.substr(0, path.size() - 1);
    loc.pattern.clear();
  } else {
    const std::string head = path.substr(0, lastSlash - 1);
    const std::string tail = path.substr(lastSlash);
    if (TryChangeDir(run.dos, "\\" + head + "\\" + tail)) {
      loc.listDir = head + "\\" + tail;
      loc.pattern.clear();
    } else {
      loc.listDir = head;
      loc.pattern = tail;
    }
  }
}

// A relative path's directory part is entered, so that the pass lists that directory under its
// own heading and walks below it; the last name stays the pattern, which the second pass tries
// as a directory. A directory part that cannot be entered stays in the pattern.
void ResolveRelative(RunState& run) {
  ListingLocation& loc = run.location;
  const size_t lastSlash = LastIndexOfChar(loc.pattern, '\\');
  if (lastSlash == 0) return;
  const std::string dir = loc.pattern.substr(0, lastSlash - 1);
  if (!TryChangeDir(run.dos, dir)) return;
  loc.listDir = ResolvedDirectoryText(dir, loc.listDir);
  loc.pattern.erase(0, lastSlash);
}

}  // namespace

// The directories set here for an absolute path lack their leading "\"; the caller adds it.
void ResolvePath(RunState& run) {
  ListingLocation& loc = run.location;
  if (loc.pattern == "\\") {
    loc.pattern.clear();
    loc.listDir = "\\";
    return;
  }
  if (loc.pattern.empty() || loc.pattern[0] != '\\') return ResolveRelative(run);
  const std::string path = loc.pattern.substr(1);
  ResolveBelowRoot(run, path, LastIndexOfChar(path, '\\'));
}

}  // namespace tav
