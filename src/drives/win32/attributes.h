#pragma once

#include <windows.h>

#include <cstdint>

namespace tav {

// Whether an entry is a reparse point that leads elsewhere: a junction or a symbolic link. Other
// reparse points (cloud placeholders, deduplicated files) stand for themselves.
bool IsLinkEntry(DWORD attributes, DWORD reparseTag);

// The DOS attributes of an entry as the file system keeps them: read-only, hidden, system,
// directory and archive. A link is listed as a system entry without the directory bit, so that a
// walk never goes through it, as links are on POSIX; and so is a directory that `leadsBack` into
// the path it is listed on.
uint8_t DosAttributesOf(DWORD attributes, DWORD reparseTag, bool leadsBack);

}  // namespace tav
