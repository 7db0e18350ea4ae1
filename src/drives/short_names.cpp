#include "drives/short_names.h"

#include <cstdio>
#include <optional>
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

// The host name in upper-case code page 437 when it already is a valid 8.3 name.
std::optional<std::string> AsShortName(std::string_view hostName) {
  if (hostName.size() > 3 * (kBaseLength + 1 + kExtensionLength)) return std::nullopt;
  std::string name;
  size_t dot = std::string::npos;
  for (size_t pos = 0; pos < hostName.size();) {
    const char32_t c = NextUtf8(hostName, pos);
    if (c == '.' && dot == std::string::npos) {
      dot = name.size();
      name += '.';
      continue;
    }
    const int byte = ShortNameByte(c);
    if (byte < 0) return std::nullopt;
    name += static_cast<char>(byte);
  }
  const size_t base = dot == std::string::npos ? name.size() : dot;
  const size_t extension = dot == std::string::npos ? 0 : name.size() - dot - 1;
  if (base == 0 || base > kBaseLength || extension > kExtensionLength) return std::nullopt;
  if (dot != std::string::npos && extension == 0) return std::nullopt;
  return name;
}

// Appends the alias characters of `part` to `out` until it holds `limit` bytes: spaces and dots
// dropped, what an 8.3 name cannot hold turned into "_", the rest upper-cased.
void AppendAliasPart(std::string_view part, size_t limit, std::string& out) {
  for (size_t pos = 0; pos < part.size() && out.size() < limit;) {
    const char32_t c = NextUtf8(part, pos);
    if (c == ' ' || c == '.') continue;
    const int byte = ShortNameByte(c);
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

// Hands out aliases, each with the lowest tail that no name of the directory holds yet. The next
// tail to try is kept per stem, so a directory of many similar names stays linear.
class AliasMaker {
 public:
  explicit AliasMaker(std::unordered_set<std::string>& taken) : taken_(taken) {}

  std::string Make(std::string_view hostName) {
    const AliasStem stem = StemOf(hostName);
    unsigned& next = nextTail_[stem.base.substr(0, 6) + '.' + stem.extension];
    for (;;) {
      std::string alias = WithTail(stem, ++next);
      if (taken_.insert(alias).second) return alias;
    }
  }

 private:
  std::unordered_set<std::string>& taken_;
  std::unordered_map<std::string, unsigned> nextTail_;
};

}  // namespace

std::vector<std::string> AssignShortNames(std::span<const std::string_view> hostNames) {
  std::vector<std::optional<std::string>> own(hostNames.size());
  std::unordered_map<std::string, unsigned> uses;
  uses.reserve(hostNames.size());
  for (size_t i = 0; i < hostNames.size(); ++i) {
    own[i] = AsShortName(hostNames[i]);
    if (own[i]) ++uses[*own[i]];
  }
  // Names that keep their own form are placed first, so that no alias takes one of them.
  std::unordered_set<std::string> taken;
  taken.reserve(hostNames.size());
  for (auto& name : own) {
    if (name && uses[*name] == 1) {
      taken.insert(*name);
    } else {
      name.reset();
    }
  }
  AliasMaker maker(taken);
  std::vector<std::string> names;
  names.reserve(hostNames.size());
  for (size_t i = 0; i < hostNames.size(); ++i) {
    names.push_back(own[i] ? std::move(*own[i]) : maker.Make(hostNames[i]));
  }
  return names;
}

}  // namespace tav
