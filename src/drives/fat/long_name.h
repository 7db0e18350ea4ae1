#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace tav {

// Gathers the VFAT long name that the long-name entries (attribute 0Fh) in front of a directory
// entry spell, as a directory's entries go by in order: the piece with the highest number and the
// 40h bit first, down to piece 1, then the 8.3 entry they belong to, each piece carrying the
// checksum of that entry's stored name.
class LongNameAssembler {
 public:
  void TakePiece(const uint8_t* entry);
  // The long name of the 8.3 entry `entry` in code page 437, and a fresh start. "" when the pieces
  // before it do not add up (a number out of turn, a checksum of another name, a piece missing),
  // as DOS ignores them then, and when a character has no code page 437 form, since no path
  // could name it.
  std::string NameFor(const uint8_t* entry);
  // A deleted entry or a label breaks a run of pieces.
  void Forget();

 private:
  std::vector<char16_t> units_;  // 13 per piece, piece 1 first
  int missing_ = -1;             // pieces still to come; -1: no run is under way
  uint8_t checksum_ = 0;
};

}  // namespace tav
