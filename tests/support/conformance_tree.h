#pragma once

#include <cstdint>
#include <string_view>

#include "dos/types.h"

namespace tav::test {

// One entry of the conformance tree. Directories come before their contents and the entries of
// each directory in byte order of their names, so that a drive listing in creation order and one
// listing in name order hold the same sequence.
struct ConformanceEntry {
  std::string_view path;  // absolute, "\" separated
  uint8_t attributes;     // 10h marks a directory; 01h read-only, 02h hidden, 04h system
  uint64_t size;          // 0 for directories
  int year, month, day, hour, minute, second;  // local time, even seconds
};

// Kept one entry per line so that a fixture script can read the rows with a pattern.
// clang-format off
inline constexpr ConformanceEntry kConformanceTree[] = {
    {"\\A.B",                0x20, 3,     1980,  1,  1,  0,  0,  0},
    {"\\BIG.DAT",            0x20, 70000, 2099, 12, 31, 23, 59, 58},
    {"\\DOCS",               0x10, 0,     1994,  3,  1,  9,  0,  0},
    {"\\DOCS\\A.TXT",        0x20, 100,   1994,  3,  2, 10, 11, 12},
    {"\\DOCS\\B.TXT",        0x21, 200,   1994,  3,  3, 11, 12, 14},
    {"\\DOCS\\DEEP",         0x10, 0,     1995,  6, 15, 12,  0,  0},
    {"\\DOCS\\DEEP\\Z.TXT",  0x20, 1,     1995,  6, 16, 13, 30, 58},
    {"\\DOCS\\NOTES.DOC",    0x20, 32768, 1996,  7,  4, 14,  1,  2},
    {"\\HIDDEN.TXT",         0x22, 50,    2001,  9,  8,  7,  6,  4},
    {"\\IO.SYS",             0x27, 40000, 1993,  5, 31,  5,  0,  0},
    {"\\NOEXT",              0x20, 10,    2010, 10, 10, 10, 10, 10},
    {"\\README.TXT",         0x20, 1234,  1994,  3,  7, 14,  5,  8},
    {"\\SECRET",             0x12, 0,     2020,  2, 29, 16, 20, 30},
    {"\\SECRET\\INSIDE.TXT", 0x20, 5,     2020,  3,  1,  8,  9, 10},
};
// clang-format on

// The tree's volume label, on drives that can carry one; delivered as "CONFORMT.REE".
inline constexpr std::string_view kConformanceLabel = "CONFORMTREE";

inline uint16_t DateOf(const ConformanceEntry& entry) {
  return PackDosDate(entry.year, entry.month, entry.day);
}
inline uint16_t TimeOf(const ConformanceEntry& entry) {
  return PackDosTime(entry.hour, entry.minute, entry.second);
}

}  // namespace tav::test
