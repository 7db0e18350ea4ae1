#include "drives/host/listing.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <condition_variable>
#include <cstddef>
#include <cstring>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <system_error>
#include <thread>

#include "dos/types.h"
#include "drives/host/attributes.h"
#include "drives/host/dirents.h"
#include "drives/host/errors.h"
#include "drives/host/stamps.h"
#include "drives/listing_names.h"
#include "drives/name_order.h"
#include "drives/short_names.h"
#include "os/posix/quiet_thread.h"
#include "text/cp437_to_utf8.h"
#include "text/utf8_to_cp437.h"

namespace tav {
namespace {

// What a host entry is described as before it has its 8.3 name: kept small, as a directory of a
// million entries holds a million of these while its listing is put together. kLater: named only,
// until its 8.3 name tells whether it is wanted (EntryNeeds).
enum class Scan : uint8_t { kUnread, kLater, kTaken, kGone, kRefused };

struct ScannedEntry {
  const char* name = nullptr;  // in its NameBlock's names, ended by a NUL
  DirectoryId id;
  uint64_t size = 0;
  uint16_t date = 0;
  uint16_t time = 0;
  uint8_t attributes = 0;
  bool enterable = false;
  Scan scan = Scan::kUnread;
};

// The entries that go into the listing once described: those not gone.
bool Kept(const ScannedEntry& entry) {
  return entry.scan == Scan::kTaken || entry.scan == Scan::kLater;
}

// Directories and links may be entered, and an entry of unknown type may be either: those are
// described whatever a walk lists.
bool MayBeEntered(unsigned char type) {
  return type == DT_DIR || type == DT_LNK || type == DT_UNKNOWN;
}

DirEntry DescribeDirectory(const char* name, time_t modified) {
  const DosStamp stamp = DosStampOf(modified);
  return DirEntry{name, attr::kDirectory, 0, stamp.date, stamp.time};
}

// Below this many entries a directory is described by one thread: starting more costs more than
// they save.
constexpr size_t kEntriesPerThread = 512;
constexpr size_t kMostThreads = 8;

// Reads the entries' DOS attributes by path, as there is no portable xattr call relative to a
// directory descriptor: through the directory's own path when there is one short enough, since
// that is the cheapest walk, else through /proc/self/fd. The path buffer serves every entry.
class EntryDescriber {
 public:
  EntryDescriber(int dirFd, std::string_view dirPath, UserAttributeSupport& support)
      : dirFd_(dirFd), dosAttrib_(support) {
    if (!dirPath.empty() && dirPath.size() < kDirectPathLimit) {
      path_ = dirPath;
    } else {
      path_ = "/proc/self/fd/" + std::to_string(dirFd);
    }
    if (path_.back() != '/') path_ += '/';
    prefix_ = path_.size();
  }

  // `out` holds the entry's host name already.
  Scan Describe(ScannedEntry& out) {
    const char* name = out.name;
    struct stat status;
    if (::fstatat(dirFd_, name, &status, AT_SYMLINK_NOFOLLOW) != 0) return Failed(errno);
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
    out.attributes = AttributesFromMode(status.st_mode, out.name);
    if (stored) {
      path_.resize(prefix_);
      path_ += out.name;
      if (auto dos = dosAttrib_.Read(path_.c_str(), status.st_dev)) {
        out.attributes = WithDosAttrib(out.attributes, *dos);
      }
    }
    out.id = DirectoryId{status.st_dev, status.st_ino};
    out.size = S_ISREG(status.st_mode) ? static_cast<uint64_t>(status.st_size) : 0;
    const DosStamp stamp = DosStampOf(status.st_mtim.tv_sec);
    out.date = stamp.date;
    out.time = stamp.time;
  }

  int dirFd_;
  std::string path_;
  size_t prefix_ = 0;
  DosAttribReader dosAttrib_;
};

// The entries of one block that getdents64 gave, and their names in one buffer; they stay where
// they are once read.
struct NameBlock {
  std::vector<ScannedEntry> entries;
  std::unique_ptr<char[]> names;
  size_t nameBytes = 0;
};

// Describes a directory's entries block by block as they are read. Two host calls per entry make
// a large directory's scan the cost of a listing: once it proves large, helper threads describe
// the blocks read so far while the reading goes on, one more for each further share of entries.
// A thread that cannot be started leaves its share to the others and to the reader.
class BlockScan {
 public:
  BlockScan(int dirFd, const HostDirectoryPlace& place) : dirFd_(dirFd), place_(place) {}
  ~BlockScan() {
    {
      std::lock_guard lock(mutex_);
      finished_ = true;
    }
    more_.notify_all();
    JoinHelpers();
  }
  BlockScan(const BlockScan&) = delete;
  BlockScan& operator=(const BlockScan&) = delete;

  // Describes the entries of `block` that are kUnread.
  void Add(NameBlock block) {
    if (block.entries.empty()) return;
    names_ += static_cast<size_t>(
        std::count_if(block.entries.begin(), block.entries.end(),
                      [](const ScannedEntry& e) { return e.scan == Scan::kUnread; }));
    {
      std::lock_guard lock(mutex_);
      blocks_.push_back(std::move(block));  // a deque: the blocks being described stay put
    }
    more_.notify_one();
    const size_t wanted = names_ / kEntriesPerThread;
    if (wanted < 2 || !place_.cpus) return;  // small so far: without asking for the CPUs
    const size_t most = std::min(wanted, kMostThreads) - 1;
    while (helpers_.size() < most && !cannotStart_ && place_.cpus->Lend()) {
      try {
        helpers_.push_back(StartQuietThread(&BlockScan::Help, this));
      } catch (const std::system_error&) {
        place_.cpus->GiveBack(1);
        cannotStart_ = true;
      }
    }
  }

  // Describes what is left, with the helpers, and hands back every block, each described.
  std::deque<NameBlock>& Finish() {
    {
      std::lock_guard lock(mutex_);
      finished_ = true;
    }
    more_.notify_all();
    Help();
    JoinHelpers();
    return blocks_;
  }

 private:
  void JoinHelpers() {
    for (std::thread& helper : helpers_) helper.join();
    if (place_.cpus) place_.cpus->GiveBack(static_cast<unsigned>(helpers_.size()));
    helpers_.clear();
  }

  void Help() {
    UserAttributeSupport ownSupport;  // for a read without a drive's
    EntryDescriber describer(dirFd_, place_.path,
                             place_.attributes ? *place_.attributes : ownSupport);
    while (NameBlock* block = NextBlock()) {
      if (place_.Abandoned()) continue;
      for (ScannedEntry& entry : block->entries) {
        if (entry.scan == Scan::kUnread) entry.scan = describer.Describe(entry);
      }
    }
  }

  // The next block nobody describes yet; waits while the reading may bring more.
  NameBlock* NextBlock() {
    std::unique_lock lock(mutex_);
    more_.wait(lock, [this] { return next_ < blocks_.size() || finished_; });
    return next_ < blocks_.size() ? &blocks_[next_++] : nullptr;
  }

  int dirFd_;
  const HostDirectoryPlace& place_;
  size_t names_ = 0;
  bool cannotStart_ = false;
  std::vector<std::thread> helpers_;
  std::mutex mutex_;
  std::condition_variable more_;
  std::deque<NameBlock> blocks_;
  size_t next_ = 0;  // the first block not yet taken
  bool finished_ = false;
};

// A directory removed since it was opened reads as ENOENT.
int ReadNames(int dirFd, const HostDirectoryPlace& place, BlockScan& scan) {
  DirentReader reader(dirFd);
  for (;;) {
    if (place.Abandoned()) return ECANCELED;
    const ssize_t got = reader.Next();
    if (got < 0) return errno;
    if (got == 0) break;
    size_t count = 0;
    NameBlock block;
    reader.ForEach(got, [&](const dirent64& item) {
      block.nameBytes += std::strlen(item.d_name) + 1;
      ++count;
    });
    block.entries.reserve(count);
    block.names = std::make_unique_for_overwrite<char[]>(block.nameBytes);
    char* names = block.names.get();
    reader.ForEach(got, [&](const dirent64& item) {
      const char* name = item.d_name;
      if (name[0] == '.' && (name[1] == '\0' || (name[1] == '.' && name[2] == '\0'))) return;
      ScannedEntry& entry = block.entries.emplace_back();
      const size_t size = std::strlen(name) + 1;
      entry.name = static_cast<const char*>(std::memcpy(names, name, size));
      names += size;
      if (place.needs && !MayBeEntered(item.d_type)) entry.scan = Scan::kLater;
      if (place.needs && place.needs->namesOnly && item.d_type == DT_DIR) {
        entry.scan = Scan::kLater;
        entry.enterable = true;
        entry.attributes = attr::kDirectory;
      }
    });
    scan.Add(std::move(block));
  }
  return 0;
}

// The entries described, in the blocks that hold them: `out` points into `blocks`. 0, or the
// error ReadHostListing gives.
int ScanEntries(int dirFd, const HostDirectoryPlace& place, std::deque<NameBlock>& blocks,
                std::vector<ScannedEntry*>& out) {
  BlockScan scan(dirFd, place);
  if (const int error = ReadNames(dirFd, place, scan)) return error;
  blocks = std::move(scan.Finish());
  if (place.Abandoned()) return ECANCELED;
  size_t count = 0;
  for (const NameBlock& block : blocks) count += block.entries.size();
  out.reserve(count);
  for (NameBlock& block : blocks) {
    for (ScannedEntry& entry : block.entries) {
      if (entry.scan == Scan::kRefused) return EACCES;
      if (Kept(entry)) out.push_back(&entry);
    }
  }
  return 0;
}

void AddDotEntries(time_t self, time_t parent, HostListing& out) {
  out.listing.entries.push_back(DescribeDirectory(".", self));
  out.listing.entries.push_back(DescribeDirectory("..", parent));
  out.first = 2;
}

// The entries in byte order of their host names. The first eight bytes of a name, as one
// big-endian number, settle most comparisons without a look at the names, and only numbers move.
std::vector<uint32_t> InHostNameOrder(const std::vector<ScannedEntry*>& scanned) {
  struct Key {
    uint64_t prefix;
    uint32_t entry;
  };
  std::vector<Key> keys(scanned.size());
  for (uint32_t i = 0; i < keys.size(); ++i) {
    const char* name = scanned[i]->name;
    uint64_t prefix = 0;
    bool ended = false;
    for (size_t at = 0; at < sizeof prefix; ++at) {
      ended = ended || name[at] == '\0';
      prefix = prefix << 8 | (ended ? 0u : static_cast<unsigned char>(name[at]));
    }
    keys[i] = {prefix, i};
  }
  std::sort(keys.begin(), keys.end(), [&scanned](const Key& a, const Key& b) {
    if (a.prefix != b.prefix) return a.prefix < b.prefix;
    return std::strcmp(scanned[a.entry]->name, scanned[b.entry]->name) < 0;
  });
  std::vector<uint32_t> order(keys.size());
  for (size_t i = 0; i < keys.size(); ++i) order[i] = keys[i].entry;
  return order;
}

// Aliases are numbered in byte order of the host names, so that they do not change from run to
// run; the entries are then put in order of the 8.3 names they show.
struct ShortNaming {
  std::vector<uint32_t> byName;         // the entries in byte order of their host names
  std::vector<std::string> shortNames;  // in that order
  std::vector<uint32_t> shown;          // those in order of their 8.3 names
};

ShortNaming NameEntries(const std::vector<ScannedEntry*>& scanned) {
  ShortNaming naming;
  naming.byName = InHostNameOrder(scanned);
  std::vector<std::string_view> names;
  names.reserve(scanned.size());
  for (const uint32_t entry : naming.byName) names.push_back(scanned[entry]->name);
  naming.shortNames = AssignShortNames(names, &naming.shown);
  return naming;
}

// Describes the entries named only whose 8.3 names the walk lists, by blocks as the reading
// does. An entry gone since leaves the others' names to be given again without it, which may make
// another one wanted. 0, or the error ReadHostListing gives.
int DescribeWanted(int dirFd, const HostDirectoryPlace& place, std::deque<NameBlock>& blocks,
                   std::vector<ScannedEntry*>& scanned, ShortNaming& naming) {
  const EntryNeeds& needs = *place.needs;
  for (;;) {
    size_t wanted = 0;
    for (size_t at = 0; !needs.directoriesOnly && at < naming.byName.size(); ++at) {
      ScannedEntry& entry = *scanned[naming.byName[at]];
      if (entry.scan == Scan::kLater && needs.pattern.Matches(naming.shortNames[at])) {
        entry.scan = Scan::kUnread;
        wanted += 1;
      }
    }
    // A directory whose entries may be named but not examined is refused whatever is listed of
    // it: where nothing was examined, one entry tells.
    const auto examined = [](const ScannedEntry* entry) { return entry->scan == Scan::kTaken; };
    if (wanted == 0 && !scanned.empty() && std::none_of(scanned.begin(), scanned.end(), examined)) {
      scanned.front()->scan = Scan::kUnread;
      wanted = 1;
    }
    if (wanted == 0) return 0;
    BlockScan scan(dirFd, place);
    for (NameBlock& block : blocks) scan.Add(std::move(block));  // the entries stay where they are
    blocks = std::move(scan.Finish());
    if (place.Abandoned()) return ECANCELED;
    bool gone = false;
    for (const ScannedEntry* entry : scanned) {
      if (entry->scan == Scan::kRefused) return EACCES;
      if (!Kept(*entry)) gone = true;
    }
    if (!gone) return 0;
    std::erase_if(scanned, [](const ScannedEntry* entry) { return !Kept(*entry); });
    naming = NameEntries(scanned);
  }
}

// Goes through the entries in the order they were read, so that each block is freed once
// taken: a large directory's scan and its listing are not held whole side by side. `scanned`
// holds the kept entries of `blocks` in that order.
void Assemble(std::vector<ScannedEntry*>& scanned, std::deque<NameBlock>& blocks,
              ShortNaming& naming, HostListing& out) {
  const size_t count = scanned.size();
  scanned = {};
  // Entry number i in host-name order is host entry byHostName[i]; scanned entry j is entry
  // number inNameOrder[j] in host-name order.
  out.byHostName.resize(count);
  for (uint32_t host = 0; host < count; ++host) out.byHostName[naming.shown[host]] = host;
  naming.shown = {};
  std::vector<uint32_t> inNameOrder(count);
  for (uint32_t at = 0; at < count; ++at) inNameOrder[naming.byName[at]] = at;
  naming.byName = {};
  size_t nameBytes = 0;
  for (const NameBlock& block : blocks) nameBytes += block.nameBytes;
  out.hostNameChars.reserve(nameBytes);
  out.hostNameAt.resize(count);
  out.enterable.resize(count);
  out.listing.entries.resize(out.first + count);
  size_t scannedAt = 0;
  while (!blocks.empty()) {
    for (const ScannedEntry& item : blocks.front().entries) {
      if (!Kept(item)) continue;
      const uint32_t named = inNameOrder[scannedAt++];
      const uint32_t host = out.byHostName[named];
      out.listing.entries[out.first + host] = DirEntry{
          std::move(naming.shortNames[named]), item.attributes, item.size, item.date, item.time};
      if ((item.attributes & attr::kDirectory) && item.scan == Scan::kTaken) {
        out.listing.subdirectoryIds.push_back(
            SubdirectoryId{static_cast<uint32_t>(out.first + host), item.id});
      }
      out.hostNameAt[host] = out.hostNameChars.size();
      out.hostNameChars.insert(out.hostNameChars.end(), item.name,
                               item.name + std::strlen(item.name) + 1);
      out.enterable[host] = item.enterable;
    }
    blocks.pop_front();
  }
  std::sort(out.listing.subdirectoryIds.begin(), out.listing.subdirectoryIds.end(),
            [](const SubdirectoryId& a, const SubdirectoryId& b) { return a.entry < b.entry; });
}

// The names of one host directory as a path's components (code page 437) name its entries: 8.3
// names as shown, host names as the host holds them in UTF-8.
class HostNames final : public ListingNames<HostListing> {
 public:
  using ListingNames::ListingNames;

  size_t WithOwnName(std::string_view component) const override {
    return listing_.FindHostName(Cp437NameToUtf8(component));
  }
  size_t WithOwnNameInAnyCase(std::string_view component) const override {
    return listing_.FindHostNameInAnyCase(component);
  }
};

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
  return FindInNameOrder(listing.entries.size() - first, shortName,
                         [this](size_t host) -> const std::string& { return EntryOf(host).name; });
}

size_t HostListing::FindHostName(std::string_view hostName) const {
  const size_t at = FindInNameOrder(byHostName.size(), hostName,
                                    [this](size_t k) { return HostName(byHostName[k]); });
  return at == kNoEntry ? kNone : byHostName[at];
}

size_t HostListing::FindHostNameInAnyCase(std::string_view name) const {
  size_t found = kNone;
  for (size_t host = 0; host < HostCount(); ++host) {
    if (!SameNameButForCase(HostName(host), name)) continue;
    if (found != kNone) return kNone;
    found = host;
  }
  return found;
}

size_t HostListing::FindNamed(std::string_view component) const {
  return FindNamedEntry(HostNames(*this), component);
}

int ReadHostListing(UniqueFd dir, const HostDirectoryPlace& place, HostListing& out) {
  struct stat self;
  if (::fstat(dir.get(), &self) != 0) return errno;
  out = HostListing{};
  out.key = StatKeyOf(self);
  out.listing.id = DirectoryId{self.st_dev, self.st_ino};
  if (place.parentTime) AddDotEntries(self.st_mtim.tv_sec, *place.parentTime, out);
  std::deque<NameBlock> blocks;
  std::vector<ScannedEntry*> scanned;
  if (const int error = ScanEntries(dir.get(), place, blocks, scanned)) return error;
  ShortNaming naming = NameEntries(scanned);
  if (place.needs) {
    if (const int error = DescribeWanted(dir.get(), place, blocks, scanned, naming)) return error;
    const auto named = [](const ScannedEntry* entry) { return entry->scan == Scan::kLater; };
    if (std::any_of(scanned.begin(), scanned.end(), named)) out.partialFor = place.needs->walk;
  }
  Assemble(scanned, blocks, naming, out);
  return 0;
}

}  // namespace tav
