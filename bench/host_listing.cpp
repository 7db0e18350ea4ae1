// Lists one host directory through the host drive several times and prints the best and the
// median wall time of a cold read (a fresh drive each round) and of a cached one.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "sys/host_drive.h"

namespace {

double Seconds(std::chrono::steady_clock::time_point since) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: %s directory [rounds]\n", argv[0]);
    return 2;
  }
  const int rounds = argc > 2 ? std::stoi(argv[2]) : 7;
  std::vector<double> cold, warm;
  size_t entries = 0;
  for (int round = 0; round < rounds; ++round) {
    auto start = std::chrono::steady_clock::now();
    auto drive = tav::OpenHostDrive(argv[1]);
    std::shared_ptr<const tav::DirectoryListing> listing;
    if (drive->ReadDirectory({}, listing) != tav::PathStatus::kOk) {
      std::fprintf(stderr, "cannot list %s\n", argv[1]);
      return 1;
    }
    cold.push_back(Seconds(start));
    entries = listing->entries.size();
    start = std::chrono::steady_clock::now();
    drive->ReadDirectory({}, listing);
    warm.push_back(Seconds(start));
  }
  std::sort(cold.begin(), cold.end());
  std::sort(warm.begin(), warm.end());
  std::printf("%zu entries: cold read median %.4f s (best %.4f s), cached read median %.6f s\n",
              entries, cold[cold.size() / 2], cold.front(), warm[warm.size() / 2]);
  return 0;
}
