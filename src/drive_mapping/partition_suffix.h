#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace tav {

// "PATH#N": partition N of the image PATH, N as decimal digits.
struct PartitionSuffix {
  std::string image;
  std::string digits;   // N as typed, which failures show
  uint32_t number = 0;  // saturated, so that a number beyond any table is still no partition
};
std::optional<PartitionSuffix> SplitPartitionSuffix(const std::string& path);

}  // namespace tav
