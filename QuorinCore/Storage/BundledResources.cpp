/*
 * Finds an embedded file by scanning the list for the first entry whose name and extension both
 * match exactly, byte for byte.
 */
#include "QuorinCore/Storage/BundledResources.hpp"

namespace quorin {

std::optional<std::string_view> bundledResource(std::string_view name, std::string_view extension) {
    for (const auto& resource : bundledResources())
        if (resource.name == name && resource.extension == extension) return resource.bytes;
    return std::nullopt;
}

}  // namespace quorin
