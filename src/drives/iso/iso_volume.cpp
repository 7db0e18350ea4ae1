#include "drives/iso/iso_volume.h"

#include <array>
#include <cstring>

#include "dos/failure.h"
#include "drives/iso/iso_date.h"
#include "drives/little_endian.h"
#include "drives/media_fault.h"

namespace tav {
namespace {

constexpr uint64_t kDescriptorBytes = 2048;
constexpr uint64_t kFirstDescriptor = 16;
// Discs carry a handful of descriptors; a run longer than this has lost its terminator.
constexpr uint64_t kMaxDescriptors = 64;
constexpr char kStandardId[] = "CD001";
constexpr size_t kStandardIdBytes = 5;
constexpr uint8_t kPrimary = 1;
constexpr uint8_t kTerminator = 255;

constexpr size_t kVolumeIdAt = 40;
constexpr size_t kVolumeIdBytes = 32;
constexpr size_t kVolumeBlocksAt = 80;
constexpr size_t kBlockBytesAt = 128;
constexpr size_t kRootRecordAt = 156;
constexpr size_t kRootRecordBytes = 34;
constexpr size_t kCreatedAt = 813;
constexpr uint32_t kMinBlockBytes = 512;
constexpr uint32_t kMaxBlockBytes = 2048;
// A directory of a million entries takes some 40 MiB; one that claims more is damaged, and within
// a sparse VHD its claim would not even be bounded by the file's size.
constexpr uint32_t kMaxDirectoryBytes = 64 << 20;

using Descriptor = std::array<uint8_t, kDescriptorBytes>;

bool ReadDescriptor(ByteSource& image, uint64_t index, Descriptor& out) {
  const uint64_t offset = (kFirstDescriptor + index) * kDescriptorBytes;
  if (!image.Holds(offset, out.size())) return false;
  image.ReadAt(offset, out.data(), out.size());
  return std::memcmp(&out[1], kStandardId, kStandardIdBytes) == 0;
}

Descriptor PrimaryDescriptor(ByteSource& image) {
  Descriptor descriptor{};
  for (uint64_t index = 0; index < kMaxDescriptors; ++index) {
    if (!ReadDescriptor(image, index, descriptor) || descriptor[0] == kTerminator) break;
    if (descriptor[0] == kPrimary) return descriptor;
  }
  UnknownMedia("the CD image has no primary volume descriptor");
}

}  // namespace

bool IsIso9660(ByteSource& image) {
  Descriptor descriptor{};
  return ReadDescriptor(image, 0, descriptor);
}

IsoVolume::IsoVolume(std::unique_ptr<ByteSource> image) : image_(std::move(image)) {
  const Descriptor d = PrimaryDescriptor(*image_);
  blockBytes_ = Le16(&d[kBlockBytesAt]);
  volumeBlocks_ = Le32(&d[kVolumeBlocksAt]);
  const uint8_t* root = &d[kRootRecordAt];
  if (blockBytes_ < kMinBlockBytes || blockBytes_ > kMaxBlockBytes ||
      (blockBytes_ & (blockBytes_ - 1)) != 0 || volumeBlocks_ == 0 || root[0] != kRootRecordBytes) {
    UnknownMedia("the CD image's primary volume descriptor is damaged");
  }
  root_ = IsoExtent{Le32(&root[2]), Le32(&root[10])};
  // Some writers pad the identifier with zero bytes rather than blanks.
  for (size_t i = 0; i < kVolumeIdBytes; ++i) {
    const char c = static_cast<char>(d[kVolumeIdAt + i]);
    volumeIdentifier_ += c == '\0' ? ' ' : c;
  }
  const IsoTime created = DescriptorTime(&d[kCreatedAt]);
  createdDate_ = DosDateOf(created);
  createdTime_ = DosTimeOf(created);
}

std::vector<uint8_t> IsoVolume::ReadExtent(const IsoExtent& extent) {
  const uint64_t offset = extent.block * blockBytes_;
  if (extent.bytes > kMaxDirectoryBytes || !image_->Holds(offset, extent.bytes)) {
    throw DosFailure(failure::kGeneralFailure);
  }
  std::vector<uint8_t> bytes(extent.bytes);
  image_->ReadAt(offset, bytes.data(), bytes.size());
  return bytes;
}

}  // namespace tav
