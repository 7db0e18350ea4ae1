/*
 * Checks a substring test and a search for the last occurrence of a character, including empty
 * texts.
 */
#include "text/substring.h"

#include <gtest/gtest.h>

namespace tav {
namespace {

TEST(ContainsTest, FindsAPartAnywhereInTheText) {
  EXPECT_TRUE(Contains("A: /E /P", "/E"));
  EXPECT_TRUE(Contains("/E", ""));
  EXPECT_FALSE(Contains("A: -E", "/E"));
  EXPECT_FALSE(Contains("", "/E"));
}

TEST(LastIndexOfCharTest, CountsFromOneAndGivesZeroWhenAbsent) {
  // The backslashes are the 4th and 9th characters; counting from one leaves 0 free to mean
  // absent.
  EXPECT_EQ(LastIndexOfChar("DOS\\UTIL\\X", '\\'), 9u);
  EXPECT_EQ(LastIndexOfChar("\\", '\\'), 1u);
  EXPECT_EQ(LastIndexOfChar("DOS", '\\'), 0u);
  EXPECT_EQ(LastIndexOfChar("", '\\'), 0u);
}

}  // namespace
}  // namespace tav
