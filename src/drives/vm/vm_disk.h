#pragma once

#include <memory>

#include "drives/bytes/byte_source.h"
#include "drives/vm/image_files.h"

namespace tav {

// The virtual machines' disk files, each told by the signature at its start: qcow2 (QEMU), VDI
// (VirtualBox), a VMDK sparse extent or descriptor (VMware), VHDX (Hyper-V).
bool IsVmDiskFile(ByteSource& file);

// The disk inside a file that IsVmDiskFile tells, as a source of its own; what it names (a
// backing file, an extent) is opened through `files`. A backing file is followed read-only, as
// a disk of any of these kinds or a raw one, down a chain of at most 16 that never comes back to
// a file it has passed. What cannot be read is unknown media with the reason.
std::unique_ptr<ByteSource> OpenVmDisk(std::unique_ptr<ByteSource> file, const ImageFiles& files);

}  // namespace tav
