#pragma once

#include <functional>
#include <memory>
#include <string>

#include "drives/bytes/byte_source.h"

namespace tav {

// Opens the disk that an image names as the one under it (its backing file), by the name the
// image stores and whether the image says it is a raw disk.
using BackingOpener = std::function<std::unique_ptr<ByteSource>(const std::string& name, bool raw)>;

// The disk inside a qcow2 image (version 2 or 3, as QEMU writes them), read through its L1 and
// L2 tables: a cluster that is not allocated reads from the backing disk where there is one, else
// as zeros, as does one marked zero; a compressed cluster is inflated. An encrypted image, one of
// zstd-compressed clusters, one whose data lies in another file, or a header or L1 table that
// does not fit the file, is unknown media with the reason. An L2 table or a cluster placed past
// the end of the file, or a compressed cluster that does not inflate, fails when it is read, as a
// bad sector does.
std::unique_ptr<ByteSource> OpenQcow2Disk(std::unique_ptr<ByteSource> file,
                                          const BackingOpener& openBacking);

}  // namespace tav
