#pragma once

#include <cstdint>

namespace tav {

// The DOS error numbers: what a failing function leaves in AX with the carry flag set, and what
// a search that delivers nothing returns.
namespace dos_error {
inline constexpr uint16_t kInvalidFunction = 1;
inline constexpr uint16_t kFileNotFound = 2;
inline constexpr uint16_t kPathNotFound = 3;
inline constexpr uint16_t kAccessDenied = 5;
inline constexpr uint16_t kInvalidHandle = 6;
inline constexpr uint16_t kInvalidDrive = 15;
inline constexpr uint16_t kNoMoreFiles = 18;
}  // namespace dos_error

}  // namespace tav
