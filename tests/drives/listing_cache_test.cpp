/*
 * Checks how long the cache can still return a listing: as long as someone holds it, and otherwise
 * only while it is recent. Entries go in by key and come back as shared pointers to the same
 * object, and a lookup may pass a check that can refuse what is found.
 */
#include "drives/listing_cache.h"

#include <gtest/gtest.h>

#include <string>

#include "drives/fat/directory.h"

namespace tav {
namespace {

std::shared_ptr<const FatListing> MakeListing() {
  return std::make_shared<const FatListing>();
}

TEST(ListingCacheTest, AHeldListingIsFoundAsTheSameObjectHoweverManyFollow) {
  ListingCache<uint32_t, FatListing> cache;
  std::shared_ptr<const FatListing> held = MakeListing();
  cache.Insert(5, held);
  // These 300 insertions would push out an unheld entry, as the next test shows.
  for (uint32_t cluster = 100; cluster < 400; ++cluster) cache.Insert(cluster, MakeListing());
  EXPECT_EQ(cache.Find(5), held);
}

TEST(ListingCacheTest, AnUnheldListingStaysOnlyWhileRecent) {
  ListingCache<uint32_t, FatListing> cache;
  // Kept for comparing identity only and never dereferenced, since it does not keep the listing
  // alive.
  const FatListing* address = nullptr;
  {
    std::shared_ptr<const FatListing> listing = MakeListing();
    address = listing.get();
    cache.Insert(5, listing);
  }
  cache.Insert(6, MakeListing());
  std::shared_ptr<const FatListing> recent = cache.Find(5);
  ASSERT_NE(recent, nullptr);
  EXPECT_EQ(recent.get(), address);
  // Without this release the test itself would hold the listing, and it would still be found after
  // the insertions.
  recent.reset();
  for (uint32_t cluster = 100; cluster < 400; ++cluster) cache.Insert(cluster, MakeListing());
  EXPECT_EQ(cache.Find(5), nullptr);
  EXPECT_EQ(cache.Find(7), nullptr);
}

// A listing whose directory has changed since is not served, though someone still holds it.
TEST(ListingCacheTest, AListingTheCheckRefusesIsNotServed) {
  struct Stamped {
    int state = 0;
  };
  ListingCache<std::string, Stamped> cache;
  auto held = std::make_shared<const Stamped>(Stamped{1});
  cache.Insert("\\DOCS", held);
  // Builds the check for one expected state; the returned lambda carries its own copy of the
  // number.
  const auto inState = [](int state) {
    return [state](const Stamped& s) { return s.state == state; };
  };
  EXPECT_EQ(cache.Find("\\DOCS", inState(1)), held);
  EXPECT_EQ(cache.Find("\\DOCS", inState(2)), nullptr);
  // A key that is merely the beginning of a stored one does not match.
  EXPECT_EQ(cache.Find("\\DOC", inState(1)), nullptr);
}

}  // namespace
}  // namespace tav
