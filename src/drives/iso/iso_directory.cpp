#include "drives/iso/iso_directory.h"

#include <algorithm>
#include <string_view>
#include <vector>

#include "dos/failure.h"
#include "dos/types.h"
#include "drives/iso/iso_date.h"
#include "drives/little_endian.h"
#include "drives/short_names.h"

namespace tav {
namespace {

constexpr size_t kNameAt = 33;
constexpr size_t kNameLengthAt = 32;
constexpr size_t kExtentAt = 2;
constexpr size_t kDataLengthAt = 10;
constexpr size_t kRecordedAt = 18;
constexpr size_t kFlagsAt = 25;
constexpr uint8_t kExistenceFlag = 0x01;  // "hidden" from the user
constexpr uint8_t kDirectoryFlag = 0x02;
constexpr uint8_t kMultiExtentFlag = 0x80;  // another record of the file follows
constexpr uint8_t kSelfName = 0x00;
constexpr uint8_t kParentName = 0x01;

[[noreturn]] void BadDirectory() {
  throw DosFailure(failure::kGeneralFailure);
}

// The record of the directory itself, of its parent, or of one of its entries.
enum class RecordKind { kSelf, kParent, kNamed };

// A record, decoded; `name` is "." or "..", or the name as stored without version and dot, in
// the directory's bytes.
struct Record {
  RecordKind kind = RecordKind::kNamed;
  std::string_view name;
  DirEntry entry;
  IsoExtent extent;
  bool directory = false;
  bool moreExtents = false;
};

// "README.;1" is README, "SETUP.EXE;1" SETUP.EXE: the version goes, then a dot left at the end.
std::string_view StoredName(std::string_view identifier) {
  const size_t version = identifier.find(';');
  if (version != std::string_view::npos) identifier = identifier.substr(0, version);
  if (!identifier.empty() && identifier.back() == '.') identifier.remove_suffix(1);
  return identifier;
}

Record Decode(const uint8_t* record, uint8_t nameLength) {
  Record r;
  const uint8_t flags = record[kFlagsAt];
  r.directory = (flags & kDirectoryFlag) != 0;
  r.moreExtents = (flags & kMultiExtentFlag) != 0 && !r.directory;
  r.extent = IsoExtent{Le32(&record[kExtentAt]), Le32(&record[kDataLengthAt])};
  const IsoTime recorded = RecordTime(&record[kRecordedAt]);
  r.entry.date = DosDateOf(recorded);
  r.entry.time = DosTimeOf(recorded);
  r.entry.attributes = attr::kReadOnly;
  if (r.directory) r.entry.attributes |= attr::kDirectory;
  if ((flags & kExistenceFlag) != 0) r.entry.attributes |= attr::kHidden;
  if (!r.directory) r.entry.size = r.extent.bytes;
  const uint8_t first = record[kNameAt];
  if (nameLength == 1 && first == kSelfName) {
    r.kind = RecordKind::kSelf;
    r.name = ".";
  } else if (nameLength == 1 && first == kParentName) {
    r.kind = RecordKind::kParent;
    r.name = "..";
  } else {
    r.name = StoredName({reinterpret_cast<const char*>(&record[kNameAt]), nameLength});
  }
  return r;
}

std::vector<Record> Records(std::span<const uint8_t> bytes, uint32_t blockBytes) {
  constexpr size_t kTypicalRecord = 40;  // an 8.3 name with its version
  std::vector<Record> records;
  records.reserve(bytes.size() / kTypicalRecord);
  for (size_t block = 0; block < bytes.size(); block += blockBytes) {
    const size_t end = std::min(bytes.size(), block + blockBytes);
    for (size_t at = block; at < end;) {
      const uint8_t length = bytes[at];
      if (length == 0) break;
      if (length < kNameAt + 1 || at + length > end) BadDirectory();
      const uint8_t nameLength = bytes[at + kNameLengthAt];
      if (nameLength == 0 || kNameAt + nameLength > length) BadDirectory();
      records.push_back(Decode(&bytes[at], nameLength));
      at += length;
    }
  }
  if (records.empty() || records.front().kind != RecordKind::kSelf) BadDirectory();
  // A directory's own record and its parent's come first; one further on is another directory's,
  // which a record claiming too long an extent runs into.
  for (size_t i = 1; i < records.size(); ++i) {
    if (records[i].kind == RecordKind::kSelf || (records[i].kind == RecordKind::kParent && i > 1)) {
      BadDirectory();
    }
  }
  return records;
}

// A file of more than one extent (one over 4 GiB) has a record for each, under one name, all but
// the last with the multi-extent flag: it is one entry, of their sizes' sum. A run of them that
// the directory's end or another name cuts short is a damaged directory.
std::vector<Record> JoinExtents(std::vector<Record> records) {
  if (std::none_of(records.begin(), records.end(), [](const Record& r) { return r.moreExtents; })) {
    return records;
  }
  std::vector<Record> files;
  bool more = false;
  for (Record& r : records) {
    if (!more) {
      more = r.moreExtents && r.kind == RecordKind::kNamed;
      files.push_back(std::move(r));
      continue;
    }
    Record& file = files.back();
    if (r.kind != RecordKind::kNamed || r.directory || r.name != file.name) BadDirectory();
    file.entry.size += r.extent.bytes;
    more = r.moreExtents;
  }
  if (more) BadDirectory();
  return files;
}

// A name that ISO 9660 writes as an 8.3 name already: d-characters (A to Z, 0 to 9, "_"), a
// base of one to eight and, after one dot, an extension of up to three.
bool IsPlainShortName(std::string_view name) {
  constexpr size_t kBaseLength = 8;
  constexpr size_t kExtensionLength = 3;
  const size_t dot = name.find('.');
  const std::string_view base = name.substr(0, dot);
  const std::string_view extension =
      dot == std::string_view::npos ? std::string_view() : name.substr(dot + 1);
  const auto isDCharacters = [](std::string_view part) {
    return std::all_of(part.begin(), part.end(), [](char c) {
      return (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
    });
  };
  return !base.empty() && base.size() <= kBaseLength && extension.size() <= kExtensionLength &&
         (dot == std::string_view::npos || !extension.empty()) && isDCharacters(base) &&
         isDCharacters(extension);
}

// A disc's records come sorted, each name once: when every name is an 8.3 name already, in
// strictly rising order, each is its own short name, as the alias rules would make it, without
// their cost on a directory of thousands.
bool NamesAreTheirShortNames(const std::vector<std::string_view>& stored) {
  for (size_t i = 0; i < stored.size(); ++i) {
    if (!IsPlainShortName(stored[i]) || (i != 0 && !(stored[i - 1] < stored[i]))) return false;
  }
  return true;
}

}  // namespace

IsoListing DecodeIsoDirectory(std::span<const uint8_t> bytes, uint32_t blockBytes, bool isRoot) {
  std::vector<Record> records = JoinExtents(Records(bytes, blockBytes));
  std::vector<std::string_view> stored;
  stored.reserve(records.size());
  for (const Record& r : records) {
    if (r.kind == RecordKind::kNamed) stored.push_back(r.name);
  }
  const bool plain = NamesAreTheirShortNames(stored);
  std::vector<std::string> aliases;
  if (!plain) aliases = AssignShortNames(stored);
  IsoListing listing;
  listing.entries.reserve(records.size());
  size_t next = 0;
  for (Record& r : records) {
    const bool dots = r.kind != RecordKind::kNamed;
    if (dots && isRoot) continue;
    if (dots || plain) {
      r.entry.name = r.name;
    } else {
      r.entry.name = std::move(aliases[next++]);
    }
    if (r.directory && !dots) listing.subdirectories.emplace(r.entry.name, r.extent);
    listing.entries.push_back(std::move(r.entry));
  }
  return listing;
}

}  // namespace tav
