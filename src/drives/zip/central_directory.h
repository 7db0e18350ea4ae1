#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "drives/bytes/byte_source.h"

namespace tav {

// One entry of an archive's central directory, as the listing and the member reader need it.
struct ZipEntry {
  std::string name;    // UTF-8: the stored name converted from code page 437 unless marked UTF-8
  uint8_t madeOn = 0;  // the host system of "version made by"
  uint16_t flags = 0;
  uint16_t method = 0;
  uint16_t date = 0;  // DOS date and time words, as stored
  uint16_t time = 0;
  uint32_t crc = 0;
  uint32_t externalAttributes = 0;
  uint64_t packedBytes = 0;
  uint64_t size = 0;
  uint64_t localHeader = 0;  // offset of the entry's local header
};

struct ZipArchive {
  std::vector<ZipEntry> entries;  // in the central directory's order
  std::string comment;            // the archive's comment, bytes as stored
};

// Whether `file` ends as a ZIP archive does: an end-of-central-directory record whose comment
// reaches the file's last byte.
bool IsZipArchive(ByteSource& file);

// The archive's central directory, ZIP64 records included; nothing of the members is read. A
// record that is damaged, cut short, or counts or places entries outside the archive is unknown
// media with the reason; so is an archive split over several disks.
ZipArchive ReadCentralDirectory(ByteSource& file);

}  // namespace tav
