// Reads host directories through the host drive and prints wall times: one directory several
// times (a cold read on a fresh drive each round, then a cached one), or with --walk a whole tree
// the way the subdirectory walk reads it (each directory listed, its parent listed again after).
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "dos/types.h"
#include "drives/host/drive.h"

namespace {

using Clock = std::chrono::steady_clock;

double Seconds(Clock::time_point since) {
  return std::chrono::duration<double>(Clock::now() - since).count();
}

std::shared_ptr<const tav::DirectoryListing> List(tav::Drive& drive, const tav::DosPath& dir) {
  std::shared_ptr<const tav::DirectoryListing> listing;
  if (drive.ReadDirectory(dir, listing) != tav::PathStatus::kOk) listing.reset();
  return listing;
}

int Walk(const char* root) {
  const auto start = Clock::now();
  auto drive = tav::OpenHostDrive(root);
  size_t directories = 0, entries = 0;
  std::function<void(tav::DosPath&)> walk = [&](tav::DosPath& dir) {
    const auto listing = List(*drive, dir);
    if (!listing) return;
    ++directories;
    entries += listing->entries.size();
    for (const tav::DirEntry& entry : listing->entries) {
      if ((entry.attributes & tav::attr::kDirectory) == 0 || entry.name[0] == '.') continue;
      dir.push_back(entry.name);
      walk(dir);
      dir.pop_back();
      List(*drive, dir);
    }
  };
  tav::DosPath dir;
  walk(dir);
  std::printf("walk: %zu directories, %zu entries in %.3f s\n", directories, entries,
              Seconds(start));
  return 0;
}

int Flat(const char* root, int rounds) {
  std::vector<double> cold, warm;
  size_t entries = 0;
  for (int round = 0; round < rounds; ++round) {
    auto start = Clock::now();
    auto drive = tav::OpenHostDrive(root);
    const auto listing = List(*drive, {});
    if (!listing) {
      std::fprintf(stderr, "cannot list %s\n", root);
      return 1;
    }
    cold.push_back(Seconds(start));
    entries = listing->entries.size();
    start = Clock::now();
    List(*drive, {});
    warm.push_back(Seconds(start));
  }
  std::sort(cold.begin(), cold.end());
  std::sort(warm.begin(), warm.end());
  std::printf("%zu entries: cold read median %.4f s (best %.4f s), cached read median %.6f s\n",
              entries, cold[cold.size() / 2], cold.front(), warm[warm.size() / 2]);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc >= 3 && std::strcmp(argv[1], "--walk") == 0) return Walk(argv[2]);
  if (argc < 2) {
    std::fprintf(stderr, "usage: %s directory [rounds] | --walk directory\n", argv[0]);
    return 2;
  }
  return Flat(argv[1], argc > 2 ? std::stoi(argv[2]) : 7);
}
