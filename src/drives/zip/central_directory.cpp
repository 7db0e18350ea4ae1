#include "drives/zip/central_directory.h"

#include <algorithm>
#include <span>
#include <string_view>

#include "drives/little_endian.h"
#include "drives/media_fault.h"
#include "drives/partition/crc32.h"
#include "text/cp437_to_utf8.h"

namespace tav {
namespace {

constexpr uint32_t kEndSignature = 0x06054B50;
constexpr uint32_t kZip64EndSignature = 0x06064B50;
constexpr uint32_t kZip64LocatorSignature = 0x07064B50;
constexpr uint32_t kCentralSignature = 0x02014B50;
constexpr uint64_t kEndBytes = 22;
constexpr uint64_t kZip64EndBytes = 56;
constexpr uint64_t kZip64LocatorBytes = 20;
constexpr uint64_t kCentralBytes = 46;
constexpr uint64_t kMostCommentBytes = 0xFFFF;
constexpr uint16_t kUtf8NameFlag = 0x0800;
constexpr uint16_t kZip64Field = 0x0001;
constexpr uint16_t kUnicodePathField = 0x7075;
constexpr uint16_t kFull16 = 0xFFFF;
constexpr uint32_t kFull32 = 0xFFFFFFFF;

// Where the central directory lies, as the end records say.
struct DirectoryBounds {
  uint64_t entries = 0;
  uint64_t bytes = 0;
  uint64_t offset = 0;
  uint64_t endsAt = 0;  // where the first end record starts: the directory ends there
  std::string comment;
};

std::vector<uint8_t> ReadBytes(ByteSource& file, uint64_t offset, uint64_t length) {
  std::vector<uint8_t> bytes(length);
  file.ReadAt(offset, bytes.data(), bytes.size());
  return bytes;
}

// The offset of the end record, searched back from the end over the longest comment; the record
// must be one whose comment ends the file.
std::optional<uint64_t> FindEndRecord(ByteSource& file) {
  if (file.Size() < kEndBytes) return std::nullopt;
  const uint64_t tail = std::min(file.Size(), kEndBytes + kMostCommentBytes);
  const uint64_t tailStart = file.Size() - tail;
  const std::vector<uint8_t> bytes = ReadBytes(file, tailStart, tail);
  for (uint64_t at = tail - kEndBytes + 1; at-- > 0;) {
    if (Le32(&bytes[at]) == kEndSignature && at + kEndBytes + Le16(&bytes[at + 20]) == tail) {
      return tailStart + at;
    }
  }
  return std::nullopt;
}

// A ZIP64 archive puts its counts and offsets, when they do not fit the end record, in a record
// of its own that a locator just before the end record points to.
void ReadZip64End(ByteSource& file, uint64_t endAt, DirectoryBounds& place) {
  if (endAt < kZip64LocatorBytes) return;
  const std::vector<uint8_t> locator =
      ReadBytes(file, endAt - kZip64LocatorBytes, kZip64LocatorBytes);
  if (Le32(&locator[0]) != kZip64LocatorSignature) return;
  if (Le32(&locator[16]) > 1) UnknownMedia("the archive is split over several disks");
  const uint64_t locatorAt = endAt - kZip64LocatorBytes;
  uint64_t recordAt = Le64(&locator[8]);
  if (recordAt > locatorAt || locatorAt - recordAt < kZip64EndBytes) {
    UnknownMedia("the archive's ZIP64 locator points outside the archive");
  }
  std::vector<uint8_t> record = ReadBytes(file, recordAt, kZip64EndBytes);
  // Bytes before the archive shift the record from where the locator says: it lies just before
  // the locator then.
  if (Le32(&record[0]) != kZip64EndSignature && recordAt != locatorAt - kZip64EndBytes) {
    recordAt = locatorAt - kZip64EndBytes;
    record = ReadBytes(file, recordAt, kZip64EndBytes);
  }
  if (Le32(&record[0]) != kZip64EndSignature) {
    UnknownMedia("the archive's ZIP64 end record is missing");
  }
  if (Le32(&record[16]) != 0 || Le32(&record[20]) != 0) {
    UnknownMedia("the archive is split over several disks");
  }
  place.entries = Le64(&record[32]);
  place.bytes = Le64(&record[40]);
  place.offset = Le64(&record[48]);
  place.endsAt = recordAt;
}

DirectoryBounds ReadEndRecords(ByteSource& file) {
  const std::optional<uint64_t> endAt = FindEndRecord(file);
  if (!endAt) UnknownMedia("the archive has no end of central directory record");
  const std::vector<uint8_t> end = ReadBytes(file, *endAt, file.Size() - *endAt);
  DirectoryBounds place;
  place.entries = Le16(&end[10]);
  place.bytes = Le32(&end[12]);
  place.offset = Le32(&end[16]);
  place.endsAt = *endAt;
  place.comment.assign(end.begin() + kEndBytes, end.end());
  if (Le16(&end[4]) != 0 && Le16(&end[4]) != kFull16) {
    UnknownMedia("the archive is split over several disks");
  }
  ReadZip64End(file, *endAt, place);
  return place;
}

// The extra field `id` of a central record's extra data; empty when there is none.
std::span<const uint8_t> ExtraField(std::span<const uint8_t> extra, uint16_t id) {
  for (size_t at = 0; at + 4 <= extra.size();) {
    const size_t length = Le16(&extra[at + 2]);
    if (at + 4 + length > extra.size()) break;
    if (Le16(&extra[at]) == id) return extra.subspan(at + 4, length);
    at += 4 + length;
  }
  return {};
}

// The values the ZIP64 field holds, in its order, for those the record marks as too large.
void TakeZip64Values(std::span<const uint8_t> extra, ZipEntry& entry) {
  const std::span<const uint8_t> field = ExtraField(extra, kZip64Field);
  size_t at = 0;
  const auto take = [&](uint64_t& value) {
    if (value != kFull32) return;
    if (at + 8 > field.size()) UnknownMedia("an entry of the archive lacks its ZIP64 sizes");
    value = Le64(&field[at]);
    at += 8;
  };
  take(entry.size);
  take(entry.packedBytes);
  take(entry.localHeader);
}

// The name as UTF-8: as stored when the entry says so, else from an Info-ZIP Unicode path field
// that was written for this very name (it carries the stored name's CRC), else code page 437.
std::string NameOf(std::span<const uint8_t> stored, std::span<const uint8_t> extra,
                   uint16_t flags) {
  const std::string_view raw(reinterpret_cast<const char*>(stored.data()), stored.size());
  if ((flags & kUtf8NameFlag) != 0) return std::string(raw);
  const std::span<const uint8_t> unicode = ExtraField(extra, kUnicodePathField);
  if (unicode.size() > 5 && unicode[0] == 1 && Le32(&unicode[1]) == Crc32(stored)) {
    return std::string(reinterpret_cast<const char*>(&unicode[5]), unicode.size() - 5);
  }
  return Cp437NameToUtf8(raw);
}

// Decodes the record at `at` of the directory's bytes and moves `at` past it.
ZipEntry DecodeRecord(std::span<const uint8_t> directory, size_t& at) {
  if (directory.size() - at < kCentralBytes || Le32(&directory[at]) != kCentralSignature) {
    UnknownMedia("the archive's central directory is damaged");
  }
  const uint8_t* record = &directory[at];
  const size_t nameBytes = Le16(record + 28);
  const size_t extraBytes = Le16(record + 30);
  const size_t commentBytes = Le16(record + 32);
  if (directory.size() - at - kCentralBytes < nameBytes + extraBytes + commentBytes) {
    UnknownMedia("the archive's central directory is cut short");
  }
  ZipEntry entry;
  entry.madeOn = record[5];
  entry.flags = Le16(record + 8);
  entry.method = Le16(record + 10);
  entry.time = Le16(record + 12);
  entry.date = Le16(record + 14);
  entry.crc = Le32(record + 16);
  entry.packedBytes = Le32(record + 20);
  entry.size = Le32(record + 24);
  entry.externalAttributes = Le32(record + 38);
  entry.localHeader = Le32(record + 42);
  const std::span<const uint8_t> name = directory.subspan(at + kCentralBytes, nameBytes);
  const std::span<const uint8_t> extra =
      directory.subspan(at + kCentralBytes + nameBytes, extraBytes);
  TakeZip64Values(extra, entry);
  entry.name = NameOf(name, extra, entry.flags);
  at += kCentralBytes + nameBytes + extraBytes + commentBytes;
  return entry;
}

}  // namespace

bool IsZipArchive(ByteSource& file) {
  return FindEndRecord(file).has_value();
}

// Bytes before the archive (a self-extracting program's) shift every offset the records give;
// how far, the end of the directory tells: it ends where the end records begin.
ZipArchive ReadCentralDirectory(ByteSource& file) {
  const DirectoryBounds place = ReadEndRecords(file);
  if (place.bytes > place.endsAt || place.offset > place.endsAt - place.bytes) {
    UnknownMedia("the archive's central directory lies outside the archive");
  }
  const uint64_t shift = place.endsAt - place.bytes - place.offset;
  if (place.entries > place.bytes / kCentralBytes) {
    UnknownMedia("the archive counts more entries than its central directory holds");
  }
  const uint64_t directoryAt = place.offset + shift;
  const std::vector<uint8_t> directory = ReadBytes(file, directoryAt, place.bytes);
  ZipArchive archive;
  archive.comment = place.comment;
  archive.entries.reserve(place.entries);
  size_t at = 0;
  for (uint64_t i = 0; i < place.entries; ++i) {
    ZipEntry entry = DecodeRecord(directory, at);
    if (entry.localHeader > place.offset || entry.packedBytes > place.offset - entry.localHeader) {
      UnknownMedia("an entry of the archive lies outside the archive");
    }
    entry.localHeader += shift;
    archive.entries.push_back(std::move(entry));
  }
  return archive;
}

}  // namespace tav
