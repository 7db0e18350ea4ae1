/*
 * Checks PathBelow on pairs of base and path: the result is the rest of the path with its leading
 * slash, empty for the base itself, and nullopt for a path elsewhere.
 */
#include "drives/host/paths.h"

#include <gtest/gtest.h>

#include <optional>
#include <string_view>

namespace tav {
namespace {

TEST(HostPathTest, PathBelowHoldsOnlyWholeComponents) {
  // "/srv/dosbox" begins with the text "/srv/dos" but is a sibling, so comparing prefixes alone
  // would fail.
  const struct {
    std::string_view base;
    std::string_view path;
    std::optional<std::string_view> below;
  } cases[] = {
      {"/srv/dos", "/srv/dos", ""},
      {"/srv/dos", "/srv/dos/GAMES/x", "/GAMES/x"},
      {"/srv/dos/", "/srv/dos/GAMES", "/GAMES"},
      {"/srv/dos", "/srv/dosbox", std::nullopt},
      {"/srv/dos", "/srv", std::nullopt},
      {"/", "/", ""},
      {"/", "/home/a", "/home/a"},
      {"/", "", std::nullopt},
      {"", "/home/a", std::nullopt},  // a directory that could not be resolved holds nothing
  };
  for (const auto& c : cases) {
    EXPECT_EQ(PathBelow(c.base, c.path), c.below) << c.base << " | " << c.path;
  }
}

}  // namespace
}  // namespace tav
