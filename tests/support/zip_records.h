#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace tav::test {

// One member of an archive a test builds: its name and data as stored, and the fields of its
// central record.
struct ZipMember {
  std::string name{};
  std::string data{};
  bool deflate = false;      // deflated (method 8), else stored (0)
  uint16_t method = 0xFFFF;  // another method number to record, for a member of that method
  uint8_t madeOn = 3;        // the host of "version made by": 3 Unix, 0 DOS
  uint32_t external = 0100644u << 16;
  uint16_t flags = 0;
  uint16_t date = (14 << 9) | (3 << 5) | 4;  // 1994-03-04
  uint16_t time = (5 << 11) | (6 << 5) | 7;  // 05:06:14
  std::string extra{};                       // the central record's extra field
};

struct ZipLayout {
  std::vector<ZipMember> members;
  std::string comment;
  bool zip64 = false;  // sizes and offsets in ZIP64 fields, and the ZIP64 end records
  std::string prefix;  // bytes before the archive, as a self-extracting program's
};

// An archive's bytes and where its records lie, so that a test can damage one.
struct BuiltZip {
  std::vector<uint8_t> bytes;
  std::vector<uint64_t> localAt;    // each member's local header
  std::vector<uint64_t> centralAt;  // each member's central record
  uint64_t zip64EndAt = 0;          // the ZIP64 end record and its locator, in a ZIP64 archive
  uint64_t locatorAt = 0;
  uint64_t endAt = 0;  // the end of central directory record
};

BuiltZip BuildZip(const ZipLayout& layout);

// An Info-ZIP Unicode path field for the stored name `stored`: `utf8` is the name.
std::string UnicodePathField(const std::string& stored, const std::string& utf8);

void PutLe16(std::vector<uint8_t>& bytes, uint64_t at, uint16_t value);
void PutLe32(std::vector<uint8_t>& bytes, uint64_t at, uint32_t value);
void PutLe64(std::vector<uint8_t>& bytes, uint64_t at, uint64_t value);

}  // namespace tav::test
