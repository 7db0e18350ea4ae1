/*
 * Derives DOS attributes from a host entry's mode and name, and decodes the extended attribute
 * that can replace some of them. DosAttribReader::Read fetches the raw value and ParseDosAttrib
 * picks the text or binary form by its first byte; WithDosAttrib merges the outcome into existing
 * attributes. Devices that refuse such attributes are recorded under a mutex in
 * UserAttributeSupport, while each reader keeps the answer for its current device without locking.
 */
#include "drives/host/attributes.h"

#include <sys/stat.h>
#include <sys/xattr.h>

#include <algorithm>
#include <cerrno>

#include "dos/types.h"
#include "drives/little_endian.h"
#include "text/hex_digit.h"

namespace tav {
namespace {

constexpr uint8_t kStoredBits = attr::kHidden | attr::kSystem | attr::kArchive;
constexpr char kDosAttribName[] = "user.DOSATTRIB";

std::optional<uint8_t> ParseHexText(std::string_view text) {
  if (text.size() < 3 || text[0] != '0' || (text[1] != 'x' && text[1] != 'X')) return std::nullopt;
  uint32_t value = 0;
  size_t i = 2;
  // Eight digits at most, so the value fits 32 bits. Parsing stops at the first other character
  // and ignores the rest; "0x123" yields 23h.
  for (; i < text.size() && i < 10; ++i) {
    const int digit = HexDigitValue(text[i]);
    if (digit < 0) break;
    value = value << 4 | static_cast<uint32_t>(digit);
  }
  if (i == 2) return std::nullopt;
  return static_cast<uint8_t>(value & 0xFF);
}

// After the empty text: a 16-bit version, then the 32-bit level of the information that follows.
// Versions 1 and 2 start with the attributes; versions 3 to 5 with a word of valid flags (bit 0:
// the attributes are valid) and then the attributes.
std::optional<uint8_t> ParseBinary(std::string_view value) {
  if (value.size() < 3) return std::nullopt;
  const auto* bytes = reinterpret_cast<const uint8_t*>(value.data());
  const unsigned version = Le16(bytes + 1);
  if (version == 1 || version == 2) {
    // The NUL, version and level take 7 bytes, and the 4 of the attributes make 11.
    if (value.size() < 11) return std::nullopt;
    return static_cast<uint8_t>(Le32(bytes + 7) & 0xFF);
  }
  if (version >= 3 && version <= 5) {
    if (value.size() < 15 || (Le32(bytes + 7) & 1) == 0) return std::nullopt;
    return static_cast<uint8_t>(Le32(bytes + 11) & 0xFF);
  }
  return std::nullopt;
}

}  // namespace

uint8_t AttributesFromMode(mode_t mode, std::string_view hostName) {
  uint8_t attributes = 0;
  if (S_ISDIR(mode)) {
    attributes = attr::kDirectory;
  } else if (S_ISREG(mode)) {
    attributes = attr::kArchive;
  } else {
    attributes = attr::kSystem;
  }
  if ((mode & S_IWUSR) == 0) attributes |= attr::kReadOnly;
  if (!hostName.empty() && hostName.front() == '.') attributes |= attr::kHidden;
  return attributes;
}

std::optional<uint8_t> ParseDosAttrib(std::string_view value) {
  if (value.empty()) return std::nullopt;
  if (value.front() == '\0') return ParseBinary(value);
  // Without a NUL, find returns npos and substr takes the whole value.
  return ParseHexText(value.substr(0, value.find('\0')));
}

uint8_t WithDosAttrib(uint8_t attributes, uint8_t stored) {
  // Directory and read-only bits stay as passed in: 21h with a stored 02h gives 03h.
  return static_cast<uint8_t>((attributes & ~kStoredBits) | (stored & kStoredBits));
}

bool UserAttributeSupport::MayHold(dev_t device) const {
  std::lock_guard lock(mutex_);
  return std::find(refusing_.begin(), refusing_.end(), device) == refusing_.end();
}

void UserAttributeSupport::CannotHold(dev_t device) {
  std::lock_guard lock(mutex_);
  // Several readers may report one device; checking and adding under the same lock keeps it listed
  // once.
  if (std::find(refusing_.begin(), refusing_.end(), device) == refusing_.end()) {
    refusing_.push_back(device);
  }
}

std::optional<uint8_t> DosAttribReader::Read(const char* path, dev_t device) {
  // asked_ forces the first look-up even when the device number equals the initial 0.
  if (!asked_ || device != device_) {
    asked_ = true;
    device_ = device;
    mayHold_ = support_.MayHold(device);
  }
  if (!mayHold_) return std::nullopt;
  char value[128];
  const ssize_t length = ::getxattr(path, kDosAttribName, value, sizeof value);
  if (length < 0) {
    // Other errors concern this entry alone, so the device is still asked for the next one. A
    // value over 128 bytes fails with ERANGE and counts as none.
    if (errno == ENOTSUP) {
      mayHold_ = false;
      support_.CannotHold(device);
    }
    return std::nullopt;
  }
  return ParseDosAttrib(std::string_view(value, static_cast<size_t>(length)));
}

}  // namespace tav
