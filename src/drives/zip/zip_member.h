#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "drives/bytes/byte_source.h"
#include "drives/zip/central_directory.h"

namespace tav {

// The largest member read into memory; a larger one is refused rather than read.
inline constexpr uint64_t kMostMemberBytes = uint64_t{256} << 20;

// The member of an archive that `name` names: the name as stored, else the one name that is the
// same but for case and with "\" for "/"; none when no member (or more than one) is.
const ZipEntry* FindMember(const std::vector<ZipEntry>& entries, std::string_view name);

// The one file of an archive that holds a single file besides its directories; none otherwise.
const ZipEntry* SoleFile(const std::vector<ZipEntry>& entries);

// Why a member cannot be read (its method, its encryption, its size), in words that follow its
// name; none when it can.
std::optional<std::string> WhyUnreadable(const ZipEntry& entry);

// The first `most` bytes of a member (all of it when it is shorter), stored or deflated. A member
// of another method, encrypted, larger than kMostMemberBytes, damaged, or whose data does not
// match its CRC when read whole, is unknown media with the reason.
std::vector<uint8_t> ReadMember(ByteSource& archive, const ZipEntry& entry,
                                uint64_t most = kMostMemberBytes);

}  // namespace tav
