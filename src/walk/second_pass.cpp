// The second pass: when the first one accepted no file, the file pattern may name a
// directory; the first probe that enters one decides what is listed.
#include "walk/second_pass.h"

#include "dos/calls.h"
#include "dos/path_text.h"
#include "text/substring.h"
#include "walk/directory_pass.h"

namespace tav {

namespace {

// The heading names the directory entered, "." and ".." resolved as the change resolved them.
void ListAt(RunState& run, const std::string& dir, const std::string& pattern) {
  run.dos.ChangeDirectory(dir);
  run.location.listDir = ResolvedDirectoryText(dir, run.location.listDir);
  run.location.pattern = pattern;
  RequireListable(run.dos);
  RunDirectoryPass(run);
}

}  // namespace

void ListSpecAsDirectory(RunState& run) {
  ListingLocation& location = run.location;
  if (location.listDir == "\\") location.listDir.clear();
  const std::string dir = location.listDir;
  const std::string pattern = location.pattern;

  if (TryChangeDir(run.dos, dir + "\\" + pattern)) return ListAt(run, dir + "\\" + pattern, "*.*");
  // Locating the listing entered the directory part of a relative pattern where it could: one
  // still in the pattern names no directory here, and the root is not tried for it.
  if (LastIndexOfChar(pattern, '\\') > 0) return;
  if (TryChangeDir(run.dos, pattern)) return ListAt(run, pattern, "*.*");
  if (TryChangeDir(run.dos, "\\" + pattern)) ListAt(run, "\\" + pattern, "*.*");
}

}  // namespace tav
