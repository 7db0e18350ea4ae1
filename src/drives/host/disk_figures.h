#pragma once

#include <sys/statvfs.h>

#include "dos/drive.h"

namespace tav {

// The drive figures of a host file system: the cluster is the fragment, total and free are the
// fragments in all and those free to unprivileged users, all in 64 bits. Sectors of 512 bytes
// when they divide the cluster (larger ones when a cluster would need more than 255), else one
// sector of the cluster's size.
DiskFigures DiskFiguresOf(const struct statvfs& figures);

}  // namespace tav
