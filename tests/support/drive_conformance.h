#pragma once

#include <functional>
#include <memory>
#include <ostream>
#include <string>

#include <gtest/gtest.h>

#include "dos/drive.h"

namespace tav::test {

// A kind of drive to run the search and directory table through: it builds a drive holding
// kConformanceTree (and kConformanceLabel when it can carry a label).
struct ConformanceDrive {
  std::string name;
  std::function<std::unique_ptr<Drive>()> make;
  bool hasLabel = true;
};

// Instantiate with INSTANTIATE_TEST_SUITE_P(Kind, DriveConformance, testing::Values(...),
// ConformanceName) in the drive's own tests; the cases live in drive_conformance.cpp.
class DriveConformance : public testing::TestWithParam<ConformanceDrive> {};

inline void PrintTo(const ConformanceDrive& drive, std::ostream* out) {
  *out << drive.name;
}

inline std::string ConformanceName(const testing::TestParamInfo<ConformanceDrive>& info) {
  return info.param.name;
}

}  // namespace tav::test
