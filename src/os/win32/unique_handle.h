#pragma once

#include <windows.h>

#include "os/unique_resource.h"

namespace tav {

// What CreateFileW opens; INVALID_HANDLE_VALUE when it opened nothing.
struct HandleKind {
  using Value = HANDLE;
  static HANDLE None() { return INVALID_HANDLE_VALUE; }
  static bool Holds(HANDLE handle) { return handle != INVALID_HANDLE_VALUE; }
  static void Close(HANDLE handle) { CloseHandle(handle); }
};

// Owns one handle that CreateFileW opened and closes it when done.
using UniqueHandle = UniqueResource<HandleKind>;

}  // namespace tav
