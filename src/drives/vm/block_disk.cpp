/*
 * Cuts a read at the blocks' edges, asks the subclass's Locate for each piece's place and fills
 * the buffer from memory, zeros or a source. The bounds are tested first, so Locate is asked about
 * blocks of the disk alone.
 */
#include "drives/vm/block_disk.h"

#include <algorithm>
#include <cstring>

#include "dos/failure.h"

namespace tav {

void BlockDisk::ReadAt(uint64_t offset, uint8_t* buffer, size_t length) {
  if (!Holds(offset, length)) throw DosFailure(failure::kGeneralFailure);
  while (length > 0) {
    const uint64_t within = offset % blockBytes_;
    const size_t piece = static_cast<size_t>(std::min<uint64_t>(length, blockBytes_ - within));
    const BlockPlace place = Locate(offset / blockBytes_);
    if (place.bytes) {
      std::memcpy(buffer, place.bytes + within, piece);
    } else if (!place.source) {
      std::memset(buffer, 0, piece);
    } else {
      const uint64_t at = place.offset + within;
      size_t held = piece;
      if (place.zerosPastEnd) {
        const uint64_t size = place.source->Size();
        // A backing disk of 1200 bytes, read at 1000 for 512, gives 200 bytes and then 312 zeros.
        held = at >= size ? 0 : static_cast<size_t>(std::min<uint64_t>(piece, size - at));
        std::memset(buffer + held, 0, piece - held);
      } else if (at < place.offset) {
        throw DosFailure(failure::kGeneralFailure);
      }
      if (held > 0) place.source->ReadAt(at, buffer, held);
    }
    buffer += piece;
    offset += piece;
    length -= piece;
  }
}

}  // namespace tav
