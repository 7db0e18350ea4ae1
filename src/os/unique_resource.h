#pragma once

#include <utility>

namespace tav {

// Owns one resource of the operating system (a descriptor, a handle) and lets it go when done.
// `Kind` says which values hold one (`Holds`), the value that holds none (`None`) and how one is
// let go of (`Close`).
template <typename Kind>
class UniqueResource {
 public:
  using Value = typename Kind::Value;

  UniqueResource() = default;
  explicit UniqueResource(Value value) : value_(value) {}
  ~UniqueResource() { Reset(); }
  UniqueResource(UniqueResource&& other) noexcept
      : value_(std::exchange(other.value_, Kind::None())) {}
  UniqueResource& operator=(UniqueResource&& other) noexcept {
    if (this != &other) {
      Reset();
      value_ = std::exchange(other.value_, Kind::None());
    }
    return *this;
  }
  UniqueResource(const UniqueResource&) = delete;
  UniqueResource& operator=(const UniqueResource&) = delete;

  Value get() const { return value_; }
  explicit operator bool() const { return Kind::Holds(value_); }

  void Reset(Value value = Kind::None()) {
    if (Kind::Holds(value_)) Kind::Close(value_);
    value_ = value;
  }

 private:
  Value value_ = Kind::None();
};

}  // namespace tav
