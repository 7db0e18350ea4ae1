#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "dos/drive.h"
#include "dos/failure.h"
#include "dos/types.h"

namespace tav::test {

inline constexpr uint16_t kDefaultDate = PackDosDate(1994, 3, 7);
inline constexpr uint16_t kDefaultTime = PackDosTime(14, 5, 8);

// A drive holding a tree in memory. Paths are absolute ("\DOCS\A.TXT"); parents are made as
// needed. Entries keep the order they were added in, which is their directory order. A listing
// handed out stays the same object until its directory changes. Names are 8.3 names alone, and
// a path finds them as DOS does: in any case, an over-long component cut to its 8.3 form. Every
// directory has an identity of its own, which it keeps when renamed or moved.
class MemoryDrive : public Drive {
 public:
  MemoryDrive();

  void AddFile(std::string_view path, uint64_t size, uint8_t attributes = attr::kArchive,
               uint16_t date = kDefaultDate, uint16_t time = kDefaultTime);
  void AddDirectory(std::string_view path, uint8_t attributes = attr::kDirectory,
                    uint16_t date = kDefaultDate, uint16_t time = kDefaultTime);
  // The label as the disk holds it (up to 11 characters); delivered with a "." after the eighth.
  void SetLabel(std::string_view label, uint16_t date = kDefaultDate, uint16_t time = kDefaultTime);
  void SetFigures(const DiskFigures& figures) { figures_ = figures; }
  void SetTraits(const DriveTraits& traits) { traits_ = traits; }
  // Every access to the medium throws DosFailure(code) from now on; 0 ends that.
  void FailAll(int code) { failAll_ = code; }
  // Reading the directory at `path` gives `status`, with `detail` as the drive's account of it.
  void FailPath(std::string_view path, PathStatus status,
                std::optional<FailureDetail> detail = std::nullopt);
  // Reading or entering the directory at `path` throws `failed`.
  void ThrowAt(std::string_view path, const DosFailure& failed);
  // The directory or file at `from` is at `to` from now on, with everything below it.
  void Rename(std::string_view from, std::string_view to);
  // The directory or file at `path` is gone, with everything below it.
  void Remove(std::string_view path);
  // Called with the path of every directory read or looked up, before the drive answers: a test
  // changes the tree there between the steps of a walk.
  void OnAccess(std::function<void(const DosPath&)> hook) { onAccess_ = std::move(hook); }

  // How often a directory was read, to show that a caller reuses what it got.
  int reads() const { return reads_; }

  PathStatus ReadDirectory(const DosPath& dir,
                           std::shared_ptr<const DirectoryListing>& listing) override;
  PathStatus FindDirectory(DosPath& dir) override;
  std::optional<FailureDetail> LastFailureDetail() const override { return lastDetail_; }
  std::optional<DirectoryId> FoundDirectoryId() const override { return foundId_; }
  DiskFigures DiskSpace() override;
  std::optional<DirEntry> VolumeLabelEntry() override;
  // The drive's kind needs no medium, so a failing medium does not stop this one.
  DriveTraits Traits() override { return traits_; }

 private:
  void CheckMedium() const;
  // The directory `dir` names, in the names it was added with; none when it names none.
  std::optional<DosPath> ShortPathOf(const DosPath& dir) const;
  // A read of `dir`: the failure set for it, else its listing.
  PathStatus Read(const DosPath& dir, DosPath& shortPath,
                  std::shared_ptr<const DirectoryListing>& listing);
  void Append(const std::string& dirKey, DirEntry entry, DirectoryId id = {});
  void EnsureDirectory(const DosPath& path, uint8_t attributes, uint16_t date, uint16_t time);

  struct Failure {
    PathStatus status;
    std::optional<FailureDetail> detail;
  };
  // Takes the entry that `path` names (and its identity) out of its parent's listing; none when
  // there is none.
  std::optional<std::pair<DirEntry, DirectoryId>> TakeEntry(const DosPath& path);

  std::map<std::string, std::shared_ptr<const DirectoryListing>> directories_;
  std::map<std::string, Failure> failures_;
  std::map<std::string, DosFailure> thrown_;
  std::function<void(const DosPath&)> onAccess_;
  std::optional<FailureDetail> lastDetail_;
  std::optional<DirectoryId> foundId_;
  uint64_t nextId_ = 1;
  std::optional<DirEntry> label_;
  DiskFigures figures_{4, 512, 100 * 1024 * 1024, 40 * 1024 * 1024};
  DriveTraits traits_;
  int failAll_ = 0;
  int reads_ = 0;
};

// "\DOCS\A.TXT" as its components; "\" and "" give the root.
DosPath SplitPath(std::string_view path);

}  // namespace tav::test
