#include "drives/short_names.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <optional>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

#include "text/utf8_to_cp437.h"

namespace tav {
namespace {

constexpr size_t kBaseLength = 8;
constexpr size_t kExtensionLength = 3;

// A byte that may stand in an 8.3 name; the dot is not one, it separates base and extension.
bool IsNameByte(unsigned char c) {
  if (c >= 0x80) return true;
  if (c <= ' ' || c == 0x7F) return false;
  return std::string_view("\"*+,./:;<=>?[\\]|").find(static_cast<char>(c)) ==
         std::string_view::npos;
}

// The upper-case code-page-437 byte that stands for `c` in an 8.3 name; -1 when none can.
int ShortNameByte(char32_t c) {
  const int byte = UnicodeToCp437(c);
  if (byte < 0 || !IsNameByte(static_cast<unsigned char>(byte))) return -1;
  return Cp437Upper(static_cast<unsigned char>(byte));
}

struct NameChar {
  char32_t c;
  int byte;  // what ShortNameByte gives for c
};

// The character of a host name at `pos`, and its 8.3 byte. ASCII, the whole alphabet of most
// names, comes from a table: a million names are otherwise a million decodings and lookups.
NameChar NextNameChar(std::string_view text, size_t& pos) {
  static const std::array<int16_t, 0x80> kAscii = [] {
    std::array<int16_t, 0x80> bytes{};
    for (char32_t c = 0; c < bytes.size(); ++c) bytes[c] = static_cast<int16_t>(ShortNameByte(c));
    return bytes;
  }();
  const auto lead = static_cast<unsigned char>(text[pos]);
  if (lead < kAscii.size()) {
    ++pos;
    return {lead, kAscii[lead]};
  }
  const char32_t c = NextUtf8(text, pos);
  return {c, ShortNameByte(c)};
}

// Appends the alias characters of `part` to `out` until it holds `limit` bytes: spaces and dots
// dropped, what an 8.3 name cannot hold turned into "_", the rest upper-cased.
void AppendAliasPart(std::string_view part, size_t limit, std::string& out) {
  for (size_t pos = 0; pos < part.size() && out.size() < limit;) {
    const auto [c, byte] = NextNameChar(part, pos);
    if (c == ' ' || c == '.') continue;
    out += byte < 0 ? '_' : static_cast<char>(byte);
  }
}

struct AliasStem {
  std::string base;
  std::string extension;
};

// Leading dots and spaces go first, so ".profile" gives "PROFILE" rather than an empty base.
AliasStem StemOf(std::string_view hostName) {
  const size_t start = hostName.find_first_not_of(". ");
  const std::string_view rest =
      start == std::string_view::npos ? std::string_view() : hostName.substr(start);
  const size_t dot = rest.rfind('.');
  AliasStem stem;
  AppendAliasPart(rest.substr(0, dot), kBaseLength, stem.base);
  if (dot != std::string_view::npos) {
    AppendAliasPart(rest.substr(dot + 1), kExtensionLength, stem.extension);
  }
  if (stem.base.empty()) stem.base = "_";
  return stem;
}

std::string WithTail(const AliasStem& stem, unsigned number) {
  char tail[16];
  const int length = std::snprintf(tail, sizeof tail, "~%u", number);
  const size_t room = kBaseLength > static_cast<size_t>(length) ? kBaseLength - length : 0;
  std::string alias = stem.base.substr(0, room);
  alias += tail;
  if (!stem.extension.empty()) alias += '.' + stem.extension;
  return alias;
}

// An alias held by value, NUL-padded: a tail takes at most 11 bytes and an extension 4, so every
// alias fits, and a directory of a million aliases holds no string per alias.
using AliasKey = std::array<char, 16>;

struct AliasKeyHash {
  size_t operator()(const AliasKey& key) const noexcept {
    return std::hash<std::string_view>()(std::string_view(key.data(), key.size()));
  }
};

AliasKey KeyOf(const std::string& alias) {
  AliasKey key{};
  alias.copy(key.data(), key.size());
  return key;
}

// Hands out aliases, each with the lowest tail that no name of the directory holds yet: neither a
// name that keeps its own form (`kept`, their indices in `names` in order of those forms) nor an
// alias made before. The next tail to try is kept per stem, so a directory of many similar names
// stays linear.
class AliasMaker {
 public:
  AliasMaker(const std::vector<std::string>& names, const std::vector<uint32_t>& kept)
      : names_(names), kept_(kept) {}

  std::string Make(std::string_view hostName) {
    const AliasStem stem = StemOf(hostName);
    unsigned& next = nextTail_[stem.base.substr(0, 6) + '.' + stem.extension];
    for (;;) {
      std::string alias = WithTail(stem, ++next);
      if (!IsKept(alias) && made_.insert(KeyOf(alias)).second) return alias;
    }
  }

 private:
  bool IsKept(const std::string& alias) const {
    const auto found = std::lower_bound(
        kept_.begin(), kept_.end(), alias,
        [this](uint32_t index, const std::string& name) { return names_[index] < name; });
    return found != kept_.end() && names_[*found] == alias;
  }

  const std::vector<std::string>& names_;
  const std::vector<uint32_t>& kept_;
  std::unordered_set<AliasKey, AliasKeyHash> made_;
  std::unordered_map<std::string, unsigned> nextTail_;
};

}  // namespace

std::optional<std::string> OwnShortName(std::string_view hostName) {
  if (hostName.size() > 3 * (kBaseLength + 1 + kExtensionLength)) return std::nullopt;
  std::string name;
  size_t dot = std::string::npos;
  for (size_t pos = 0; pos < hostName.size();) {
    const auto [c, byte] = NextNameChar(hostName, pos);
    if (c == '.' && dot == std::string::npos) {
      dot = name.size();
      name += '.';
      continue;
    }
    if (byte < 0) return std::nullopt;
    name += static_cast<char>(byte);
  }
  const size_t base = dot == std::string::npos ? name.size() : dot;
  const size_t extension = dot == std::string::npos ? 0 : name.size() - dot - 1;
  if (base == 0 || base > kBaseLength || extension > kExtensionLength) return std::nullopt;
  if (dot != std::string::npos && extension == 0) return std::nullopt;
  return name;
}

// The names are ordered by their own forms to tell the unique ones, instead of counted in a hash
// table: a directory of a million names then costs a fraction of the memory, and in the common
// case of names that all keep their own form, no table at all.
std::vector<std::string> AssignShortNames(std::span<const std::string_view> hostNames,
                                          std::vector<uint32_t>* order) {
  std::vector<std::string> names(hostNames.size());  // "" for a name that needs an alias
  std::vector<uint32_t> kept;
  kept.reserve(hostNames.size());
  for (uint32_t i = 0; i < hostNames.size(); ++i) {
    if (auto own = OwnShortName(hostNames[i])) {
      names[i] = std::move(*own);
      kept.push_back(i);
    }
  }
  // Names in byte order mostly keep it once upper-cased: then there is nothing to sort.
  const auto byForm = [&names](uint32_t a, uint32_t b) { return names[a] < names[b]; };
  if (!std::is_sorted(kept.begin(), kept.end(), byForm))
    std::sort(kept.begin(), kept.end(), byForm);
  // A form that more than one name holds is kept by none of them.
  size_t unique = 0;
  for (size_t first = 0; first < kept.size();) {
    size_t last = first + 1;
    while (last < kept.size() && names[kept[last]] == names[kept[first]]) ++last;
    if (last - first == 1) {
      kept[unique++] = kept[first];
    } else {
      for (size_t i = first; i < last; ++i) names[kept[i]].clear();
    }
    first = last;
  }
  kept.resize(unique);
  if (unique == names.size()) {
    if (order) *order = std::move(kept);  // in order of their forms already
    return names;
  }
  {
    AliasMaker maker(names, kept);
    for (size_t i = 0; i < hostNames.size(); ++i) {
      if (names[i].empty()) names[i] = maker.Make(hostNames[i]);
    }
  }
  if (order) {
    order->resize(names.size());
    for (uint32_t i = 0; i < order->size(); ++i) (*order)[i] = i;
    std::sort(order->begin(), order->end(),
              [&names](uint32_t a, uint32_t b) { return names[a] < names[b]; });
  }
  return names;
}

}  // namespace tav
