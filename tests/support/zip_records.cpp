/*
 * Assembles a ZIP archive in memory, byte by byte, and reports where each record begins so that a
 * test can overwrite fields with the PutLe functions. BuildZip appends each member's local header
 * and data to the output while it collects the central records in a second string, which follows
 * the last member. The end records come last because they need the size and position of that
 * directory. Offsets written into the archive leave out the prefix, while those in BuiltZip count
 * it.
 */
#include "support/zip_records.h"

#include <zlib.h>

#include <span>
#include <stdexcept>

#include "drives/partition/crc32.h"

namespace tav::test {
namespace {

constexpr uint32_t kFull32 = 0xFFFFFFFF;

// Low byte first whatever the host's byte order: 0x1234 is appended as 34 12. The wider forms
// build on this one.
void Add16(std::string& out, uint16_t value) {
  out += static_cast<char>(value & 0xFF);
  out += static_cast<char>(value >> 8);
}
void Add32(std::string& out, uint32_t value) {
  Add16(out, static_cast<uint16_t>(value));
  Add16(out, static_cast<uint16_t>(value >> 16));
}
void Add64(std::string& out, uint64_t value) {
  Add32(out, static_cast<uint32_t>(value));
  Add32(out, static_cast<uint32_t>(value >> 32));
}

uint32_t CrcOf(const std::string& text) {
  return Crc32(std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size()));
}

// Negative window bits make zlib write a raw deflate stream, without its own header and checksum,
// which is what a ZIP member holds.
std::string Deflated(const std::string& data) {
  z_stream stream{};
  if (deflateInit2(&stream, 1, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY) != Z_OK) {
    throw std::runtime_error("deflateInit2");
  }
  // deflateBound gives the worst-case size, so a single deflate call with Z_FINISH can complete;
  // the string is cut to the real length afterwards.
  std::string out(deflateBound(&stream, data.size()), '\0');
  stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data()));
  stream.avail_in = static_cast<uInt>(data.size());
  stream.next_out = reinterpret_cast<Bytef*>(out.data());
  stream.avail_out = static_cast<uInt>(out.size());
  const int status = deflate(&stream, Z_FINISH);
  // Released before the status is looked at, so that the throw leaks nothing.
  deflateEnd(&stream);
  if (status != Z_STREAM_END) throw std::runtime_error("deflate");
  out.resize(stream.total_out);
  return out;
}

}  // namespace

// Overwrites in place and never grows the vector; `at` throws std::out_of_range for a position
// past its end.
void PutLe16(std::vector<uint8_t>& bytes, uint64_t at, uint16_t value) {
  bytes.at(at) = static_cast<uint8_t>(value);
  bytes.at(at + 1) = static_cast<uint8_t>(value >> 8);
}
void PutLe32(std::vector<uint8_t>& bytes, uint64_t at, uint32_t value) {
  PutLe16(bytes, at, static_cast<uint16_t>(value));
  PutLe16(bytes, at + 2, static_cast<uint16_t>(value >> 16));
}
void PutLe64(std::vector<uint8_t>& bytes, uint64_t at, uint64_t value) {
  PutLe32(bytes, at, static_cast<uint32_t>(value));
  PutLe32(bytes, at + 4, static_cast<uint32_t>(value >> 32));
}

std::string UnicodePathField(const std::string& stored, const std::string& utf8) {
  std::string field;
  Add16(field, 0x7075);
  // The size counts what follows it: one version byte, four CRC bytes and the name. A name of 10
  // bytes records 15.
  Add16(field, static_cast<uint16_t>(5 + utf8.size()));
  field += '\1';
  // The checksum is of the stored name, not of the UTF-8 one; it ties the field to the name it
  // replaces.
  Add32(field, CrcOf(stored));
  return field + utf8;
}

BuiltZip BuildZip(const ZipLayout& layout) {
  BuiltZip built;
  std::string out = layout.prefix;
  std::string central;
  std::vector<uint64_t> centralOffsets;
  for (const ZipMember& m : layout.members) {
    const std::string packed = m.deflate ? Deflated(m.data) : m.data;
    // A method given by the member changes only the number recorded; whether the data is packed
    // still depends on `deflate`.
    const uint16_t method = m.method != 0xFFFF ? m.method : (m.deflate ? 8 : 0);
    // With a prefix of 100 bytes, a first member "a.txt" of 3 stored bytes takes 30 + 5 + 3 = 38
    // bytes, so the second member's offset is 38 here and 138 in built.localAt.
    const uint64_t localAt = out.size() - layout.prefix.size();
    built.localAt.push_back(out.size());
    const uint32_t crc = CrcOf(m.data);
    Add32(out, 0x04034B50);
    Add16(out, 20);
    Add16(out, m.flags);
    Add16(out, method);
    Add16(out, m.time);
    Add16(out, m.date);
    Add32(out, crc);
    Add32(out, static_cast<uint32_t>(packed.size()));
    Add32(out, static_cast<uint32_t>(m.data.size()));
    Add16(out, static_cast<uint16_t>(m.name.size()));
    Add16(out, 0);
    out += m.name + packed;

    std::string extra = m.extra;
    // The central record's 32-bit fields are then all ones, which sends a reader to these three
    // 64-bit values. Their order is fixed: full size, packed size, local offset. The local header
    // keeps its plain sizes.
    if (layout.zip64) {
      Add16(extra, 0x0001);
      Add16(extra, 24);
      Add64(extra, m.data.size());
      Add64(extra, packed.size());
      Add64(extra, localAt);
    }
    centralOffsets.push_back(central.size());
    Add32(central, 0x02014B50);
    central += static_cast<char>(30);
    central += static_cast<char>(m.madeOn);
    Add16(central, 20);
    Add16(central, m.flags);
    Add16(central, method);
    Add16(central, m.time);
    Add16(central, m.date);
    Add32(central, crc);
    Add32(central, layout.zip64 ? kFull32 : static_cast<uint32_t>(packed.size()));
    Add32(central, layout.zip64 ? kFull32 : static_cast<uint32_t>(m.data.size()));
    Add16(central, static_cast<uint16_t>(m.name.size()));
    Add16(central, static_cast<uint16_t>(extra.size()));
    Add16(central, 0);
    Add16(central, 0);
    Add16(central, 0);
    Add32(central, m.external);
    Add32(central, layout.zip64 ? kFull32 : static_cast<uint32_t>(localAt));
    central += m.name + extra;
  }
  const uint64_t centralAt = out.size();
  // The central records' positions were relative to their own string; they become final only now
  // that its start is known.
  for (uint64_t offset : centralOffsets) built.centralAt.push_back(centralAt + offset);
  out += central;
  const uint64_t count = layout.members.size();
  const uint64_t directoryAt = centralAt - layout.prefix.size();
  if (layout.zip64) {
    built.zip64EndAt = out.size();
    Add32(out, 0x06064B50);
    // The bytes after this size field: 2 + 2 + 4 + 4 + 8 + 8 + 8 + 8 = 44.
    Add64(out, 44);
    Add16(out, 45);
    Add16(out, 45);
    Add32(out, 0);
    Add32(out, 0);
    Add64(out, count);
    Add64(out, count);
    Add64(out, central.size());
    Add64(out, directoryAt);
    built.locatorAt = out.size();
    Add32(out, 0x07064B50);
    Add32(out, 0);
    // The locator stores the position without the prefix, like the other offsets in the archive.
    Add64(out, built.zip64EndAt - layout.prefix.size());
    Add32(out, 1);
  }
  built.endAt = out.size();
  Add32(out, 0x06054B50);
  Add16(out, 0);
  Add16(out, 0);
  Add16(out, layout.zip64 ? 0xFFFF : static_cast<uint16_t>(count));
  Add16(out, layout.zip64 ? 0xFFFF : static_cast<uint16_t>(count));
  Add32(out, layout.zip64 ? kFull32 : static_cast<uint32_t>(central.size()));
  Add32(out, layout.zip64 ? kFull32 : static_cast<uint32_t>(directoryAt));
  Add16(out, static_cast<uint16_t>(layout.comment.size()));
  out += layout.comment;
  built.bytes.assign(out.begin(), out.end());
  return built;
}

}  // namespace tav::test
