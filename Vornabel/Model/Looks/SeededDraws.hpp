// The draws that seeded space art makes from SplitMix64 besides the half-open
// double and the bounded integer the generator offers itself.
#pragma once

#include <cstdint>

#include "Vornabel/Model/Looks/VLSplitMix64.hpp"

namespace vornabel {

// Uniform in the closed range [lower, upper]: an integer k below 2^53 + 1 from
// the bounded draw; k = 2^53 gives upper exactly.
inline double closedDraw(SplitMix64& generator, double lower, double upper) {
    constexpr std::uint64_t top = std::uint64_t{1} << 53;
    const std::uint64_t k = generator.next(top + 1);
    if (k == top) return upper;
    return lower + (upper - lower) * (static_cast<double>(k) * 0x1.0p-53);
}

}  // namespace vornabel
