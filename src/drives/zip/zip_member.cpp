/*
 * Finds a member among an archive's entries and reads its bytes into memory. ReadMember first lets
 * WhyUnreadable judge the central record alone, then finds the data through the local header, and
 * then copies or inflates it. Every refusal there goes through Refuse, which names the member and
 * does not return. FindMember and SoleFile give pointers into the caller's vector, valid only
 * while it is unchanged.
 */
#include "drives/zip/zip_member.h"

#include <algorithm>
#include <string>

#include "drives/bytes/inflate.h"
#include "drives/little_endian.h"
#include "drives/media_fault.h"
#include "drives/partition/crc32.h"

namespace tav {
namespace {

constexpr uint32_t kLocalSignature = 0x04034B50;
constexpr uint64_t kLocalBytes = 30;
constexpr uint16_t kStored = 0;
constexpr uint16_t kDeflated = 8;
constexpr uint16_t kEncryptedFlag = 0x0001;
// Deflate gives at most 1,032 bytes for each byte it reads (runs of 258 bytes in two bits' codes).
constexpr uint64_t kMostInflation = 1032;

// Folds ASCII letters only; the bytes of other UTF-8 characters must match exactly.
char Folded(char c) {
  if (c == '\\') return '/';
  return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

bool SameMemberName(std::string_view stored, std::string_view asked) {
  return stored.size() == asked.size() &&
         std::equal(stored.begin(), stored.end(), asked.begin(),
                    [](char a, char b) { return Folded(a) == Folded(b); });
}

[[noreturn]] void Refuse(const ZipEntry& entry, std::string_view why) {
  UnknownMedia("the archive's member " + entry.name + " " + std::string(why));
}

// Where the member's data starts: past its local header, whose name and extra field may differ
// in length from the central directory's.
uint64_t DataOffset(ByteSource& archive, const ZipEntry& entry) {
  if (!archive.Holds(entry.localHeader, kLocalBytes)) Refuse(entry, "lies outside the archive");
  uint8_t header[kLocalBytes];
  archive.ReadAt(entry.localHeader, header, sizeof header);
  if (Le32(header) != kLocalSignature) Refuse(entry, "has a damaged local header");
  // The two lengths are the name's and the extra field's. With a header at 100, an 8-byte name and
  // no extra field, the data starts at 138.
  const uint64_t at = entry.localHeader + kLocalBytes + Le16(header + 26) + Le16(header + 28);
  if (!archive.Holds(at, entry.packedBytes)) Refuse(entry, "lies outside the archive");
  return at;
}

}  // namespace

const ZipEntry* FindMember(const std::vector<ZipEntry>& entries, std::string_view name) {
  // Exact names go first, so that "a.txt" and "A.TXT" in one archive can each be reached; the
  // looser pass alone would find both and give none.
  for (const ZipEntry& entry : entries) {
    if (entry.name == name) return &entry;
  }
  const ZipEntry* found = nullptr;
  for (const ZipEntry& entry : entries) {
    if (!SameMemberName(entry.name, name)) continue;
    if (found) return nullptr;
    found = &entry;
  }
  return found;
}

const ZipEntry* SoleFile(const std::vector<ZipEntry>& entries) {
  const ZipEntry* sole = nullptr;
  for (const ZipEntry& entry : entries) {
    // Only the trailing slash marks a directory here; the attributes are not looked at.
    if (!entry.name.empty() && entry.name.back() == '/') continue;
    if (sole) return nullptr;
    sole = &entry;
  }
  return sole;
}

std::optional<std::string> WhyUnreadable(const ZipEntry& entry) {
  if ((entry.flags & kEncryptedFlag) != 0) return "is encrypted";
  if (entry.method != kStored && entry.method != kDeflated) {
    return "is compressed by method " + std::to_string(entry.method) +
           ", of which only stored (0) and deflated (8) are read";
  }
  if (entry.size > kMostMemberBytes) {
    return "is larger than the " + std::to_string(kMostMemberBytes >> 20) +
           " MiB that are read into memory";
  }
  // Room for what a damaged record claims is not taken: its data could never fill it.
  const uint64_t most =
      entry.method == kStored ? entry.packedBytes : entry.packedBytes * kMostInflation + 1;
  // A stored member cannot exceed its packed bytes; 10 deflated bytes may claim up to 10,321.
  if (entry.size > most) return "claims more bytes than its data can hold";
  return std::nullopt;
}

std::vector<uint8_t> ReadMember(ByteSource& archive, const ZipEntry& entry, uint64_t most) {
  // This must precede the buffer below, whose size comes from the record: it bounds that size
  // before memory is taken.
  if (const std::optional<std::string> why = WhyUnreadable(entry)) Refuse(entry, *why);
  const uint64_t at = DataOffset(archive, entry);
  const bool whole = entry.size <= most;
  std::vector<uint8_t> bytes(std::min(entry.size, most));
  if (entry.method == kStored) {
    // The stored size is at most the packed size by now, so the read stays within the range
    // DataOffset checked.
    archive.ReadAt(at, bytes.data(), bytes.size());
  } else {
    // Deflate adds at most five bytes to each 64 KiB block of what it cannot compress.
    const uint64_t packedNeeded = whole ? entry.packedBytes : most + most / 1024 + 1024;
    std::vector<uint8_t> packed(std::min(entry.packedBytes, packedNeeded));
    archive.ReadAt(at, packed.data(), packed.size());
    const Inflated inflated = Inflate(packed, DeflateWrapping::kRaw, bytes);
    if (!inflated.failure.empty()) Refuse(entry, "does not inflate: " + inflated.failure);
    if (inflated.written != bytes.size()) Refuse(entry, "inflates short of its size");
  }
  // The CRC covers the entire member, so a shortened read cannot be checked against it.
  if (whole && Crc32(bytes) != entry.crc) Refuse(entry, "does not match its CRC");
  return bytes;
}

}  // namespace tav
