/*
 * Pins down how long FatListingCache keeps a listing: as long as someone else holds it, or else
 * only while few others have been inserted since.
 */
#include "sys/fat_listing_cache.h"

#include <gtest/gtest.h>

namespace tav {
namespace {

std::shared_ptr<const FatListing> MakeListing() {
  return std::make_shared<const FatListing>();
}

TEST(FatListingCacheTest, AHeldListingIsFoundAsTheSameObjectHoweverManyFollow) {
  FatListingCache cache;
  std::shared_ptr<const FatListing> held = MakeListing();
  cache.Insert(5, held);
  // These 300 inserts push out whatever the cache keeps for being recent.
  for (uint32_t cluster = 100; cluster < 400; ++cluster) cache.Insert(cluster, MakeListing());
  EXPECT_EQ(cache.Find(5), held);
}

TEST(FatListingCacheTest, AnUnheldListingStaysOnlyWhileRecent) {
  FatListingCache cache;
  const FatListing* address = nullptr;
  {
    // The inner block ends the test's own reference, leaving the cache to keep the listing alive.
    std::shared_ptr<const FatListing> listing = MakeListing();
    address = listing.get();
    cache.Insert(5, listing);
  }
  cache.Insert(6, MakeListing());
  std::shared_ptr<const FatListing> recent = cache.Find(5);
  ASSERT_NE(recent, nullptr);
  EXPECT_EQ(recent.get(), address);
  // Without this reset the listing would count as held and survive the inserts.
  recent.reset();
  for (uint32_t cluster = 100; cluster < 400; ++cluster) cache.Insert(cluster, MakeListing());
  EXPECT_EQ(cache.Find(5), nullptr);
  EXPECT_EQ(cache.Find(7), nullptr);
}

}  // namespace
}  // namespace tav
