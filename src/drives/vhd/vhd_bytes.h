#pragma once

#include <memory>

#include "drives/bytes/byte_source.h"

namespace tav {

// Whether `file` is a VHD: a footer ("conectix") in its last 512 bytes (511 in files of the
// first Virtual PC), or its copy in the first 512 bytes, as a dynamic disk keeps it.
bool IsVhd(ByteSource& file);

// The disk inside a VHD file, as a source of its own. A fixed disk is the bytes before the
// footer; a dynamic disk is read through its block allocation table, its unallocated blocks as
// zeros. A differencing disk, a footer or dynamic header whose checksum fails, or a table that
// does not fit the file or the disk, is unknown media with the reason; a block placed past the
// end of the file fails when it is read, as a bad sector does.
std::unique_ptr<ByteSource> OpenVhdDisk(std::unique_ptr<ByteSource> file);

}  // namespace tav
