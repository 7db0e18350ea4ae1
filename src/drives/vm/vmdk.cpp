/*
 * Presents VMDK disks as flat byte sources. A sparse file's header is checked first and its grain
 * directory read whole; grain tables and grains are read later, as Locate asks for them. A
 * descriptor file is parsed line by line into extents, each opened as a source of its own (a
 * sparse one through the sparse opener) and joined by ExtentChain. Sector counts and places are
 * capped before they are multiplied by 512, and the arithmetic after that relies on it.
 */
#include "drives/vm/vmdk.h"
#include "drives/bytes/entry_table.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <optional>
#include <sstream>
#include <string_view>
#include <vector>

#include "dos/failure.h"
#include "drives/bytes/byte_window.h"
#include "drives/bytes/inflate.h"
#include "drives/little_endian.h"
#include "drives/media_fault.h"
#include "drives/vm/block_disk.h"

namespace tav {
namespace {

constexpr uint64_t kSectorBytes = 512;
constexpr size_t kHeaderBytes = 512;
constexpr char kMagic[] = "KDMV";
constexpr char kDescriptorStart[] = "# Disk DescriptorFile";
constexpr uint64_t kTablesAtEnd = 0xFFFFFFFFFFFFFFFF;  // a stream-optimized header's directory
constexpr uint32_t kZeroGrains = 1u << 2;
constexpr uint32_t kCompressedGrains = 1u << 16;
constexpr uint16_t kDeflate = 1;
constexpr uint32_t kZeroGrain = 1;
constexpr uint64_t kMaxGrainSectors = 1u << 14;  // grains of 8 MiB
constexpr uint32_t kMaxTableEntries = 1u << 16;
constexpr size_t kGrainMarkerBytes = 12;  // a compressed grain's sector and length
constexpr uint64_t kMaxDescriptorBytes = 1 << 20;
constexpr size_t kMaxExtents = 1024;
// The most sectors a disk may claim: what the 64-bit byte counts hold with room to spare.
constexpr uint64_t kMaxSectors = uint64_t{1} << 50;

// The descriptor's text: a parent makes a differencing disk, which is not read.
void RefuseDifferencing(std::string_view text) {
  // The key alone decides, wherever it stands in the text and whatever its value.
  if (text.find("parentFileNameHint") != std::string_view::npos) {
    UnknownMedia("a differencing VMDK: its parent disk holds the data, and is not read");
  }
}

// Keeps one grain table and one inflated grain, so reads that stay within a grain cost no second
// lookup or inflation. Locate changes both, so calls on one disk must not overlap.
class SparseDisk final : public BlockDisk {
 public:
  // The table starts as zeros at its full length, because Locate divides by its size before any
  // table has been read.
  SparseDisk(std::unique_ptr<ByteSource> file, uint64_t sectors, uint64_t grainSectors,
             uint32_t tableEntries, uint32_t flags, std::vector<uint32_t> directory)
      : BlockDisk(sectors * kSectorBytes, grainSectors * kSectorBytes),
        file_(std::move(file)),
        flags_(flags),
        directory_(std::move(directory)),
        table_(tableEntries),
        grainBytes_(grainSectors * kSectorBytes) {}

 protected:
  // The quotient picks the directory entry and the remainder the table entry: with 512 entries to
  // a table, grain 1000 is entry 488 of table 1. The directory index is not tested here; the
  // opener sized the directory to cover the whole disk. An empty place stands for a grain of
  // zeros.
  BlockPlace Locate(uint64_t grain) override {
    const uint32_t tableSector = directory_[grain / table_.size()];
    if (tableSector == 0) return {};
    if (tableSector != tableSector_) {
      // Forgotten before the read, so that if it throws, the next call reads the table again.
      tableSector_ = std::nullopt;
      table_ = ReadEntryTable(*file_, uint64_t{tableSector} * kSectorBytes, table_.size(), 4, Le32);
      tableSector_ = tableSector;
    }
    const uint32_t sector = table_[grain % table_.size()];
    // Entry 1 means a grain of zeros only when the header's flag says so; otherwise it is sector 1
    // like any other.
    if (sector == 0 || (sector == kZeroGrain && (flags_ & kZeroGrains) != 0)) return {};
    if ((flags_ & kCompressedGrains) == 0) return {file_.get(), uint64_t{sector} * kSectorBytes};
    if (sector != grainSector_) Unpack(sector);
    // The place points into grain_, so it holds only until another grain is unpacked.
    return {nullptr, 0, false, grain_.data()};
  }

 private:
  // A compressed grain: its disk sector and deflated length, then the zlib stream.
  void Unpack(uint32_t sector) {
    // The buffer is overwritten in place, so the old grain is disowned first; a failure halfway
    // must not leave mixed bytes that pass for it.
    grainSector_ = std::nullopt;
    grain_.resize(grainBytes_);
    const uint64_t at = uint64_t{sector} * kSectorBytes;
    std::array<uint8_t, kGrainMarkerBytes> marker{};
    file_->ReadAt(at, marker.data(), marker.size());
    const uint32_t length = Le32(&marker[8]);
    // The length comes from the file and may be near 4 GiB, so it is held against the file's size
    // before a buffer of that length is allocated.
    if (!file_->Holds(at + kGrainMarkerBytes, length)) {
      throw DosFailure(failure::kGeneralFailure,
                       FailureDetail{{}, "a compressed VMDK grain is cut off"});
    }
    std::vector<uint8_t> packed(length);
    file_->ReadAt(at + kGrainMarkerBytes, packed.data(), packed.size());
    const Inflated inflated = Inflate(packed, DeflateWrapping::kZlib, grain_);
    if (!inflated.failure.empty()) {
      throw DosFailure(failure::kGeneralFailure,
                       FailureDetail{{}, "a compressed VMDK grain is damaged"});
    }
    // The last grain of a disk may be stored short.
    std::memset(grain_.data() + inflated.written, 0, grain_.size() - inflated.written);
    grainSector_ = sector;
  }

  std::unique_ptr<ByteSource> file_;
  uint32_t flags_;
  std::vector<uint32_t> directory_;
  std::vector<uint32_t> table_;  // the grain table last read, at tableSector_
  std::optional<uint32_t> tableSector_;
  uint64_t grainBytes_;
  std::vector<uint8_t> grain_;  // the compressed grain last inflated, at grainSector_
  std::optional<uint32_t> grainSector_;
};

using Header = std::array<uint8_t, kHeaderBytes>;

// A file too short for a header and one without the magic give the same empty result; the caller
// words the reason.
std::optional<Header> HeaderAt(ByteSource& file, uint64_t at) {
  Header header{};
  if (!file.Holds(at, header.size())) return std::nullopt;
  file.ReadAt(at, header.data(), header.size());
  if (std::memcmp(header.data(), kMagic, 4) != 0) return std::nullopt;
  return header;
}

// The text ends at the first NUL, which drops the padding of a descriptor stored in whole sectors;
// without a NUL all of it is kept. A longer text is cut at 1 MiB.
std::string TextAt(ByteSource& file, uint64_t at, uint64_t length) {
  length = std::min(length, kMaxDescriptorBytes);
  if (!file.Holds(at, length)) UnknownMedia("the VMDK's descriptor is cut off");
  std::string text(length, '\0');
  file.ReadAt(at, reinterpret_cast<uint8_t*>(text.data()), text.size());
  return text.substr(0, text.find('\0'));
}

// One line of a descriptor's extents: ACCESS SECTORS KIND ["FILE" [OFFSET]].
struct Extent {
  uint64_t sectors = 0;
  std::string kind;
  std::string file;
  uint64_t offset = 0;  // in sectors, into a flat extent's file
};

// A line that does not begin with an access word is no extent and gives nothing, while one that
// does but cannot be parsed is an error. For example, RW 2048 FLAT "a b.vmdk" 128 gives 2048
// sectors of the file a b.vmdk from its sector 128.
std::optional<Extent> ExtentOf(const std::string& line) {
  std::istringstream in(line);
  std::string access;
  Extent extent;
  if (!(in >> access) || (access != "RW" && access != "RDONLY" && access != "NOACCESS")) {
    return std::nullopt;
  }
  if (!(in >> extent.sectors >> extent.kind)) UnknownMedia("a VMDK extent's line is damaged");
  if (extent.kind == "ZERO") return extent;
  in >> std::ws;
  // The name is read up to the closing quote and not as a word, so it may contain spaces.
  if (in.get() != '"' || !std::getline(in, extent.file, '"') || extent.file.empty()) {
    UnknownMedia("a VMDK extent's line names no file");
  }
  // The offset may be left out and then counts as 0.
  if (!(in >> extent.offset)) extent.offset = 0;
  return extent;
}

// The extents one after another, as one disk.
class ExtentChain final : public ByteSource {
 public:
  // The start is in bytes of the joined disk. Each part must reach exactly to the next one's
  // start, since ReadAt moves on by the parts' sizes alone.
  struct Part {
    uint64_t start;
    std::unique_ptr<ByteSource> disk;
  };
  ExtentChain(std::vector<Part> parts, uint64_t size) : parts_(std::move(parts)), size_(size) {}

  uint64_t Size() const override { return size_; }

  void ReadAt(uint64_t offset, uint8_t* buffer, size_t length) override {
    if (!Holds(offset, length)) throw DosFailure(failure::kGeneralFailure);
    // The first part that starts after the offset is found, and the one before it holds the
    // offset. With starts 0, 1000 and 3000, offset 1000 finds 3000 and steps back to 1000. The
    // first part starts at 0, so there is always one to step back to.
    auto part = std::upper_bound(parts_.begin(), parts_.end(), offset,
                                 [](uint64_t at, const Part& p) { return at < p.start; }) -
                1;
    while (length > 0) {
      const uint64_t within = offset - part->start;
      // A read that crosses a border is split: 300 bytes at 900, with parts at 0 and 1000, become
      // 100 from the end of the first and 200 from the start of the second. The check against the
      // whole size keeps the loop from running past the last part.
      const size_t piece =
          static_cast<size_t>(std::min<uint64_t>(length, part->disk->Size() - within));
      part->disk->ReadAt(within, buffer, piece);
      buffer += piece;
      offset += piece;
      length -= piece;
      ++part;
    }
  }

 private:
  std::vector<Part> parts_;  // by start, none empty
  uint64_t size_;
};

// Takes no file, but keeps the same bounds as other extents.
class ZeroExtent final : public ByteSource {
 public:
  explicit ZeroExtent(uint64_t size) : size_(size) {}
  uint64_t Size() const override { return size_; }
  void ReadAt(uint64_t offset, uint8_t* buffer, size_t length) override {
    if (!Holds(offset, length)) throw DosFailure(failure::kGeneralFailure);
    std::memset(buffer, 0, length);
  }

 private:
  uint64_t size_;
};

// The caller has capped the sectors at 2^50, so the byte count is at most 2^59. Both kinds that
// have a file are wrapped in a window of the length the descriptor states, whatever the size of
// the file behind it.
std::unique_ptr<ByteSource> ExtentDisk(const Extent& extent, const ImageFiles& files) {
  const uint64_t bytes = extent.sectors * kSectorBytes;
  if (extent.kind == "ZERO") {
    return std::make_unique<ZeroExtent>(bytes);
  }
  const bool flat = extent.kind == "FLAT" || extent.kind == "VMFS";
  if (!flat && extent.kind != "SPARSE") {
    UnknownMedia("the VMDK descriptor names an extent of the kind " + extent.kind +
                 ", which is not read");
  }
  // Capped like the sector counts, so that the offset in bytes and the extent's end stay within 64
  // bits.
  if (extent.offset > kMaxSectors) UnknownMedia("a VMDK extent's line is damaged");
  std::string opened;
  std::unique_ptr<ByteSource> file = OpenNamedFile(files, extent.file, "extent", opened);
  if (flat) {
    return std::make_unique<ByteWindow>(std::move(file), extent.offset * kSectorBytes, bytes);
  }
  return std::make_unique<ByteWindow>(OpenVmdkSparseDisk(std::move(file)), 0, bytes);
}

}  // namespace

bool IsVmdkDescriptor(ByteSource& file) {
  // The array's size counts the terminating NUL, which the file does not have there.
  constexpr size_t kLength = sizeof(kDescriptorStart) - 1;
  std::array<char, kLength> start{};
  if (!file.Holds(0, kLength)) return false;
  file.ReadAt(0, reinterpret_cast<uint8_t*>(start.data()), kLength);
  return std::memcmp(start.data(), kDescriptorStart, kLength) == 0;
}

std::unique_ptr<ByteSource> OpenVmdkSparseDisk(std::unique_ptr<ByteSource> file) {
  std::optional<Header> header = HeaderAt(*file, 0);
  if (!header) UnknownMedia("the VMDK sparse header is missing");
  // The footer is the last sector but one: in a file of 1 MiB it lies at 1047552. The size is
  // tested first because the subtraction would wrap in a smaller file. A footer that holds the
  // same mark places no directory either, and is refused.
  if (Le64(&(*header)[56]) == kTablesAtEnd) {
    // A stream-optimized file: the header that places the tables is its footer, before the
    // end-of-stream marker.
    header = file->Size() >= 2 * kHeaderBytes ? HeaderAt(*file, file->Size() - 2 * kHeaderBytes)
                                              : std::nullopt;
    if (!header || Le64(&(*header)[56]) == kTablesAtEnd) {
      UnknownMedia("the stream-optimized VMDK's footer is missing");
    }
  }
  // From here on the fields are the footer's where there is one, not those of the first header.
  const Header& h = *header;
  const uint32_t version = Le32(&h[4]);
  const uint32_t flags = Le32(&h[8]);
  const uint64_t sectors = Le64(&h[12]);
  const uint64_t grainSectors = Le64(&h[20]);
  const uint64_t descriptorAt = Le64(&h[28]);
  const uint64_t descriptorSectors = Le64(&h[36]);
  const uint32_t tableEntries = Le32(&h[44]);
  const uint64_t directoryAt = Le64(&h[56]);
  if (version < 1 || version > 3) UnknownMedia("the VMDK is of a version that is not read");
  // A power of two shares no bit with the number below it, but zero would pass that test and is
  // refused by itself. Neither factor of the table's span can then be zero, and their product is
  // at most 2^30 sectors.
  if (grainSectors == 0 || grainSectors > kMaxGrainSectors ||
      (grainSectors & (grainSectors - 1)) != 0 || tableEntries == 0 ||
      tableEntries > kMaxTableEntries || sectors > kMaxSectors) {
    UnknownMedia("the VMDK sparse header is damaged");
  }
  if ((flags & kCompressedGrains) != 0 && Le16(&h[77]) != kDeflate) {
    UnknownMedia("the VMDK's grains are compressed by a method that is not read");
  }
  // A place or length of zero means there is no embedded descriptor to look through. The upper
  // bounds keep the byte counts from overflowing.
  if (descriptorAt != 0 && descriptorSectors != 0 && descriptorAt < kMaxSectors &&
      descriptorSectors < kMaxSectors) {
    RefuseDifferencing(
        TextAt(*file, descriptorAt * kSectorBytes, descriptorSectors * kSectorBytes));
  }
  // The directory lies in the file, so what it takes in memory is bounded by the file's size.
  const uint64_t tableSectors = grainSectors * tableEntries;
  // Rounded up, so that a partly used last table has its entry: 128 sectors to a grain and 512
  // entries to a table span 65536 sectors, and a disk of 100000 needs 2 entries.
  const uint64_t entries = (sectors + tableSectors - 1) / tableSectors;
  // The sector is capped before it is multiplied, or a huge one could wrap round to a place inside
  // the file.
  if (directoryAt > kMaxSectors || !file->Holds(directoryAt * kSectorBytes, entries * 4)) {
    UnknownMedia("the VMDK's grain directory is cut off");
  }
  std::vector<uint32_t> directory =
      ReadEntryTable(*file, directoryAt * kSectorBytes, entries, 4, Le32);
  return std::make_unique<SparseDisk>(std::move(file), sectors, grainSectors, tableEntries, flags,
                                      std::move(directory));
}

std::unique_ptr<ByteSource> OpenVmdkDescriptorDisk(std::unique_ptr<ByteSource> file,
                                                   const ImageFiles& files) {
  // Refused here because TextAt would cut the text at the limit without a word and lose the
  // extents after it.
  if (file->Size() > kMaxDescriptorBytes) UnknownMedia("the VMDK descriptor is too large");
  const std::string text = TextAt(*file, 0, file->Size());
  RefuseDifferencing(text);
  std::vector<ExtentChain::Part> parts;
  uint64_t sectors = 0;
  std::istringstream lines(text);
  for (std::string line; std::getline(lines, line);) {
    const std::optional<Extent> extent = ExtentOf(line);
    // Empty extents are dropped before their files are opened, as the chain's search needs every
    // part to have a start of its own.
    if (!extent || extent->sectors == 0) continue;
    // Compared by subtraction, which cannot wrap because the sum so far never exceeds the cap.
    if (parts.size() == kMaxExtents || extent->sectors > kMaxSectors - sectors) {
      UnknownMedia("the VMDK descriptor has too many extents or sectors");
    }
    // The start is the sum of the extents before this one: extents of 100 and 50 sectors start at
    // bytes 0 and 51200 of a disk of 76800.
    parts.push_back({sectors * kSectorBytes, ExtentDisk(*extent, files)});
    sectors += extent->sectors;
  }
  if (parts.empty()) UnknownMedia("the VMDK descriptor names no extent");
  return std::make_unique<ExtentChain>(std::move(parts), sectors * kSectorBytes);
}

}  // namespace tav
