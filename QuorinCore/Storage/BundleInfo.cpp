/*
 * Serves this build's information keys from a fixed in-memory table, built once on first use from
 * the generated build constants. Lookups go through object(), and string() narrows a found value
 * to text.
 */
#include "QuorinCore/Storage/BundleInfo.hpp"

#include "QuorinCore/QuorinBuildInfo.hpp"

namespace quorin {

std::optional<std::string> BundleInfo::string(std::string_view key) const {
    const auto value = object(key);
    if (!value) return std::nullopt;
    if (const auto* text = std::get_if<std::string>(&*value)) return *text;
    return std::nullopt;
}

// The table's identifier and its CFBundleIdentifier entry come from the same build constant.
const BundleInfo& BundleInfo::main() {
    static const InfoTable table(std::string(build::bundleIdentifier),
                                 {
                                     {"CFBundleIdentifier", std::string(build::bundleIdentifier)},
                                     {"CFBundleName", std::string(build::bundleName)},
                                     {"CFBundleDisplayName", std::string(build::displayName)},
                                     {"CFBundleShortVersionString", std::string(build::shortVersion)},
                                     {"CFBundleVersion", std::string(build::buildNumber)},
                                     {"QuorinDistributionChannel", std::string(build::distributionChannel)},
                                 });
    return table;
}

std::optional<InfoValue> InfoTable::object(std::string_view key) const {
    // The transparent comparator lets a string_view key search the map without building a
    // std::string.
    const auto it = values_.find(key);
    if (it == values_.end()) return std::nullopt;
    return it->second;
}

}  // namespace quorin
