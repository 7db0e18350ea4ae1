#pragma once

#include <exception>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace tav {

// Failure codes that services attach to a failure; the run's one trap answers them.
namespace failure {
inline constexpr int kDeviceTimeout = 24;  // not ready on a character device
inline constexpr int kDeviceFault = 25;    // write fault
inline constexpr int kOutOfPaper = 27;
inline constexpr int kGeneralFailure = 57;  // any other critical error (I/O, bad chain, ...)
inline constexpr int kUnknownUnit = 68;
inline constexpr int kWriteProtect = 70;  // also sharing and lock violations
inline constexpr int kNotReady = 71;      // disk drive not ready, no medium
inline constexpr int kUnknownMedia = 72;
inline constexpr int kAccessError = 75;  // change of directory refused (DOS error 5)
inline constexpr int kPathNotFound = 76;
}  // namespace failure

// The words for a failure code ("path not found"); "unexpected failure" for a code of no service.
std::string_view FailureName(int code);

// The host's account of a failure that a host call caused: where (the host path, or the drive
// mapping that named it) and the system's words for what went wrong.
struct FailureDetail {
  std::string where;
  std::string reason;
};

// What a failure leaves standing. A directory that its drive could not find, enter or read leaves
// the rest of the drive (a walk goes on without it); a failure of the drive itself (its medium, its
// image, its mapped directory gone, a damaged disk) leaves nothing to go on with.
enum class FailureReach { kDrive, kDirectory };

// A failure of a DOS service. Thrown by the services, caught by the failure trap (or by a probe).
class DosFailure : public std::exception {
 public:
  explicit DosFailure(int code, std::optional<FailureDetail> detail = std::nullopt,
                      FailureReach reach = FailureReach::kDrive)
      : code_(code), detail_(std::move(detail)), reach_(reach) {}
  int code() const { return code_; }
  const std::optional<FailureDetail>& detail() const { return detail_; }
  FailureReach reach() const { return reach_; }
  const char* what() const noexcept override { return "DOS service failure"; }

 private:
  int code_;
  std::optional<FailureDetail> detail_;
  FailureReach reach_;
};

}  // namespace tav
