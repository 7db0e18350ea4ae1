/*
 * Turns the flat list of an archive's entries into one listing for each directory. Each entry's
 * path is split into components, missing parent directories are made on the way, and the finished
 * nodes become listings with short names. Nodes refer to each other by number, and a listing keeps
 * its node's number, with the root at 0. While the tree is built, names are views into the
 * entries, which must outlive the builder; the listings hold their own strings.
 */
#include "drives/zip/zip_tree.h"

#include <optional>

#include "dos/name_lookup.h"
#include "dos/types.h"
#include "drives/short_names.h"
#include "text/utf8_to_cp437.h"

namespace tav {
namespace {

// Hosts of "version made by" whose external attributes carry the DOS attribute byte.
constexpr uint8_t kMsDos = 0;
constexpr uint8_t kOs2Hpfs = 6;
constexpr uint8_t kWindowsNtfs = 10;
constexpr uint8_t kVfat = 14;
// The volume label bit is left out, so a stored attribute byte cannot turn a file into a label.
constexpr uint8_t kDosBits =
    attr::kReadOnly | attr::kHidden | attr::kSystem | attr::kDirectory | attr::kArchive;
// Hosts other than the DOS-like ones are taken to keep a Unix mode in the upper 16 bits of the
// external attributes; the octal values below pick out its parts.
constexpr uint32_t kModeShift = 16;
constexpr uint32_t kTypeMask = 0170000;
constexpr uint32_t kRegular = 0100000;
constexpr uint32_t kDirectoryType = 0040000;
constexpr uint32_t kOwnerWrite = 0200;

bool MadeOnDos(uint8_t host) {
  return host == kMsDos || host == kOs2Hpfs || host == kWindowsNtfs || host == kVfat;
}

// An entry's path as the components it is listed under; empty when it names nothing.
std::vector<std::string_view> Components(std::string_view path) {
  const bool rooted = !path.empty() && (path.front() == '/' || path.front() == '\\');
  const bool lettered = path.size() >= 2 && path[1] == ':';
  std::vector<std::string_view> parts;
  bool climbs = false;
  while (!path.empty()) {
    const size_t slash = path.find('/');
    const std::string_view part = path.substr(0, slash);
    path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    // Empty and "." components add nothing: "a//./b" is a and b.
    if (part.empty() || part == ".") continue;
    if (part == "..") {
      climbs = true;
      continue;
    }
    parts.push_back(part);
  }
  if (lettered && !parts.empty()) {
    parts.front().remove_prefix(2);
    if (parts.front().empty()) parts.erase(parts.begin());
  }
  // A path that is absolute, has a drive letter or climbs has no sure place in the tree, so only
  // its last component stays, in the root: "../a/b" gives "b", and "C:/DOS/X.COM" gives "X.COM".
  if ((rooted || lettered || climbs) && parts.size() > 1)
    parts.erase(parts.begin(), parts.end() - 1);
  return parts;
}

// A directory as the archive's entries build it up.
struct Node {
  DirEntry entry;  // its own entry in its parent (name aside)
  struct Item {
    std::string_view name;
    DirEntry entry;
    std::optional<size_t> directory;  // the node, for a subdirectory
    uint64_t storedBytes = 0;
  };
  // In the order the archive first names them; a file named twice is listed twice.
  std::vector<Item> items;
  std::unordered_map<std::string_view, size_t> subdirectories;  // by name: the item
};

// Holds the nodes while entries are added. Nodes are addressed by index because adding one may
// move the vector's storage, which would break a reference or pointer.
class TreeBuilder {
 public:
  TreeBuilder() : nodes_(1) { nodes_[0].entry.attributes = attr::kDirectory; }

  void Add(const ZipEntry& zip) {
    const std::vector<std::string_view> parts = Components(zip.name);
    if (parts.empty()) return;
    const bool directory =
        zip.name.back() == '/' ||
        (MadeOnDos(zip.madeOn) && (zip.externalAttributes & attr::kDirectory) != 0);
    size_t node = 0;
    // The last component is left out: it is the entry itself. For "a/b/c.txt" this walks or makes
    // a, then b in it.
    for (size_t i = 0; i + 1 < parts.size(); ++i) node = Subdirectory(node, parts[i], zip);
    DirEntry entry;
    entry.attributes = ZipAttributes(zip, parts.back(), directory);
    entry.date = zip.date;
    entry.time = zip.time;
    if (directory) {
      const size_t sub = Subdirectory(node, parts.back(), zip);
      // The directory may already exist with a stamp borrowed from an earlier entry; its own entry
      // replaces that. Both copies need it: the node's serves "." and "..", the item's serves the
      // parent's listing.
      nodes_[sub].entry = entry;
      Node::Item& item = nodes_[node].items[nodes_[node].subdirectories.at(parts.back())];
      item.entry = entry;
      return;
    }
    entry.size = zip.size;
    nodes_[node].items.push_back({parts.back(), entry, std::nullopt, zip.packedBytes});
  }

  std::vector<ZipListing> Listings() const {
    std::vector<ZipListing> listings(nodes_.size());
    for (size_t i = 0; i < nodes_.size(); ++i) listings[i] = ListingOf(i);
    return listings;
  }

 private:
  // The subdirectory `name` of the node, made when the archive has no entry of it yet: it takes
  // the stamp of the entry whose path first named it.
  size_t Subdirectory(size_t node, std::string_view name, const ZipEntry& by) {
    // Names match exactly here, so "Docs" and "docs" become two directories.
    const auto known = nodes_[node].subdirectories.find(name);
    if (known != nodes_[node].subdirectories.end()) {
      return *nodes_[node].items[known->second].directory;
    }
    const size_t sub = nodes_.size();
    Node made;
    made.entry.attributes = attr::kDirectory;
    made.entry.date = by.date;
    made.entry.time = by.time;
    // Recorded before the item is added, when the item count is still the index the new item will
    // get.
    nodes_[node].subdirectories.emplace(name, nodes_[node].items.size());
    nodes_[node].items.push_back({name, made.entry, sub, 0});
    nodes_.push_back(std::move(made));
    return sub;
  }

  ZipListing ListingOf(size_t index) const {
    const Node& node = nodes_[index];
    ZipListing listing;
    // The root has no "." and ".." entries; elsewhere both carry the directory's own attributes
    // and stamp.
    if (index != 0) {
      for (const char* dots : {".", ".."}) {
        DirEntry entry = node.entry;
        entry.name = dots;
        listing.entries.push_back(entry);
        listing.storedBytes.push_back(0);
      }
    }
    std::vector<std::string_view> names;
    names.reserve(node.items.size());
    for (const Node::Item& item : node.items) names.push_back(item.name);
    // Names are assigned for the whole directory together, and the result is used by position:
    // shortNames[i] belongs to items[i].
    std::vector<std::string> shortNames = AssignShortNames(names);
    for (size_t i = 0; i < node.items.size(); ++i) {
      const Node::Item& item = node.items[i];
      if (item.directory) {
        // Must run before the short name is moved away and before the entry is added:
        // entries.size() is then the index the entry will get. For a first item outside the root
        // that is 2, after the dots.
        listing.bySubdirectoryName.emplace(shortNames[i], listing.subdirectories.size());
        listing.subdirectories.push_back(
            {listing.entries.size(), *item.directory, std::string(item.name)});
      }
      listing.entries.push_back(item.entry);
      listing.entries.back().name = std::move(shortNames[i]);
      // Kept in step with the entries, one value for each, the dots included.
      listing.storedBytes.push_back(item.storedBytes);
    }
    return listing;
  }

  std::vector<Node> nodes_;
};

// Offers a listing's subdirectories to the name lookup under their short and own names. Results
// are indexes into `subdirectories`, not into `entries`.
class ZipSubdirectoryNames final : public DirectoryNames {
 public:
  explicit ZipSubdirectoryNames(const ZipListing& listing) : listing_(listing) {}

  size_t WithShortName(std::string_view component) const override {
    const auto found = listing_.bySubdirectoryName.find(std::string(component));
    return found == listing_.bySubdirectoryName.end() ? kNoEntry : found->second;
  }
  size_t WithOwnName(std::string_view component) const override {
    for (size_t i = 0; i < listing_.subdirectories.size(); ++i) {
      if (Utf8ToCp437(listing_.subdirectories[i].ownName, '\0') == component) return i;
    }
    return kNoEntry;
  }
  size_t WithOwnNameInAnyCase(std::string_view component) const override {
    size_t found = kNoEntry;
    for (size_t i = 0; i < listing_.subdirectories.size(); ++i) {
      if (!SameNameButForCase(listing_.subdirectories[i].ownName, component)) continue;
      // Two names that differ only in case leave no single answer, so neither is chosen.
      if (found != kNoEntry) return kNoEntry;
      found = i;
    }
    return found;
  }

 private:
  const ZipListing& listing_;
};

}  // namespace

size_t ZipListing::FindSubdirectory(std::string_view component) const {
  return FindNamedEntry(ZipSubdirectoryNames(*this), component);
}

uint8_t ZipAttributes(const ZipEntry& entry, std::string_view lastComponent, bool directory) {
  if (MadeOnDos(entry.madeOn)) {
    const uint8_t stored = static_cast<uint8_t>(entry.externalAttributes) & kDosBits;
    // The directory bit follows how the tree treats the entry: "X/" gets it even when the stored
    // byte lacks it.
    return directory ? (stored | attr::kDirectory) : (stored & ~attr::kDirectory);
  }
  const uint32_t mode = entry.externalAttributes >> kModeShift;
  uint8_t attributes = attr::kArchive;
  if (directory) {
    attributes = attr::kDirectory;
  } else if (mode != 0 && (mode & kTypeMask) != kRegular && (mode & kTypeMask) != kDirectoryType) {
    attributes = attr::kSystem;
  }
  // Mode 0100444 lacks the owner's write bit and gives archive and read-only; 0100644 gives
  // archive alone.
  if (mode != 0 && (mode & kOwnerWrite) == 0) attributes |= attr::kReadOnly;
  if (!lastComponent.empty() && lastComponent.front() == '.') attributes |= attr::kHidden;
  return attributes;
}

std::vector<ZipListing> BuildZipTree(const std::vector<ZipEntry>& entries) {
  // The builder starts with the root, so even an empty archive gives one listing.
  TreeBuilder builder;
  for (const ZipEntry& entry : entries) builder.Add(entry);
  return builder.Listings();
}

}  // namespace tav
