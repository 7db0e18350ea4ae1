#pragma once

#include <memory>
#include <optional>
#include <string>

#include "drives/bytes/byte_source.h"
#include "drives/zip/central_directory.h"

namespace tav {

// Whether `file` is a ZIP archive: its end record ends it, and its first sectors are no disk's
// (a FAT boot sector, a partition table, a CD's descriptor), whatever file the disk ends with.
bool IsZipFile(ByteSource& file);

// The disk image in an archive, inflated into memory: the member `member` names (FindMember),
// or without one the archive's sole file when it starts as a disk does (a zipped floppy, an
// .IMZ), or when `partitionAsked` whatever that sole file holds. None when the archive is to be
// listed as it is. A member that is not there, or cannot be read, is unknown media with the reason.
std::unique_ptr<ByteSource> ImageInArchive(ByteSource& file, const ZipArchive& archive,
                                           const std::optional<std::string>& member,
                                           bool partitionAsked);

}  // namespace tav
