// Whether the service's production version is newer than the running one.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace vornabel {

// One to three parts separated by ".", each one to nine ASCII digits.
[[nodiscard]] std::optional<std::vector<std::uint32_t>> parseDottedVersion(std::string_view text);

// True only when both read as dotted versions and the running one's parts come
// first in lexicographic order (1.2 comes before 1.2.0).
[[nodiscard]] bool isNewerDottedVersion(std::string_view running, std::string_view production);

}  // namespace vornabel
