#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace tav {

// The absolute path of `path` with every link resolved; "" when it cannot be resolved.
std::string RealPathOf(const std::string& path);

// The part of `path` below the directory `base`: "" for `base` itself, else a text that begins
// with "/". None when `path` lies elsewhere; "/a" does not hold "/ab". Trailing slashes of `base`
// do not count.
std::optional<std::string_view> PathBelow(std::string_view base, std::string_view path);

}  // namespace tav
