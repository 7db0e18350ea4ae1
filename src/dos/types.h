#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "dos/error_numbers.h"

namespace tav {

struct DosVersion {
  int major = 0;
  int minor = 0;
};

struct DosToday {
  int month = 0;
  int day = 0;
  int year = 0;
  int weekday = 0;  // 1 Sunday .. 7 Saturday
};

struct FoundTimeValue {
  int hour = 0;
  int minute = 0;
  int second = 0;
};

struct FoundDateValue {
  int month = 0;
  int day = 0;
  int year = 0;
};

// The register record of the interrupt call; the extended form adds DS and ES.
struct InterruptRegisters {
  uint16_t ax = 0, bx = 0, cx = 0, dx = 0, bp = 0, si = 0, di = 0, flags = 0;
};

// The codes of the keys that the program tells apart, as the keyboard services deliver them.
namespace key {
inline constexpr int kNone = 0;  // no key is waiting
inline constexpr int kCtrlC = 3;
inline constexpr int kBackspace = 8;
inline constexpr int kEnter = 13;
inline constexpr int kEsc = 27;
}  // namespace key

// A segment register of FFFFh in the request is left unchanged by the call.
inline constexpr uint16_t kUnchangedSegment = 0xFFFF;

struct InterruptRegistersEx : InterruptRegisters {
  uint16_t ds = kUnchangedSegment, es = kUnchangedSegment;
};

inline constexpr uint16_t kCarryFlag = 0x0001;
// What functions 1Bh and 32h leave in AL for a drive that does not exist.
inline constexpr uint8_t kNoSuchDrive = 0xFF;

// Attribute bits of a directory entry.
namespace attr {
inline constexpr uint8_t kReadOnly = 0x01;
inline constexpr uint8_t kHidden = 0x02;
inline constexpr uint8_t kSystem = 0x04;
inline constexpr uint8_t kVolume = 0x08;
inline constexpr uint8_t kDirectory = 0x10;
inline constexpr uint8_t kArchive = 0x20;
inline constexpr uint8_t kAll = 0x3F;  // as a search mask: every entry but the volume label
}  // namespace attr

// Which subdirectories a walk goes into: a directory, and when hidden or system, only when such
// entries are asked for; none that the listing leaves out by its read-only or archive bit. The walk
// and whatever reads ahead of it go by this one rule.
struct DescendRule {
  bool withHidden = false;
  bool withSystem = false;
  bool withoutReadOnly = false;
  bool withoutArchive = false;

  constexpr bool Admits(uint8_t attributes) const {
    if (!(attributes & attr::kDirectory)) return false;
    if ((attributes & attr::kSystem) && !withSystem) return false;
    if ((attributes & attr::kHidden) && !withHidden) return false;
    if ((attributes & attr::kReadOnly) && withoutReadOnly) return false;
    if ((attributes & attr::kArchive) && withoutArchive) return false;
    return true;
  }
};

// What a walk of the subdirectories does in each directory it enters: it lists the entries whose
// name `pattern` (a name, no directory) matches, only its directories when `directoriesOnly`, and
// goes into the subdirectories `descend` admits.
struct WalkPlan {
  DescendRule descend;
  std::string pattern = "*.*";
  bool directoriesOnly = false;
};

// What FindFirst and FindNext return: an entry was delivered, or the DOS error number that says
// why none was.
enum class SearchStatus : int {
  kFound = 0,
  kFileNotFound = dos_error::kFileNotFound,
  kPathNotFound = dos_error::kPathNotFound,
  kNoMoreFiles = dos_error::kNoMoreFiles,
  kEmptyPattern = -1,  // nothing was searched
};

// What tells one directory of a drive from every other while it exists, whatever it is named (a
// host's device and inode): a walk knows by it a directory found again under another name, or
// another directory found under a name it knew.
struct DirectoryId {
  uint64_t volume = 0;
  uint64_t node = 0;
  bool operator==(const DirectoryId&) const = default;
};
struct DirectoryIdHash {
  size_t operator()(const DirectoryId& id) const {
    return id.node * 0x9E3779B97F4A7C15u ^ id.volume;
  }
};

// DOS date and time words as stored in a directory entry.
inline constexpr uint16_t PackDosDate(int year, int month, int day) {
  return static_cast<uint16_t>(((year - 1980) << 9) | (month << 5) | day);
}
inline constexpr uint16_t PackDosTime(int hour, int minute, int second) {
  return static_cast<uint16_t>((hour << 11) | (minute << 5) | (second / 2));
}

}  // namespace tav
