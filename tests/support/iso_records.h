#pragma once

#include <cstdint>
#include <string>

#include "dos/drive.h"
#include "drives/iso/iso_volume.h"
#include "support/fat_image_file.h"

namespace tav::test {

// Where the directory `dir` of a CD image lies (the root for {}), by its primary volume
// descriptor's tree; its components are identifiers as the disc stores them, without ";1".
IsoExtent IsoDirectoryExtent(const FatImageFile& image, const DosPath& dir);

// Where the record of `name` (a file's, or a subdirectory's) lies in the directory `dir`: the
// `nth` of that name, counted from 0, as a file of several extents has one for each.
uint64_t IsoRecordOffset(const FatImageFile& image, const DosPath& dir, const std::string& name,
                         int nth = 0);

// Points the record of the subdirectory `name` in the directory `dir` at `target`, in both of
// its byte orders, as a damaged or crafted disc does.
void RelinkIsoDirectory(FatImageFile& image, const DosPath& dir, const std::string& name,
                        const IsoExtent& target);

}  // namespace tav::test
