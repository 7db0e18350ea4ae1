#include "drives/fat/directory.h"

#include <algorithm>
#include <vector>

#include "dos/label_name.h"
#include "dos/name_lookup.h"
#include "dos/types.h"
#include "drives/little_endian.h"
#include "text/trim.h"
#include "text/utf8_to_cp437.h"

namespace tav {
namespace {

constexpr size_t kEntryBytes = 32;
constexpr uint8_t kEndMark = 0x00;
constexpr uint8_t kDeleted = 0xE5;
constexpr uint8_t kStandsForE5 = 0x05;
constexpr uint8_t kLongName = 0x0F;

std::string StoredChars(const uint8_t* entry, size_t from, size_t count) {
  std::string text(reinterpret_cast<const char*>(entry) + from, count);
  if (from == 0 && !text.empty() && static_cast<uint8_t>(text[0]) == kStandsForE5) {
    text[0] = static_cast<char>(kDeleted);
  }
  return text;
}

DirEntry DecodeEntry(const uint8_t* entry, std::string name) {
  DirEntry e;
  e.name = std::move(name);
  e.attributes = entry[0x0B];
  e.time = Le16(&entry[0x16]);
  e.date = Le16(&entry[0x18]);
  e.size = Le32(&entry[0x1C]);
  return e;
}

// Windows finds a long name whatever its case; here, the case of code page 437's letters.
bool SameButForCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return Cp437Upper(static_cast<unsigned char>(x)) ==
                  Cp437Upper(static_cast<unsigned char>(y));
         });
}

// The subdirectories of one FAT directory as a path's components name them. Long names are
// looked at only for a component that is no 8.3 name of them, which the paths the machine builds
// never are, so a scan serves.
class FatSubdirectoryNames final : public DirectoryNames {
 public:
  explicit FatSubdirectoryNames(const FatListing& listing) : listing_(listing) {}

  size_t WithShortName(std::string_view component) const override {
    const auto found = listing_.bySubdirectoryName.find(std::string(component));
    return found == listing_.bySubdirectoryName.end() ? kNoEntry : found->second;
  }
  size_t WithOwnName(std::string_view component) const override {
    const std::vector<FatSubdirectory>& subdirectories = listing_.subdirectories;
    for (size_t i = 0; i < subdirectories.size(); ++i) {
      if (subdirectories[i].longName == component) return i;
    }
    return kNoEntry;
  }
  size_t WithOwnNameInAnyCase(std::string_view component) const override {
    size_t found = kNoEntry;
    for (size_t i = 0; i < listing_.subdirectories.size(); ++i) {
      if (!SameButForCase(listing_.subdirectories[i].longName, component)) continue;
      if (found != kNoEntry) return kNoEntry;
      found = i;
    }
    return found;
  }

 private:
  const FatListing& listing_;
};

}  // namespace

std::string FatEntryName(const uint8_t* entry) {
  std::string name = TrimTrailingSpaces(StoredChars(entry, 0, 8));
  const std::string extension = TrimTrailingSpaces(StoredChars(entry, 8, 3));
  if (!extension.empty()) name += "." + extension;
  return name;
}

std::string FatLabelName(const uint8_t* entry) {
  return DeliveredLabelName(StoredChars(entry, 0, 11));
}

bool FatDirectoryDecoder::Feed(std::span<const uint8_t> bytes) {
  for (size_t at = 0; at + kEntryBytes <= bytes.size(); at += kEntryBytes) {
    const uint8_t* entry = bytes.data() + at;
    if (entry[0] == kEndMark) return false;
    if (entry[0] == kDeleted) {
      longName_.Forget();
    } else {
      Take(entry);
    }
  }
  return true;
}

// Volume label entries are not files: the root's first one is the label, any other is passed
// over, as DOS does outside a label search.
void FatDirectoryDecoder::Take(const uint8_t* entry) {
  uint8_t attributes = entry[0x0B];
  if (attributes == kLongName) return longName_.TakePiece(entry);
  if ((attributes & attr::kVolume) != 0) {
    longName_.Forget();
    if (isRoot_ && !listing_.label) listing_.label = DecodeEntry(entry, FatLabelName(entry));
    return;
  }
  DirEntry decoded = DecodeEntry(entry, FatEntryName(entry));
  if ((attributes & attr::kDirectory) != 0) {
    const uint32_t high = fat32_ ? Le16(&entry[0x14]) : 0;
    listing_.bySubdirectoryName.emplace(decoded.name, listing_.subdirectories.size());
    listing_.subdirectories.push_back(FatSubdirectory{
        listing_.entries.size(), (high << 16) | Le16(&entry[0x1A]), longName_.NameFor(entry)});
  } else {
    longName_.Forget();  // only a path's directories are named by their long names
  }
  listing_.entries.push_back(std::move(decoded));
}

size_t FatListing::FindSubdirectory(std::string_view component) const {
  return FindNamedEntry(FatSubdirectoryNames(*this), component);
}

}  // namespace tav
