/*
 * Tells a disk image's format from its opening bytes and hands the file to that format's opener.
 * For qcow2 it also passes a callback that opens a backing file by name and goes through the same
 * dispatch again, so a stack of images is opened from the top down. One vector of names, owned by
 * OpenVmDisk and shared by reference through the recursion, limits the depth and catches loops.
 */
#include "drives/vm/vm_disk.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <string>
#include <vector>

#include "drives/little_endian.h"
#include "drives/media_fault.h"
#include "drives/vm/qcow2.h"
#include "drives/vm/vdi.h"
#include "drives/vm/vhdx.h"
#include "drives/vm/vmdk.h"

namespace tav {
namespace {

constexpr size_t kMaxChain = 16;
constexpr uint32_t kVdiSignature = 0xBEDA107F;
constexpr size_t kVdiSignatureAt = 0x40;

enum class VmKind { kNone, kQcow2, kVdi, kVmdkSparse, kVmdkDescriptor, kVhdx };

VmKind KindOf(ByteSource& file) {
  std::array<uint8_t, kVdiSignatureAt + 4> start{};
  if (!file.Holds(0, 8)) return VmKind::kNone;
  // Only what the file holds is read and the rest stays zero, so a short text descriptor can still
  // be told; the VDI test asks for all 68 bytes itself.
  file.ReadAt(0, start.data(), std::min<uint64_t>(start.size(), file.Size()));
  if (std::memcmp(start.data(), "QFI\xFB", 4) == 0) return VmKind::kQcow2;
  if (std::memcmp(start.data(), "KDMV", 4) == 0) return VmKind::kVmdkSparse;
  if (std::memcmp(start.data(), "vhdxfile", 8) == 0) return VmKind::kVhdx;
  if (file.Holds(0, start.size()) && Le32(&start[kVdiSignatureAt]) == kVdiSignature) {
    return VmKind::kVdi;
  }
  if (IsVmdkDescriptor(file)) return VmKind::kVmdkDescriptor;
  return VmKind::kNone;
}

// The files of a chain of backing files passed so far, the top image's first.
std::unique_ptr<ByteSource> OpenChained(std::unique_ptr<ByteSource> file, const ImageFiles& files,
                                        std::vector<std::string>& chain) {
  const BackingOpener openBacking = [&](const std::string& name, bool raw) {
    // The top image counts too: with 16 names in the chain even a raw backing file is refused.
    if (chain.size() == kMaxChain) UnknownMedia("its chain of backing files is longer than 16");
    std::string opened;
    std::unique_ptr<ByteSource> backing = OpenNamedFile(files, name, "backing file", opened);
    if (std::find(chain.begin(), chain.end(), opened) != chain.end()) {
      UnknownMedia("its backing file " + name + " leads back to an image above it");
    }
    // The raw flag wins over the signature, so a raw disk whose first bytes look like an image is
    // still used as it stands.
    if (raw || KindOf(*backing) == VmKind::kNone) return backing;
    chain.push_back(opened);
    // The backing file's own path replaces the top image's here, so names found inside it are
    // looked up with that path.
    return OpenChained(std::move(backing), ImageFiles{opened, files.open}, chain);
  };
  switch (KindOf(*file)) {
    case VmKind::kQcow2:
      return OpenQcow2Disk(std::move(file), openBacking);
    case VmKind::kVdi:
      return OpenVdiDisk(std::move(file));
    case VmKind::kVmdkSparse:
      return OpenVmdkSparseDisk(std::move(file));
    case VmKind::kVmdkDescriptor:
      return OpenVmdkDescriptorDisk(std::move(file), files);
    case VmKind::kVhdx:
      return OpenVhdxDisk(std::move(file));
    case VmKind::kNone:
      break;
  }
  UnknownMedia("the file is no virtual machine's disk");
}

}  // namespace

bool IsVmDiskFile(ByteSource& file) {
  return KindOf(file) != VmKind::kNone;
}

std::unique_ptr<ByteSource> OpenVmDisk(std::unique_ptr<ByteSource> file, const ImageFiles& files) {
  std::vector<std::string> chain{files.path};
  return OpenChained(std::move(file), files, chain);
}

}  // namespace tav
