/*
 * Shifts reads into a part of another source after checking them against the part's own length.
 */
#include "drives/bytes/byte_window.h"

#include "dos/failure.h"

namespace tav {

void ByteWindow::ReadAt(uint64_t offset, uint8_t* buffer, size_t length) {
  // The second test keeps the sum below from wrapping round to a low offset.
  if (!Holds(offset, length) || offset_ > UINT64_MAX - offset) {
    throw DosFailure(failure::kGeneralFailure);
  }
  source_->ReadAt(offset_ + offset, buffer, length);
}

}  // namespace tav
