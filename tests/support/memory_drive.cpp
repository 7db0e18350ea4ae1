/*
 * Keeps a directory tree as a map from path keys to shared listings and answers a drive's reads
 * from it. A change copies the listing, edits the copy and puts it in the map, so a listing that a
 * caller still holds stays as it was. Building goes through EnsureDirectory and Append, which keep
 * a directory's own listing in step with its entry in the parent. Rename and Remove first take
 * that entry out, then move or drop the keys below it. ReadDirectory and FindDirectory share Read,
 * where the failures set by a test come before the listing.
 */
#include "support/memory_drive.h"

#include <stdexcept>

#include "dos/failure.h"
#include "dos/name_lookup.h"

namespace tav::test {
namespace {

// Built in one allocation: deep trees ask for the keys of long paths at every step.
std::string Key(const DosPath& path) {
  size_t length = 0;
  for (const std::string& component : path) length += 1 + component.size();
  std::string key;
  key.reserve(length);
  for (const std::string& component : path) {
    key += '\\';
    key += component;
  }
  return key;
}

// A directory's entries by their 8.3 names, which are all the names it has.
class ShortNames final : public DirectoryNames {
 public:
  explicit ShortNames(const DirectoryListing& listing) : listing_(listing) {}

  size_t WithShortName(std::string_view component) const override {
    for (size_t i = 0; i < listing_.entries.size(); ++i) {
      if (listing_.entries[i].name == component) return i;
    }
    return kNoEntry;
  }
  // Both report no match, so an entry can be found by its short name alone.
  size_t WithOwnName(std::string_view) const override { return kNoEntry; }
  size_t WithOwnNameInAnyCase(std::string_view) const override { return kNoEntry; }

 private:
  const DirectoryListing& listing_;
};

}  // namespace

DosPath SplitPath(std::string_view path) {
  DosPath components;
  // Empty components are dropped, so leading, doubled and trailing backslashes do not count:
  // "\DOCS\\A.TXT" gives DOCS and A.TXT.
  while (!path.empty()) {
    const size_t split = path.find('\\');
    const std::string_view component = path.substr(0, split);
    if (!component.empty()) components.emplace_back(component);
    // Without this stop, npos + 1 would wrap to 0, remove nothing and repeat the last component
    // forever.
    if (split == std::string_view::npos) break;
    path.remove_prefix(split + 1);
  }
  return components;
}

MemoryDrive::MemoryDrive() {
  auto root = std::make_shared<DirectoryListing>();
  root->id = DirectoryId{0, nextId_++};
  directories_[""] = std::move(root);
}

void MemoryDrive::Append(const std::string& dirKey, DirEntry entry, DirectoryId id) {
  // The directory must exist, as at() throws otherwise.
  auto changed = std::make_shared<DirectoryListing>(*directories_.at(dirKey));
  for (const DirEntry& present : changed->entries) {
    if (present.name == entry.name) throw std::logic_error("entry added twice: " + entry.name);
  }
  // The size before the push is the position the entry is about to get. In a new directory "." and
  // ".." hold 0 and 1, so its first subdirectory is recorded at 2.
  if (entry.attributes & attr::kDirectory) {
    changed->subdirectoryIds.push_back(
        SubdirectoryId{static_cast<uint32_t>(changed->entries.size()), id});
  }
  changed->entries.push_back(std::move(entry));
  directories_[dirKey] = std::move(changed);
}

void MemoryDrive::EnsureDirectory(const DosPath& path, uint8_t attributes, uint16_t date,
                                  uint16_t time) {
  // A directory that exists keeps its attributes and times, whatever is passed here. The root is
  // there from the constructor and ends the recursion.
  if (path.empty() || directories_.count(Key(path))) return;
  const DosPath parent(path.begin(), path.end() - 1);
  EnsureDirectory(parent, attr::kDirectory, kDefaultDate, kDefaultTime);
  // The parent's entry and the directory's own listing get the same id. On a new drive the root
  // has 1, and adding "\A\B" gives A 2 and B 3.
  const DirectoryId id{0, nextId_++};
  Append(Key(parent), DirEntry{path.back(), attributes, 0, date, time}, id);
  auto listing = std::make_shared<DirectoryListing>();
  listing->id = id;
  listing->entries.push_back(DirEntry{".", attributes, 0, date, time});
  listing->entries.push_back(DirEntry{"..", attr::kDirectory, 0, date, time});
  directories_[Key(path)] = std::move(listing);
}

void MemoryDrive::AddFile(std::string_view path, uint64_t size, uint8_t attributes, uint16_t date,
                          uint16_t time) {
  const DosPath components = SplitPath(path);
  if (components.empty()) throw std::logic_error("a file needs a name");
  const DosPath parent(components.begin(), components.end() - 1);
  EnsureDirectory(parent, attr::kDirectory, kDefaultDate, kDefaultTime);
  Append(Key(parent), DirEntry{components.back(), attributes, size, date, time});
}

void MemoryDrive::AddDirectory(std::string_view path, uint8_t attributes, uint16_t date,
                               uint16_t time) {
  const DosPath components = SplitPath(path);
  // This also refuses the root and a directory already made as the parent of an earlier path, so
  // one that needs its own attributes must be added before its contents.
  if (directories_.count(Key(components))) throw std::logic_error("directory added twice");
  EnsureDirectory(components, attributes, date, time);
}

void MemoryDrive::SetLabel(std::string_view label, uint16_t date, uint16_t time) {
  std::string name(label.substr(0, 11));
  // "TESTVOLUME1" becomes "TESTVOLU.ME1"; a label of eight characters or fewer gets no dot.
  if (name.size() > 8) name.insert(8, ".");
  label_ = DirEntry{name, attr::kVolume, 0, date, time};
}

void MemoryDrive::FailPath(std::string_view path, PathStatus status,
                           std::optional<FailureDetail> detail) {
  failures_[Key(SplitPath(path))] = Failure{status, std::move(detail)};
}

void MemoryDrive::ThrowAt(std::string_view path, const DosFailure& failed) {
  thrown_.insert_or_assign(Key(SplitPath(path)), failed);
}

// Changes the parent's listing only. The keys of a taken directory and of those below it stay in
// the map for the caller to move or erase. A file comes back with a default id.
std::optional<std::pair<DirEntry, DirectoryId>> MemoryDrive::TakeEntry(const DosPath& path) {
  if (path.empty()) throw std::logic_error("the root has no entry");
  const std::string parentKey = Key(DosPath(path.begin(), path.end() - 1));
  const auto parent = directories_.find(parentKey);
  if (parent == directories_.end()) return std::nullopt;
  auto changed = std::make_shared<DirectoryListing>(*parent->second);
  for (size_t i = 0; i < changed->entries.size(); ++i) {
    if (changed->entries[i].name != path.back()) continue;
    std::pair<DirEntry, DirectoryId> taken{std::move(changed->entries[i]), DirectoryId{}};
    changed->entries.erase(changed->entries.begin() + static_cast<std::ptrdiff_t>(i));
    std::erase_if(changed->subdirectoryIds, [&](const SubdirectoryId& known) {
      if (known.entry == i) taken.second = known.id;
      return known.entry == i;
    });
    // Ids refer to entries by position, so those behind the gap move up: with subdirectories at 2,
    // 3 and 4, taking 3 leaves 2 and turns 4 into 3.
    for (SubdirectoryId& known : changed->subdirectoryIds) {
      if (known.entry > i) known.entry -= 1;
    }
    parent->second = std::move(changed);
    return taken;
  }
  return std::nullopt;
}

void MemoryDrive::Rename(std::string_view from, std::string_view to) {
  const DosPath source = SplitPath(from);
  const DosPath target = SplitPath(to);
  auto taken = TakeEntry(source);
  if (!taken) throw std::logic_error("nothing to rename at " + std::string(from));
  taken->first.name = target.back();
  // The entry goes to the end of the target's listing, whose directory must already exist, since
  // Rename makes no parents.
  Append(Key(DosPath(target.begin(), target.end() - 1)), std::move(taken->first), taken->second);
  const std::string oldKey = Key(source);
  const std::string newKey = Key(target);
  // Moved listings are collected apart, so the loop cannot meet a key it has just renamed.
  // Failures set for the old path stay with that path.
  std::map<std::string, std::shared_ptr<const DirectoryListing>> moved;
  for (auto it = directories_.begin(); it != directories_.end();) {
    const std::string& key = it->first;
    // The added backslash keeps a sibling out: renaming "\DOCS" to "\TEXT" turns "\DOCS\SUB" into
    // "\TEXT\SUB" but leaves "\DOCS2" alone.
    if (key == oldKey || key.starts_with(oldKey + "\\")) {
      moved[newKey + key.substr(oldKey.size())] = std::move(it->second);
      it = directories_.erase(it);
    } else {
      ++it;
    }
  }
  directories_.merge(moved);
}

void MemoryDrive::Remove(std::string_view path) {
  const DosPath gone = SplitPath(path);
  if (!TakeEntry(gone)) throw std::logic_error("nothing to remove at " + std::string(path));
  const std::string key = Key(gone);
  std::erase_if(directories_, [&key](const auto& item) {
    return item.first == key || item.first.starts_with(key + "\\");
  });
}

void MemoryDrive::CheckMedium() const {
  if (failAll_ != 0) throw DosFailure(failAll_);
}

std::optional<DosPath> MemoryDrive::ShortPathOf(const DosPath& dir) const {
  // A path spelled as it was added, the root included, needs no walk through its components.
  if (directories_.count(Key(dir))) return dir;
  DosPath path;
  for (const std::string& component : dir) {
    const auto listing = directories_.find(Key(path));
    if (listing == directories_.end()) return std::nullopt;  // a file
    const size_t found = FindNamedEntry(ShortNames(*listing->second), component);
    if (found == kNoEntry) return std::nullopt;
    path.push_back(listing->second->entries[found].name);
  }
  // The last component may have matched a file, which has an entry but no listing.
  if (!directories_.count(Key(path))) return std::nullopt;
  return path;
}

PathStatus MemoryDrive::Read(const DosPath& dir, DosPath& shortPath,
                             std::shared_ptr<const DirectoryListing>& listing) {
  CheckMedium();
  // The hook runs before the lookup, so this read already sees what it changes. A failing medium
  // throws earlier, without calling the hook or counting the read.
  if (onAccess_) onAccess_(dir);
  ++reads_;
  lastDetail_.reset();
  std::optional<DosPath> found = ShortPathOf(dir);
  // Failures are looked up under the names as added, or under the caller's spelling when nothing
  // is found. They are tested before kNotFound, so a path can fail without existing.
  const std::string key = Key(found.value_or(dir));
  if (const auto thrown = thrown_.find(key); thrown != thrown_.end()) throw thrown->second;
  if (const auto failed = failures_.find(key); failed != failures_.end()) {
    lastDetail_ = failed->second.detail;
    return failed->second.status;
  }
  if (!found) return PathStatus::kNotFound;
  // FindDirectory passes one object as both dir and shortPath, so dir must not be read from here
  // on.
  shortPath = std::move(*found);
  listing = directories_.at(key);
  return PathStatus::kOk;
}

PathStatus MemoryDrive::ReadDirectory(const DosPath& dir,
                                      std::shared_ptr<const DirectoryListing>& listing) {
  DosPath shortPath;
  return Read(dir, shortPath, listing);
}

PathStatus MemoryDrive::FindDirectory(DosPath& dir) {
  std::shared_ptr<const DirectoryListing> listing;
  // Cleared first, so a lookup that fails or throws leaves no id from an earlier one.
  foundId_.reset();
  const PathStatus status = Read(dir, dir, listing);
  if (listing) foundId_ = listing->id;
  return status;
}

DiskFigures MemoryDrive::DiskSpace() {
  CheckMedium();
  return figures_;
}

std::optional<DirEntry> MemoryDrive::VolumeLabelEntry() {
  CheckMedium();
  return label_;
}

}  // namespace tav::test
