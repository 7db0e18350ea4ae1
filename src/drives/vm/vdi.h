#pragma once

#include <memory>

#include "drives/bytes/byte_source.h"

namespace tav {

// The disk inside a VirtualBox VDI image, fixed or dynamic, read through its block map; a block
// that is not allocated, or was discarded, reads as zeros. A differencing (or undo) image, whose
// parent holds the data, or a header or map that does not fit the file, is unknown media with the
// reason; a block placed past the end of the file fails when it is read.
std::unique_ptr<ByteSource> OpenVdiDisk(std::unique_ptr<ByteSource> file);

}  // namespace tav
