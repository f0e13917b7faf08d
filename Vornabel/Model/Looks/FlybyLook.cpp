/*
 * Picks one cheer phrase from the chosen list by a draw seeded from the index and the seed, so the
 * same inputs always give the same phrase.
 */
#include "Vornabel/Model/Looks/FlybyLook.hpp"

#include <algorithm>

#include "Vornabel/Model/Looks/VLSplitMix64.hpp"

namespace vornabel {

std::string cheerLine(const ShopItem::Cheers& cheers, CheerList list, std::int64_t index, std::uint64_t seed) {
    const std::vector<std::string>& phrases =
        list == CheerList::everyday ? cheers.everyday : (list == CheerList::stroll ? cheers.stroll : cheers.victory);
    if (phrases.empty()) return "Nice!";
    // Negative indices clamp to 0, so -3 and 0 pick alike. The product wraps modulo 2^64, and the
    // XOR mixes in the seed.
    const auto start = static_cast<std::uint64_t>(std::max<std::int64_t>(index, 0)) * 0xD1B54A32D192ED03ULL;
    SplitMix64 generator(start ^ seed);
    return phrases[static_cast<std::size_t>(generator.next(phrases.size()))];
}

}  // namespace vornabel
