#pragma once

#include <memory>

#include "drives/bytes/byte_source.h"
#include "drives/vm/image_files.h"

namespace tav {

// The disk inside a VMware sparse extent (a monolithic sparse VMDK, or a split disk's extent), or
// a stream-optimized one, whose grains are deflated and whose tables its footer places: read
// through its grain directory and tables, a grain that is not allocated, or is marked zero,
// reading as zeros. A differencing disk, or a header or directory that does not fit the file, is
// unknown media with the reason; a grain table or grain placed past the end of the file, or a
// grain that does not inflate, fails when it is read.
std::unique_ptr<ByteSource> OpenVmdkSparseDisk(std::unique_ptr<ByteSource> file);

// The disk that a VMDK descriptor file describes, its extents (flat, sparse or zero, as
// monolithicFlat, twoGbMaxExtentFlat and twoGbMaxExtentSparse disks have them) one after another,
// each file opened beside the descriptor. A descriptor that cannot be read, an extent of another
// kind, or a differencing disk, is unknown media with the reason.
std::unique_ptr<ByteSource> OpenVmdkDescriptorDisk(std::unique_ptr<ByteSource> file,
                                                   const ImageFiles& files);

// Whether the file's first bytes are a VMDK descriptor's.
bool IsVmdkDescriptor(ByteSource& file);

}  // namespace tav
