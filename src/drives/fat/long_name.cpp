/*
 * Rebuilds a long name from pieces that arrive last part first. TakePiece fills units_ from the
 * back while missing_ counts down, and drops the run when a number or checksum does not fit.
 * NameFor converts the units only when missing_ is exactly 0 and the checksum matches the entry,
 * then resets, so no name carries over to a later entry.
 */
#include "drives/fat/long_name.h"

#include "drives/little_endian.h"
#include "text/utf8_to_cp437.h"

namespace tav {
namespace {

constexpr uint8_t kFirstPiece = 0x40;  // marks the piece that comes first, the name's last
constexpr int kMostPieces = 20;        // 255 characters
constexpr size_t kUnitsPerPiece = 13;
constexpr size_t kChecksumAt = 0x0D;
constexpr size_t kStoredNameBytes = 11;
constexpr char16_t kNameEnd = 0x0000;

// Where a piece holds its 13 UTF-16 units: 5, 6 and 2 of them.
struct UnitSpan {
  size_t offset;
  size_t count;
};
constexpr UnitSpan kUnitSpans[] = {{0x01, 5}, {0x0E, 6}, {0x1C, 2}};

// Rotates the sum right by one bit, then adds the next byte modulo 256: sum 01h and byte 41h give
// 80h + 0 + 41h = C1h.
uint8_t StoredNameChecksum(const uint8_t* entry) {
  uint8_t sum = 0;
  for (size_t i = 0; i < kStoredNameBytes; ++i) {
    sum = static_cast<uint8_t>(((sum & 1) << 7) + (sum >> 1) + entry[i]);
  }
  return sum;
}

}  // namespace

void LongNameAssembler::TakePiece(const uint8_t* entry) {
  const uint8_t number = entry[0];
  const uint8_t checksum = entry[kChecksumAt];
  // A piece with this bit starts a new run even while another is unfinished.
  if ((number & kFirstPiece) != 0) {
    const int count = number & ~kFirstPiece;
    if (count < 1 || count > kMostPieces) return Forget();
    units_.assign(static_cast<size_t>(count) * kUnitsPerPiece, kNameEnd);
    missing_ = count;
    checksum_ = checksum;
  } else if (missing_ <= 0 || number != missing_ || checksum != checksum_) {
    return Forget();
  }
  // With 2 pieces missing this is 13, so the piece fills units 13 to 25.
  size_t at = static_cast<size_t>(missing_ - 1) * kUnitsPerPiece;
  for (const UnitSpan& span : kUnitSpans) {
    for (size_t i = 0; i < span.count; ++i) units_[at++] = Le16(&entry[span.offset + 2 * i]);
  }
  --missing_;
}

std::string LongNameAssembler::NameFor(const uint8_t* entry) {
  const bool whole = missing_ == 0 && checksum_ == StoredNameChecksum(entry);
  std::string name;
  // A name that fills its last piece has no terminator, so the size ends the loop too.
  for (size_t i = 0; whole && i < units_.size() && units_[i] != kNameEnd; ++i) {
    const int byte = UnicodeToCp437(units_[i]);
    if (byte < 0) {
      name.clear();
      break;
    }
    name += static_cast<char>(byte);
  }
  Forget();
  return name;
}

void LongNameAssembler::Forget() {
  units_.clear();
  missing_ = -1;
}

}  // namespace tav
