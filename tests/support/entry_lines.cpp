/*
 * Turns directory entries into one-line texts, so that tests can compare whole listings as lists
 * of strings. Both forms of ListingLines end in DescribeEntry and keep the listing's order.
 */
#include "support/entry_lines.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>

namespace tav::test {

std::string DescribeEntry(const DirEntry& e) {
  char line[96];
  // Date 1C67h splits into 14, 3 and 7, giving 1994-03-07. Time 70A4h gives 14:05:08, its seconds
  // stored halved as 4.
  std::snprintf(line, sizeof line, "%s %02X %llu %04d-%02d-%02d %02d:%02d:%02d", e.name.c_str(),
                e.attributes, static_cast<unsigned long long>(e.size), 1980 + (e.date >> 9),
                (e.date >> 5) & 0x0F, e.date & 0x1F, e.time >> 11, (e.time >> 5) & 0x3F,
                (e.time & 0x1F) * 2);
  return line;
}

std::vector<std::string> ListingLines(const DirectoryListing& listing) {
  std::vector<std::string> lines;
  for (const DirEntry& entry : listing.entries) lines.push_back(DescribeEntry(entry));
  return lines;
}

std::vector<std::string> ListingLines(Drive& drive, const DosPath& dir) {
  std::shared_ptr<const DirectoryListing> listing;
  EXPECT_EQ(drive.ReadDirectory(dir, listing), PathStatus::kOk);
  // A failed EXPECT_EQ does not stop the function, so a listing that was never set must be handled
  // here.
  return listing ? ListingLines(*listing) : std::vector<std::string>{};
}

}  // namespace tav::test
