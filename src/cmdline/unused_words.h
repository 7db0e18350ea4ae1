#pragma once

#include <string>
#include <vector>

#include "state/run_state.h"

namespace tav {

// Names on standard error the words of the command text (code page 437, as typed) that the
// listing does not use: "tav: not used: B.TXT". When `names`, every name the command text gave,
// look like what a shell made of a pattern (two or more plain names, no drive, path or
// wildcard), the line adds how to leave the pattern to tav, with one that matches them all:
// "(quote a pattern so that the shell leaves it to tav: tav '*.txt')". Nothing when `unused` is
// empty.
void TellUnusedWords(RunState& run, const std::vector<std::string>& unused,
                     const std::vector<std::string>& names);

// A DOS pattern that matches every one of `names` (at least one): their bases' common beginning
// and a "*" unless the bases are the same, then their extension when they share one, else "*".
std::string PatternOfNames(const std::vector<std::string>& names);

}  // namespace tav
