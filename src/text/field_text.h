#pragma once

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <string_view>

namespace tav {

// A text of a few characters kept in place, for the fields that every entry line formats: built
// without the heap and handed on as a view. What would pass its capacity is left off; the
// fields' texts stay well within it. It appends as std::string does, so that one formatter serves
// both.
class FieldText {
 public:
  static constexpr size_t kCapacity = 48;

  FieldText& operator+=(char c) {
    if (size_ < kCapacity) chars_[size_++] = c;
    return *this;
  }
  void append(size_t count, char c) {
    count = std::min(count, kCapacity - size_);
    std::memset(chars_ + size_, c, count);
    size_ += count;
  }
  void append(std::string_view text) {
    const size_t count = std::min(text.size(), kCapacity - size_);
    std::memcpy(chars_ + size_, text.data(), count);
    size_ += count;
  }

  size_t size() const { return size_; }
  std::string_view view() const { return {chars_, size_}; }
  operator std::string_view() const { return view(); }  // NOLINT: a text where a view is taken
  friend bool operator==(const FieldText& text, std::string_view other) {
    return text.view() == other;
  }

 private:
  char chars_[kCapacity];
  size_t size_ = 0;
};

}  // namespace tav
