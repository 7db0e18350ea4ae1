// The second pass: when the first one accepted no file, the file pattern may name a
// directory; the first probe that enters one decides what is listed.
#include "walk/second_pass.h"

#include "dos/calls.h"
#include "text/substring.h"
#include "walk/directory_pass.h"

namespace tav {

namespace {

void ListAt(RunState& run, const std::string& dir, const std::string& pattern) {
  run.location.listDir = dir;
  run.location.pattern = pattern;
  run.dos.ChangeDirectory(dir);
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
  const size_t slash = LastIndexOfChar(pattern, '\\');
  if (slash > 0) {
    const std::string dirPart = pattern.substr(0, slash - 1);
    if (TryChangeDir(run.dos, dirPart)) ListAt(run, dir + "\\" + dirPart, pattern.substr(slash));
    return;
  }
  if (TryChangeDir(run.dos, pattern)) return ListAt(run, pattern, "*.*");
  if (TryChangeDir(run.dos, "\\" + pattern)) ListAt(run, "\\" + pattern, "*.*");
}

}  // namespace tav
