#include "drives/vhd/vhd_bytes.h"
#include "drives/bytes/entry_table.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <optional>
#include <vector>

#include "dos/failure.h"
#include "drives/big_endian.h"
#include "drives/bytes/byte_window.h"
#include "drives/media_fault.h"

namespace tav {
namespace {

constexpr size_t kFooterBytes = 512;
constexpr size_t kOldFooterBytes = 511;  // what Virtual PC wrote before its 2004 version
constexpr size_t kDynamicHeaderBytes = 1024;
constexpr uint64_t kSectorBytes = 512;
constexpr char kFooterCookie[] = "conectix";
constexpr char kDynamicCookie[] = "cxsparse";
constexpr size_t kCookieBytes = 8;
constexpr uint32_t kFixedDisk = 2;
constexpr uint32_t kDynamicDisk = 3;
constexpr uint32_t kDifferencingDisk = 4;
constexpr uint32_t kUnallocated = 0xFFFFFFFF;
// The largest disk the format allows (2,040 GiB), and the block sizes that its writers use.
constexpr uint64_t kMaxDiskBytes = uint64_t{2040} << 30;
constexpr uint32_t kMinBlockBytes = 512;
constexpr uint32_t kMaxBlockBytes = 1u << 28;

using Footer = std::array<uint8_t, kFooterBytes>;

// The one's complement of the sum of the structure's bytes, its own checksum field left out.
bool ChecksumHolds(const uint8_t* bytes, size_t length, size_t checksumAt) {
  uint32_t sum = 0;
  for (size_t i = 0; i < length; ++i) {
    if (i < checksumAt || i >= checksumAt + 4) sum += bytes[i];
  }
  return ~sum == Be32(bytes + checksumAt);
}

std::optional<Footer> FooterAt(ByteSource& file, uint64_t offset, size_t length) {
  Footer footer{};
  if (!file.Holds(offset, length)) return std::nullopt;
  file.ReadAt(offset, footer.data(), length);
  if (std::memcmp(footer.data(), kFooterCookie, kCookieBytes) != 0) return std::nullopt;
  return footer;
}

using DynamicHeader = std::array<uint8_t, kDynamicHeaderBytes>;

// The header a dynamic or differencing disk's footer points at, when it checks out, or why not.
std::optional<DynamicHeader> HeaderOf(ByteSource& file, const Footer& footer, const char*& why) {
  DynamicHeader header{};
  const uint64_t headerAt = Be64(&footer[16]);
  if (!file.Holds(headerAt, header.size())) {
    why = "the VHD's dynamic header is missing";
    return std::nullopt;
  }
  file.ReadAt(headerAt, header.data(), header.size());
  if (std::memcmp(header.data(), kDynamicCookie, kCookieBytes) != 0 ||
      !ChecksumHolds(header.data(), header.size(), 36)) {
    why = "the VHD's dynamic header is damaged";
    return std::nullopt;
  }
  return header;
}

// A footer, and what it proves.
struct Judged {
  VhdEvidence evidence = VhdEvidence::kNone;
  Footer footer{};
  const char* why = nullptr;  // what a doubtful footer lacks
};

// A footer proves its disk when it is sound and fits the file: a fixed disk fills the file before
// its footer at the end, a dynamic (or differencing) disk's header checks out. A footer that a
// VHD copied into a larger image carries fits neither.
Judged Judge(ByteSource& file, const Footer& footer, bool atEnd, size_t length) {
  Judged judged{VhdEvidence::kDoubtful, footer, "the VHD footer is damaged"};
  if (!ChecksumHolds(footer.data(), footer.size(), 64)) return judged;
  const uint64_t size = Be64(&footer[48]);
  const uint32_t type = Be32(&footer[60]);
  if (size > kMaxDiskBytes) return judged;
  if (type == kFixedDisk) {
    if (atEnd && size + length == file.Size()) judged.evidence = VhdEvidence::kFixedDisk;
    judged.why = "the VHD footer does not fit the file";
  } else if (type == kDynamicDisk || type == kDifferencingDisk) {
    if (HeaderOf(file, footer, judged.why)) judged.evidence = VhdEvidence::kDynamicDisk;
  } else {
    judged.why = "the VHD footer names an unknown kind of disk";
  }
  return judged;
}

// The footer at the end (of 512 bytes, or 511), then its copy at the start, which a dynamic disk
// keeps: the first that proves its disk, else the first there is, with what it lacks.
Judged Examine(ByteSource& file) {
  std::vector<Judged> footers;
  const uint64_t size = file.Size();
  for (const size_t length : {kFooterBytes, kOldFooterBytes}) {
    if (size < length) continue;
    if (std::optional<Footer> footer = FooterAt(file, size - length, length)) {
      footers.push_back(Judge(file, *footer, true, length));
      break;
    }
  }
  if (std::optional<Footer> copy = FooterAt(file, 0, kFooterBytes)) {
    footers.push_back(Judge(file, *copy, false, kFooterBytes));
  }
  for (const Judged& footer : footers) {
    if (footer.evidence != VhdEvidence::kDoubtful) return footer;
  }
  return footers.empty() ? Judged{} : footers.front();
}

// The sector bitmap before each block's data: a bit for each of its sectors, in whole sectors.
uint64_t BitmapBytes(uint32_t blockBytes) {
  const uint64_t bitmap = (uint64_t{blockBytes} / kSectorBytes + 7) / 8;
  return (bitmap + kSectorBytes - 1) / kSectorBytes * kSectorBytes;
}

// A dynamic disk: blocks of `blockBytes` each, which the table places in the file (in sectors)
// behind their sector bitmaps.
class DynamicDisk final : public ByteSource {
 public:
  DynamicDisk(std::unique_ptr<ByteSource> file, uint64_t size, uint32_t blockBytes,
              std::vector<uint32_t> table)
      : file_(std::move(file)),
        size_(size),
        blockBytes_(blockBytes),
        bitmapBytes_(BitmapBytes(blockBytes)),
        table_(std::move(table)) {}

  uint64_t Size() const override { return size_; }

  void ReadAt(uint64_t offset, uint8_t* buffer, size_t length) override {
    if (!Holds(offset, length)) throw DosFailure(failure::kGeneralFailure);
    while (length > 0) {
      const uint64_t block = offset / blockBytes_;
      const uint64_t within = offset % blockBytes_;
      const size_t piece = static_cast<size_t>(std::min<uint64_t>(length, blockBytes_ - within));
      const uint32_t sector = table_[block];
      if (sector == kUnallocated) {
        std::memset(buffer, 0, piece);
      } else {
        file_->ReadAt(uint64_t{sector} * kSectorBytes + bitmapBytes_ + within, buffer, piece);
      }
      buffer += piece;
      offset += piece;
      length -= piece;
    }
  }

 private:
  std::unique_ptr<ByteSource> file_;
  uint64_t size_;
  uint32_t blockBytes_;
  uint64_t bitmapBytes_;
  std::vector<uint32_t> table_;
};

std::unique_ptr<ByteSource> OpenDynamic(std::unique_ptr<ByteSource> file, const Footer& footer,
                                        uint64_t size) {
  const char* why = nullptr;
  const std::optional<DynamicHeader> sound = HeaderOf(*file, footer, why);
  if (!sound) UnknownMedia(why);
  const DynamicHeader& header = *sound;
  const uint64_t tableAt = Be64(&header[16]);
  const uint32_t entries = Be32(&header[28]);
  const uint32_t blockBytes = Be32(&header[32]);
  if (blockBytes < kMinBlockBytes || blockBytes > kMaxBlockBytes ||
      (blockBytes & (blockBytes - 1)) != 0 || uint64_t{entries} * blockBytes < size) {
    UnknownMedia("the VHD's dynamic header is damaged");
  }
  // The table lies in the file, so what it takes in memory is bounded by the file's size.
  const uint64_t tableEntries = (size + blockBytes - 1) / blockBytes;
  if (!file->Holds(tableAt, tableEntries * 4)) UnknownMedia("the VHD's block table is cut off");
  std::vector<uint32_t> table = ReadEntryTable(*file, tableAt, tableEntries, 4, Be32);
  return std::make_unique<DynamicDisk>(std::move(file), size, blockBytes, std::move(table));
}

}  // namespace

VhdEvidence VhdEvidenceOf(ByteSource& file) {
  return Examine(file).evidence;
}

std::unique_ptr<ByteSource> OpenVhdDisk(std::unique_ptr<ByteSource> file) {
  const Judged judged = Examine(*file);
  if (judged.evidence == VhdEvidence::kNone) UnknownMedia("the file has no VHD footer");
  if (judged.evidence == VhdEvidence::kDoubtful) UnknownMedia(judged.why);
  const uint64_t size = Be64(&judged.footer[48]);
  const uint32_t type = Be32(&judged.footer[60]);
  if (type == kDifferencingDisk) {
    UnknownMedia("a differencing VHD: its parent disk holds the data, and is not read");
  }
  if (type == kFixedDisk) return std::make_unique<ByteWindow>(std::move(file), 0, size);
  return OpenDynamic(std::move(file), judged.footer, size);
}

}  // namespace tav
