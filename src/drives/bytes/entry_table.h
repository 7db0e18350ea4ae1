#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "drives/bytes/byte_source.h"

namespace tav {

// The table of `count` entries of `width` bytes at `at` in `source`, each read by `decode` (the
// block tables of VHD files and virtual machines' disks). The caller has bounded `count`, by the
// source's size where the table must lie in it; a table that does not fit fails as a read does.
template <class Entry>
std::vector<Entry> ReadEntryTable(ByteSource& source, uint64_t at, uint64_t count, size_t width,
                                  Entry (*decode)(const uint8_t*)) {
  std::vector<uint8_t> raw(count * width);
  source.ReadAt(at, raw.data(), raw.size());
  std::vector<Entry> table(count);
  for (size_t i = 0; i < table.size(); ++i) table[i] = decode(&raw[i * width]);
  return table;
}

}  // namespace tav
