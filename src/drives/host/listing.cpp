#include "drives/host/listing.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <string>
#include <system_error>
#include <thread>

#include "dos/types.h"
#include "drives/host/attributes.h"
#include "drives/host/errors.h"
#include "drives/host/quiet_thread.h"
#include "drives/host/stamps.h"
#include "drives/short_names.h"

namespace tav {
namespace {

struct ScannedEntry {
  std::string name;
  DirEntry entry;
  bool enterable = false;
};

DirEntry DescribeDirectory(const char* name, time_t modified) {
  const DosStamp stamp = DosStampOf(modified);
  return DirEntry{name, attr::kDirectory, 0, stamp.date, stamp.time};
}

enum class Scan { kTaken, kGone, kRefused };

// Below this many entries a directory is described by one thread: starting more costs more than
// they save.
constexpr size_t kEntriesPerThread = 512;
constexpr size_t kMostThreads = 4;

size_t ScanThreads(size_t entries) {
  if (entries < 2 * kEntriesPerThread) return 1;  // without asking the host for its cores
  const size_t cores = std::max<size_t>(1, std::thread::hardware_concurrency());
  return std::clamp<size_t>(entries / kEntriesPerThread, 1, std::min(cores, kMostThreads));
}

// Reads the entries' DOS attributes by path, as there is no portable xattr call relative to a
// directory descriptor: through the directory's own path when there is one short enough, since
// that is the cheapest walk, else through /proc/self/fd. The path buffer serves every entry.
class EntryDescriber {
 public:
  EntryDescriber(int dirFd, std::string_view dirPath) : dirFd_(dirFd) {
    if (!dirPath.empty() && dirPath.size() < kDirectPathLimit) {
      path_ = dirPath;
    } else {
      path_ = "/proc/self/fd/" + std::to_string(dirFd);
    }
    if (path_.back() != '/') path_ += '/';
    prefix_ = path_.size();
  }

  Scan Describe(const char* name, ScannedEntry& out) {
    struct stat status;
    if (::fstatat(dirFd_, name, &status, AT_SYMLINK_NOFOLLOW) != 0) return Failed(errno);
    out.name = name;
    if (!S_ISLNK(status.st_mode)) {
      out.enterable = S_ISDIR(status.st_mode);
      Take(status, true, out);
      return Scan::kTaken;
    }
    struct stat target;
    const bool resolves = ::fstatat(dirFd_, name, &target, 0) == 0;
    if (resolves && !S_ISDIR(target.st_mode)) {
      Take(target, true, out);
    } else {
      out.enterable = resolves;
      Take(status, false, out);
    }
    return Scan::kTaken;
  }

 private:
  // An entry removed since the directory was read is skipped; a directory whose entries may be
  // named but not examined (read without search permission) is refused as a whole.
  static Scan Failed(int error) {
    if (error == ENOENT) return Scan::kGone;
    return PathStatusOfErrno(error) == PathStatus::kAccessDenied ? Scan::kRefused : Scan::kGone;
  }

  // `stored`: the entry may carry DOS attributes (a link that stands for itself carries none).
  void Take(const struct stat& status, bool stored, ScannedEntry& out) {
    out.entry.attributes = AttributesFromMode(status.st_mode, out.name);
    if (stored) {
      path_.resize(prefix_);
      path_ += out.name;
      if (auto dos = dosAttrib_.Read(path_.c_str())) {
        out.entry.attributes = WithDosAttrib(out.entry.attributes, *dos);
      }
    }
    out.entry.size = S_ISREG(status.st_mode) ? static_cast<uint64_t>(status.st_size) : 0;
    const DosStamp stamp = DosStampOf(status.st_mtim.tv_sec);
    out.entry.date = stamp.date;
    out.entry.time = stamp.time;
  }

  int dirFd_;
  std::string path_;
  size_t prefix_ = 0;
  DosAttribReader dosAttrib_;
};

// Straight from getdents64: a DIR stream would cost an fstat and two fcntl calls per directory.
// A directory removed since it was opened reads as ENOENT: it is not found, not a medium gone.
PathStatus ReadNames(int dirFd, std::string_view dirPath, std::vector<std::string>& names) {
  std::vector<char> block(32 * 1024);
  for (;;) {
    const ssize_t got = ::getdents64(dirFd, block.data(), block.size());
    if (got < 0 && errno == EINTR) continue;
    if (got < 0 && errno == ENOENT) return PathStatus::kNotFound;
    if (got < 0) ThrowHostFailure(errno, dirPath);
    if (got == 0) break;
    for (ssize_t at = 0; at < got;) {
      const auto* item = reinterpret_cast<const dirent64*>(block.data() + at);
      at += item->d_reclen;
      const char* name = item->d_name;
      if (name[0] == '.' && (name[1] == '\0' || (name[1] == '.' && name[2] == '\0'))) continue;
      names.emplace_back(name);
    }
  }
  return PathStatus::kOk;
}

// Describes names[begin, end) into the slots of the same numbers, unless the read is abandoned.
void DescribeRange(int dirFd, const HostDirectoryPlace& place,
                   const std::vector<std::string>& names, size_t begin, size_t end,
                   std::vector<ScannedEntry>& slots, std::vector<Scan>& results) {
  EntryDescriber describer(dirFd, place.path);
  for (size_t i = begin; i < end; ++i) {
    if (i % kEntriesPerThread == 0 && place.Abandoned()) return;
    results[i] = describer.Describe(names[i].c_str(), slots[i]);
  }
}

// Two host calls per entry make a large directory's scan the cost of a listing: its entries are
// described by a few threads at once, each on its own part. A thread that cannot be started
// leaves its part to this one.
void DescribeAll(int dirFd, const HostDirectoryPlace& place, const std::vector<std::string>& names,
                 std::vector<ScannedEntry>& slots, std::vector<Scan>& results) {
  const size_t parts = ScanThreads(names.size());
  const size_t step = (names.size() + parts - 1) / parts;
  std::vector<std::thread> helpers;
  size_t begin = step;
  for (; begin < names.size(); begin += step) {
    const size_t end = std::min(begin + step, names.size());
    try {
      helpers.push_back(StartQuietThread(DescribeRange, dirFd, std::cref(place), std::cref(names),
                                         begin, end, std::ref(slots), std::ref(results)));
    } catch (const std::system_error&) {
      DescribeRange(dirFd, place, names, begin, end, slots, results);
    }
  }
  DescribeRange(dirFd, place, names, 0, std::min(step, names.size()), slots, results);
  for (std::thread& helper : helpers) helper.join();
}

PathStatus ScanEntries(int dirFd, const HostDirectoryPlace& place, std::vector<ScannedEntry>& out) {
  std::vector<std::string> names;
  if (ReadNames(dirFd, place.path, names) != PathStatus::kOk) return PathStatus::kNotFound;
  std::vector<ScannedEntry> slots(names.size());
  std::vector<Scan> results(names.size(), Scan::kGone);
  DescribeAll(dirFd, place, names, slots, results);
  if (place.Abandoned()) return PathStatus::kNotFound;
  out.reserve(names.size());
  for (size_t i = 0; i < names.size(); ++i) {
    if (results[i] == Scan::kRefused) return PathStatus::kAccessDenied;
    if (results[i] == Scan::kTaken) out.push_back(std::move(slots[i]));
  }
  return PathStatus::kOk;
}

void AddDotEntries(time_t self, time_t parent, HostListing& out) {
  out.listing.entries.push_back(DescribeDirectory(".", self));
  out.listing.entries.push_back(DescribeDirectory("..", parent));
  out.first = 2;
}

void Assemble(std::vector<ScannedEntry>& scanned, HostListing& out) {
  std::sort(scanned.begin(), scanned.end(),
            [](const ScannedEntry& a, const ScannedEntry& b) { return a.name < b.name; });
  std::vector<std::string_view> names;
  names.reserve(scanned.size());
  for (const ScannedEntry& item : scanned) names.push_back(item.name);
  std::vector<std::string> shortNames = AssignShortNames(names);
  out.listing.entries.reserve(out.first + scanned.size());
  out.hostNames.reserve(scanned.size());
  out.enterable.reserve(scanned.size());
  for (size_t i = 0; i < scanned.size(); ++i) {
    scanned[i].entry.name = std::move(shortNames[i]);
    out.listing.entries.push_back(std::move(scanned[i].entry));
    out.hostNames.push_back(std::move(scanned[i].name));
    out.enterable.push_back(scanned[i].enterable);
  }
  out.byShortName.resize(scanned.size());
  for (uint32_t i = 0; i < out.byShortName.size(); ++i) out.byShortName[i] = i;
  std::sort(out.byShortName.begin(), out.byShortName.end(),
            [&out](uint32_t a, uint32_t b) { return out.EntryOf(a).name < out.EntryOf(b).name; });
}

}  // namespace

StatKey StatKeyOf(const struct stat& status) {
  return StatKey{status.st_dev, status.st_ino, status.st_mtim, status.st_ctim};
}

bool operator==(const StatKey& a, const StatKey& b) {
  return a.device == b.device && a.inode == b.inode && a.modified.tv_sec == b.modified.tv_sec &&
         a.modified.tv_nsec == b.modified.tv_nsec && a.changed.tv_sec == b.changed.tv_sec &&
         a.changed.tv_nsec == b.changed.tv_nsec;
}

size_t HostListing::FindShortName(std::string_view shortName) const {
  const auto found = std::lower_bound(
      byShortName.begin(), byShortName.end(), shortName,
      [this](uint32_t host, std::string_view name) { return EntryOf(host).name < name; });
  if (found == byShortName.end() || EntryOf(*found).name != shortName) return kNone;
  return *found;
}

size_t HostListing::FindHostName(std::string_view hostName) const {
  const auto found = std::lower_bound(hostNames.begin(), hostNames.end(), hostName);
  if (found == hostNames.end() || *found != hostName) return kNone;
  return static_cast<size_t>(found - hostNames.begin());
}

PathStatus ReadHostListing(UniqueFd dir, const HostDirectoryPlace& place, HostListing& out) {
  struct stat self;
  if (::fstat(dir.get(), &self) != 0) ThrowHostFailure(errno, place.path);
  out = HostListing{};
  out.key = StatKeyOf(self);
  if (place.parentTime) AddDotEntries(self.st_mtim.tv_sec, *place.parentTime, out);
  std::vector<ScannedEntry> scanned;
  const PathStatus status = ScanEntries(dir.get(), place, scanned);
  if (status != PathStatus::kOk) return status;
  Assemble(scanned, out);
  return PathStatus::kOk;
}

}  // namespace tav
