#pragma once

#include <memory>

#include "drives/bytes/byte_source.h"

namespace tav {

// The disk inside a Hyper-V VHDX file, fixed or dynamic: the current of its two headers and the
// first sound copy of its region table (each by its CRC-32C), its metadata, and its block
// allocation table, a block that is not present reading as zeros. A file whose log is not empty
// (a writer must replay it first, and tav only reads), a differencing disk, or headers, tables or
// metadata that are damaged or do not fit the file, are unknown media with the reason; a block
// placed past the end of the file fails when it is read.
std::unique_ptr<ByteSource> OpenVhdxDisk(std::unique_ptr<ByteSource> file);

}  // namespace tav
