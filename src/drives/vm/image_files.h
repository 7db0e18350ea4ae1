#pragma once

#include <functional>
#include <memory>
#include <string>

#include "drives/bytes/byte_source.h"

namespace tav {

// How the files that a disk image names (a qcow2 image's backing file, a VMDK descriptor's
// extents) are reached: by the image's own path and a way to open a host path read-only. An image
// in memory has neither, and reaches no file.
struct ImageFiles {
  std::string path;
  std::function<std::unique_ptr<ByteSource>(const std::string& path)> open;
};

// The path of the file `name` that the image at `imagePath` names, as QEMU resolves it on both
// hosts: `name` itself when it is absolute (it begins with a slash or a backslash, or a drive
// letter and a colon), else `name` in the image's folder.
std::string PathBeside(const std::string& imagePath, const std::string& name);

// The file `name` (a "backing file", an "extent", as `what` says) beside the image, read-only,
// with its path in `opened`. One that cannot be opened is unknown media, its name the reason.
std::unique_ptr<ByteSource> OpenNamedFile(const ImageFiles& files, const std::string& name,
                                          const std::string& what, std::string& opened);

}  // namespace tav
