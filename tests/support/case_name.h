#pragma once

#include <string>

#include <gtest/gtest.h>

namespace tav::test {

// Names each instance of a parameterised suite after the `name` of its case, so that a failing
// instance says which case it is: INSTANTIATE_TEST_SUITE_P(Kind, Suite, testing::Values(...),
// test::CaseName()). The names must be unique within the suite and alphanumeric or '_'.
struct CaseName {
  template <class Case>
  std::string operator()(const testing::TestParamInfo<Case>& info) const {
    return std::string(info.param.name);
  }
};

}  // namespace tav::test
