#pragma once

#include <unistd.h>

#include "os/unique_resource.h"

namespace tav {

struct DescriptorKind {
  using Value = int;
  static int None() { return -1; }
  static bool Holds(int fd) { return fd >= 0; }
  static void Close(int fd) { ::close(fd); }
};

// Owns one open file descriptor and closes it when done.
using UniqueFd = UniqueResource<DescriptorKind>;

}  // namespace tav
