#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "dos/failure.h"
#include "state/run_state.h"

namespace tav {

// The lines on standard error that tell what went wrong, beside what standard output shows:
// "tav: " and the message without its bells, then the host's detail where a host call caused it.
// The console is flushed first, so that on a terminal the line stands where the listing stopped.
void TellError(RunState& run, std::string_view message,
               const std::optional<FailureDetail>& detail = std::nullopt);

// A directory that a walk left out: "tav: cannot list C:\\DIR (/host/dir): Permission denied", or
// without the host's detail, in the failure's words: "tav: cannot list C:\\DIR: path not found".
void TellDirectoryLeftOut(RunState& run, std::string_view dosPath, const DosFailure& failed);

// A directory that a walk could not go on in, as the way to it went: "tav: cannot go on in
// C:\\DIR (/host/dir): No such file or directory".
void TellDirectoryLost(RunState& run, std::string_view dosPath, const DosFailure& failed);

// Each character of the command text that code page 437 has no form for, one line each:
// "tav: U+20AC "€" has no code page 437 form: read as "?"". A control character is named by its
// number alone.
void TellUnmappedCharacters(RunState& run, const std::u32string& unmapped);

}  // namespace tav
