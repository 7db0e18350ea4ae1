/*
 * Describes each entry of a directory tree as one line of text and compares two such descriptions.
 * Walk recurses from the root and stores what Describe builds from lstat, the link target, the DOS
 * attribute and the digest of the bytes. An entry that cannot be examined, opened or read as a
 * file throws, so a snapshot is not silently short. TreeDifferences then needs only string
 * comparison.
 */
#include "support/posix/tree_snapshot.h"

#include <dirent.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <cstdint>
#include <fstream>
#include <stdexcept>
#include <vector>

namespace tav::test {
namespace {

// readlink writes no terminating null, so the returned length sets the end of the text.
std::string LinkTarget(const std::string& path) {
  std::vector<char> target(4096);
  const ssize_t length = ::readlink(path.c_str(), target.data(), target.size());
  return length < 0 ? std::string("?") : std::string(target.data(), static_cast<size_t>(length));
}

std::string DosAttribText(const std::string& path) {
  char value[256];
  const ssize_t length = ::lgetxattr(path.c_str(), "user.DOSATTRIB", value, sizeof value);
  return length < 0 ? std::string() : std::string(value, static_cast<size_t>(length));
}

std::string Describe(const std::string& path, const struct stat& status) {
  std::string text = "mode=" + std::to_string(status.st_mode) +
                     " size=" + std::to_string(status.st_size) +
                     " mtime=" + std::to_string(status.st_mtim.tv_sec) + "." +
                     std::to_string(status.st_mtim.tv_nsec);
  // Only regular files are opened: a link would be followed to its target, and opening a FIFO
  // could block.
  if (S_ISREG(status.st_mode)) text += " bytes=" + std::to_string(FileDigest(path));
  if (S_ISLNK(status.st_mode)) text += " link=" + LinkTarget(path);
  const std::string dosAttrib = DosAttribText(path);
  if (!dosAttrib.empty()) text += " dosattrib=" + dosAttrib;
  return text;
}

// The key stays relative while the path used for system calls has the root in front: root "/r" and
// relative "A/B" give the path "/r/A/B" under the key "A/B".
void Walk(const std::string& root, const std::string& relative, TreeSnapshot& out) {
  const std::string path = relative == "." ? root : root + "/" + relative;
  struct stat status;
  if (::lstat(path.c_str(), &status) != 0) throw std::runtime_error("cannot lstat " + path);
  out[relative] = Describe(path, status);
  // lstat reports a link to a directory as a link, so the walk stops there and cannot loop.
  if (!S_ISDIR(status.st_mode)) return;
  DIR* dir = ::opendir(path.c_str());
  if (dir == nullptr) throw std::runtime_error("cannot open " + path);
  // The names are gathered first so that the directory is closed before the recursion, and depth
  // does not add open descriptors.
  std::vector<std::string> names;
  while (const dirent* item = ::readdir(dir)) {
    const std::string name = item->d_name;
    if (name != "." && name != "..") names.push_back(name);
  }
  ::closedir(dir);
  for (const std::string& name : names) {
    Walk(root, relative == "." ? name : relative + "/" + name, out);
  }
}

}  // namespace

std::vector<std::string> TreeDifferences(const TreeSnapshot& before, const TreeSnapshot& after) {
  std::vector<std::string> differences;
  for (const auto& [path, was] : before) {
    const auto now = after.find(path);
    if (now == after.end()) {
      differences.push_back(path + ": removed");
    } else if (now->second != was) {
      differences.push_back(path + ": " + was + " -> " + now->second);
    }
  }
  for (const auto& [path, is] : after) {
    if (before.count(path) == 0) differences.push_back(path + ": added " + is);
  }
  return differences;
}

uint64_t FileDigest(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " + path);
  uint64_t hash = 14695981039346656037ull;  // FNV-1a
  std::vector<char> chunk(1 << 16);
  // The last read usually falls short and fails, yet gcount still holds bytes to hash: 70000 bytes
  // come as 65536, then 4464, then 0, which ends the loop.
  while (in.read(chunk.data(), static_cast<std::streamsize>(chunk.size())) || in.gcount() > 0) {
    const auto got = static_cast<size_t>(in.gcount());
    for (size_t i = 0; i < got; ++i) {
      // Without the unsigned cast, a byte above 0x7F could be sign-extended and alter the upper
      // bits of the hash.
      hash = (hash ^ static_cast<unsigned char>(chunk[i])) * 1099511628211ull;
    }
  }
  return hash;
}

TreeSnapshot SnapshotTree(const std::string& root) {
  TreeSnapshot snapshot;
  Walk(root, ".", snapshot);
  return snapshot;
}

}  // namespace tav::test
