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
  size_t WithOwnName(std::string_view) const override { return kNoEntry; }
  size_t WithOwnNameInAnyCase(std::string_view) const override { return kNoEntry; }

 private:
  const DirectoryListing& listing_;
};

}  // namespace

DosPath SplitPath(std::string_view path) {
  DosPath components;
  while (!path.empty()) {
    const size_t split = path.find('\\');
    const std::string_view component = path.substr(0, split);
    if (!component.empty()) components.emplace_back(component);
    if (split == std::string_view::npos) break;
    path.remove_prefix(split + 1);
  }
  return components;
}

MemoryDrive::MemoryDrive() {
  directories_[""] = std::make_shared<DirectoryListing>();
}

void MemoryDrive::Append(const std::string& dirKey, DirEntry entry) {
  auto changed = std::make_shared<DirectoryListing>(*directories_.at(dirKey));
  for (const DirEntry& present : changed->entries) {
    if (present.name == entry.name) throw std::logic_error("entry added twice: " + entry.name);
  }
  changed->entries.push_back(std::move(entry));
  directories_[dirKey] = std::move(changed);
}

void MemoryDrive::EnsureDirectory(const DosPath& path, uint8_t attributes, uint16_t date,
                                  uint16_t time) {
  if (path.empty() || directories_.count(Key(path))) return;
  const DosPath parent(path.begin(), path.end() - 1);
  EnsureDirectory(parent, attr::kDirectory, kDefaultDate, kDefaultTime);
  Append(Key(parent), DirEntry{path.back(), attributes, 0, date, time});
  auto listing = std::make_shared<DirectoryListing>();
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
  if (directories_.count(Key(components))) throw std::logic_error("directory added twice");
  EnsureDirectory(components, attributes, date, time);
}

void MemoryDrive::SetLabel(std::string_view label, uint16_t date, uint16_t time) {
  std::string name(label.substr(0, 11));
  if (name.size() > 8) name.insert(8, ".");
  label_ = DirEntry{name, attr::kVolume, 0, date, time};
}

void MemoryDrive::FailPath(std::string_view path, PathStatus status) {
  failures_[Key(SplitPath(path))] = status;
}

void MemoryDrive::CheckMedium() const {
  if (failAll_ != 0) throw DosFailure(failAll_);
}

std::optional<DosPath> MemoryDrive::ShortPathOf(const DosPath& dir) const {
  if (directories_.count(Key(dir))) return dir;
  DosPath path;
  for (const std::string& component : dir) {
    const auto listing = directories_.find(Key(path));
    if (listing == directories_.end()) return std::nullopt;  // a file
    const size_t found = FindNamedEntry(ShortNames(*listing->second), component);
    if (found == kNoEntry) return std::nullopt;
    path.push_back(listing->second->entries[found].name);
  }
  if (!directories_.count(Key(path))) return std::nullopt;
  return path;
}

PathStatus MemoryDrive::Read(const DosPath& dir, DosPath& shortPath,
                             std::shared_ptr<const DirectoryListing>& listing) {
  CheckMedium();
  ++reads_;
  std::optional<DosPath> found = ShortPathOf(dir);
  const std::string key = Key(found.value_or(dir));
  if (const auto failed = failures_.find(key); failed != failures_.end()) return failed->second;
  if (!found) return PathStatus::kNotFound;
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
  return Read(dir, dir, listing);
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
