#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace tav {

// The 8.3 names of one directory's host names, in the order given. A host name that is a valid
// 8.3 name (case aside) and unique in the directory once upper-cased keeps that upper-cased form;
// every other name gets an alias made as VFAT makes them ("LONGFI~1.TXT", "LONGF~10.TXT"). The
// aliases depend only on the names: given in byte order, the same directory always gets the same
// aliases, on every file system.
// `order`, when given, receives the numbers of the names in order of their 8.3 names.
std::vector<std::string> AssignShortNames(std::span<const std::string_view> hostNames,
                                          std::vector<uint32_t>* order = nullptr);

// The host name in upper-case code page 437 when it is itself a valid 8.3 name: the 8.3 name
// AssignShortNames gives it unless another name of its directory has the same form.
std::optional<std::string> OwnShortName(std::string_view hostName);

}  // namespace tav
