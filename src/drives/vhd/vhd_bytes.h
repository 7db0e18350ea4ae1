#pragma once

#include <memory>

#include "drives/bytes/byte_source.h"

namespace tav {

// What a file's VHD footer ("conectix" in its last 512 bytes, 511 in files of the first Virtual
// PC, or its copy in the first 512, as a dynamic disk keeps it) proves of it. A footer is
// believed only when it fits the file: a fixed disk that fills the file before the footer at its
// end, or a dynamic (or differencing) disk whose header checks out. A VHD copied as the last file
// of a larger image leaves its footer at the image's end, where it fits neither.
enum class VhdEvidence {
  kNone,         // no footer
  kDoubtful,     // a footer that proves nothing: damaged, or not the file's own
  kFixedDisk,    // a fixed disk's footer that fits the file
  kDynamicDisk,  // a dynamic or differencing disk's footer whose header checks out
};
VhdEvidence VhdEvidenceOf(ByteSource& file);

// The disk inside a VHD file, as a source of its own. A fixed disk is the bytes before the
// footer; a dynamic disk is read through its block allocation table, its unallocated blocks as
// zeros. A footer that proves nothing, a differencing disk, or a table that does not fit the file
// or the disk, is unknown media with the reason; a block placed past the end of the file fails
// when it is read, as a bad sector does.
std::unique_ptr<ByteSource> OpenVhdDisk(std::unique_ptr<ByteSource> file);

}  // namespace tav
