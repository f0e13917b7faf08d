// Files compiled into the program (the build embeds them), found by name and
// extension. They cannot be changed by the user and never come from the
// working folder.
#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string_view>

namespace quorin {

struct BundledResource {
    std::string_view name;       // "shop-v1"
    std::string_view extension;  // "json"
    std::string_view bytes;
};

// Every embedded file; defined by the generated source of the build.
[[nodiscard]] std::span<const BundledResource> bundledResources();
// The bytes of one embedded file, or none when the program holds no such file.
[[nodiscard]] std::optional<std::string_view> bundledResource(std::string_view name, std::string_view extension);

}  // namespace quorin
