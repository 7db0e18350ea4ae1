#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "dos/platform.h"
#include "dos/services.h"

namespace tav {

// The DOS queries of the listing, each one interrupt function, change of directory or search
// behind a name. Drives are texts such as "C:".

// IOCTL 4408h. The carry flag is not looked at: after a failing call AX holds the error number,
// so only "function not supported" (1) reads as fixed, and an invalid drive reads as removable.
bool IsRemovableDrive(DosServices& dos, std::string_view drive);
// IOCTL 4409h. DX goes in as 0, so a failing call reads as a local drive.
bool IsRemoteDrive(DosServices& dos, std::string_view drive);
// Function 32h: whether the letter stands for another drive's directory, whose parameter block
// it then gets. A drive without a block (as for a redirector) has no other drive behind it.
bool IsLogicalDrive(DosServices& dos, std::string_view drive);
// IOCTL 4400h of standard output: a character device (the screen), not a file.
bool StdoutIsDevice(DosServices& dos);
// Function 1Bh: the cluster size in bytes of the current drive.
uint32_t ClusterBytes(DosServices& dos);
// Function 38h. The carry flag is not looked at: a failing call leaves the buffer zero, which
// reads as month-day-year on the 12-hour clock.
CountryFormats CountrySettings(DosServices& dos);
// Interrupt 12h.
int ConventionalMemoryKb(DosServices& dos);
// The screen's rows, from the BIOS data byte 0040:0084h (the last row's number from 0), read
// anew on every call; an adapter that leaves the byte 0 has the PC's 25 rows.
int ScreenRows(DosServices& dos);
// The screen's columns, from the BIOS data word 0040:004Ah, read anew on every call; a word of 0
// stands for the PC's 80 columns.
int ScreenColumns(DosServices& dos);

// A search of the current directory for its failure alone: a directory that may be entered but
// not read is refused here, as a change into a directory that cannot be read would be.
void RequireListable(DosServices& dos);
// A change of directory whose "path not found" gives false; any other failure is raised.
bool TryChangeDir(DosServices& dos, std::string_view path);
// The name of the entry the last search delivered, as FoundName puts it into the 12-character
// field of the search area.
std::string FoundNameText(DosServices& dos);

}  // namespace tav
