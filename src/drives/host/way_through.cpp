#include "drives/host/way_through.h"

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <optional>
#include <string>

#include "dos/types.h"
#include "drives/host/dirents.h"
#include "drives/short_names.h"
#include "text/utf8_to_cp437.h"

namespace tav {
namespace {

// Whether `name` takes the 8.3 form `shortName` once upper-cased. A name of ASCII alone, as most
// are, takes it only byte for byte but for case; another has a character for each of its bytes,
// and no character is longer than four bytes.
bool TakesShortName(std::string_view name, std::string_view shortName) {
  if (name.size() < shortName.size() || name.size() > 4 * shortName.size()) return false;
  const auto isAscii = [](char c) { return static_cast<unsigned char>(c) < 0x80; };
  if (!std::all_of(name.begin(), name.end(), isAscii)) {
    const std::optional<std::string> own = OwnShortName(name);
    return own && *own == shortName;
  }
  return name.size() == shortName.size() &&
         std::equal(name.begin(), name.end(), shortName.begin(), [](char c, char upper) {
           return Cp437Upper(static_cast<unsigned char>(c)) == static_cast<unsigned char>(upper);
         });
}

}  // namespace

bool ReadWayThrough(int dirFd, std::string_view hostName, HostListing& out) {
  std::optional<std::string> shortName = OwnShortName(hostName);
  if (!shortName) return false;
  struct stat self;
  if (::fstat(dirFd, &self) != 0) return false;
  DirentReader reader(dirFd);
  bool isDirectory = false;
  bool taken = false;  // another name takes the 8.3 form, or the name is no directory
  for (ssize_t got; !taken && (got = reader.Next()) != 0;) {
    if (got < 0) return false;
    reader.ForEach(got, [&](const dirent64& item) {
      if (taken) return;
      const std::string_view name = item.d_name;
      if (name == hostName) {
        isDirectory = item.d_type == DT_DIR;
        taken = !isDirectory;
      } else {
        taken = TakesShortName(name, *shortName);
      }
    });
  }
  if (taken || !isDirectory) return false;
  out = HostListing{};
  out.key = StatKeyOf(self);
  out.listing.id = DirectoryId{self.st_dev, self.st_ino};
  out.listing.entries.push_back(DirEntry{std::move(*shortName), attr::kDirectory, 0, 0, 0});
  out.hostNameAt.push_back(0);
  out.hostNameChars.assign(hostName.begin(), hostName.end());
  out.hostNameChars.push_back('\0');
  out.enterable.push_back(true);
  out.byHostName.push_back(0);
  out.partialFor = kOneWayThrough;
  return true;
}

}  // namespace tav
