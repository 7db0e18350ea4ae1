#include "drives/name_order.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tav {
namespace {

// 8.3 names in byte order: a name before a longer one it begins, code page 437 letters (above
// 7Fh) after every ASCII one.
const std::vector<std::string> kNames = {"A", "AB", "ABC.TXT", "B~1", "README", "Z", "\x8EX"};

size_t Place(const std::vector<std::string>& names, std::string_view name) {
  return FindInNameOrder(names.size(), name,
                         [&names](size_t k) -> const std::string& { return names[k]; });
}

TEST(FindInNameOrderTest, EachNameIsFoundAtItsPlace) {
  for (size_t k = 0; k < kNames.size(); ++k) EXPECT_EQ(Place(kNames, kNames[k]), k) << kNames[k];
}

TEST(FindInNameOrderTest, NamesBetweenBeforeAndAfterThemAreNotFound) {
  for (const std::string_view name : {"", "0", "AA", "ABC", "ABC.TXU", "C", "ZZ", "\x8E", "\xFF"}) {
    EXPECT_EQ(Place(kNames, name), kNoEntry) << name;
  }
  EXPECT_EQ(Place({}, "A"), kNoEntry);
}

}  // namespace
}  // namespace tav
