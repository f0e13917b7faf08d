// Dotted version texts ("1.2", "1.10.3") read as three numbers and compared.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

namespace quorin {

struct VersionNumber {
    using Parts = std::array<std::int64_t, 3>;

    // One to three pieces of 1–9 ASCII digits, missing pieces read as 0;
    // nothing otherwise. The text is not trimmed.
    [[nodiscard]] static std::optional<Parts> parse(std::string_view text);

    // Running newer than production (or production blank); unknown when a text does not parse.
    [[nodiscard]] static std::optional<bool> isPrerelease(std::string_view running,
                                                          const std::optional<std::string_view>& productionVersion);
    // Running older than minimum (false when minimum is blank); unknown when a text does not parse.
    [[nodiscard]] static std::optional<bool> isDeprecated(std::string_view running,
                                                          const std::optional<std::string_view>& minimumVersion);
};

}  // namespace quorin
