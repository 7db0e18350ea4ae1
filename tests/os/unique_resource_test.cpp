/*
 * Runs UniqueResource over a kind whose Close only counts, so a resource let go of twice, or
 * never, shows as a wrong number.
 */
#include "os/unique_resource.h"

#include <gtest/gtest.h>

#include <utility>

namespace tav {
namespace {

// A resource that counts the times it was let go of.
struct Tally {
  int closes = 0;
};

struct TallyKind {
  using Value = Tally*;
  static Tally* None() { return nullptr; }
  static bool Holds(Tally* tally) { return tally != nullptr; }
  static void Close(Tally* tally) { ++tally->closes; }
};

using UniqueTally = UniqueResource<TallyKind>;

TEST(UniqueResourceTest, AMoveHandsOnWhatTheLastOwnerLetsGoOfOnce) {
  // Declared outside the owners' scope, so that the count can still be read once they are gone.
  Tally tally;
  {
    UniqueTally last;
    {
      UniqueTally first(&tally);
      UniqueTally second(std::move(first));
      // Reading a moved-from owner is the point here: it must be empty, or its destructor would
      // close again.
      EXPECT_FALSE(first);
      last = std::move(second);
      EXPECT_FALSE(second);
    }
    EXPECT_EQ(tally.closes, 0);
    EXPECT_EQ(last.get(), &tally);
  }
  EXPECT_EQ(tally.closes, 1);
}

TEST(UniqueResourceTest, ResetLetsGoOfWhatWasHeld) {
  Tally old;
  Tally taken;
  UniqueTally held(&old);
  held.Reset(&taken);
  EXPECT_EQ(old.closes, 1);
  EXPECT_EQ(taken.closes, 0);
  held.Reset();
  EXPECT_EQ(taken.closes, 1);
  EXPECT_FALSE(held);
}

}  // namespace
}  // namespace tav
