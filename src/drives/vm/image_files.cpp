/*
 * Turns a file name stored in a disk image into a host path and opens it through the image's own
 * opener, rewording a failure as unknown media.
 */
#include "drives/vm/image_files.h"

#include "dos/failure.h"
#include "drives/media_fault.h"

namespace tav {

std::string PathBeside(const std::string& imagePath, const std::string& name) {
  const bool absolute =
      (!name.empty() && (name[0] == '/' || name[0] == '\\')) ||
      (name.size() >= 2 && name[1] == ':' &&
       ((name[0] >= 'A' && name[0] <= 'Z') || (name[0] >= 'a' && name[0] <= 'z')));
  if (absolute) return name;
  // Either slash ends the folder, so "base.img" named by "/vm/a.qcow2" gives "/vm/base.img"; an
  // image path without a folder leaves the name as it is.
  const size_t slash = imagePath.find_last_of("/\\");
  return slash == std::string::npos ? name : imagePath.substr(0, slash + 1) + name;
}

std::unique_ptr<ByteSource> OpenNamedFile(const ImageFiles& files, const std::string& name,
                                          const std::string& what, std::string& opened) {
  if (!files.open || files.path.empty()) {
    UnknownMedia("its " + what + " " + name + " is not reachable from an image in memory");
  }
  // Set before the open, so the path is known to the caller even when opening throws.
  opened = PathBeside(files.path, name);
  try {
    return files.open(opened);
  } catch (const DosFailure& failed) {
    const std::string why = failed.detail() ? failed.detail()->reason : "it cannot be read";
    if (failed.code() == failure::kNotReady)
      UnknownMedia("its " + what + " " + name + " is missing");
    UnknownMedia("its " + what + " " + name + " cannot be opened: " + why);
  }
}

}  // namespace tav
