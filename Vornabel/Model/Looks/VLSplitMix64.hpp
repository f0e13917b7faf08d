// The published SplitMix64 generator: a seeded source for art that must draw
// the same picture on every frame. The user owns the state word.
#pragma once

#include <cstdint>

namespace vornabel {

struct SplitMix64 {
    std::uint64_t state = 0;

    constexpr SplitMix64() = default;
    constexpr explicit SplitMix64(std::uint64_t seed) : state(seed) {}

    // One step: advances the state and returns the next 64-bit value.
    constexpr std::uint64_t next() {
        state += 0x9E3779B97F4A7C15ULL;
        std::uint64_t z = state;
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
        return z ^ (z >> 31);
    }

    // Uniform in [lower, upper) from the low 53 bits of a step; a value that
    // rounds onto upper is drawn again. Needs lower < upper with a finite width.
    constexpr double nextDouble(double lower, double upper) {
        for (;;) {
            const double u = static_cast<double>(next() & ((std::uint64_t{1} << 53) - 1)) * 0x1.0p-53;
            const double v = lower + (upper - lower) * u;
            if (v != upper) return v;
        }
    }

    // Uniform in [0, bound) by Lemire's multiply-high method with rejection;
    // bound ≥ 1. Rejected steps advance the state too.
    constexpr std::uint64_t next(std::uint64_t bound) {
        unsigned __int128 m = static_cast<unsigned __int128>(next()) * bound;
        auto low = static_cast<std::uint64_t>(m);
        if (low < bound) {
            const std::uint64_t t = (0 - bound) % bound;
            while (low < t) {
                m = static_cast<unsigned __int128>(next()) * bound;
                low = static_cast<std::uint64_t>(m);
            }
        }
        return static_cast<std::uint64_t>(m >> 64);
    }

    friend constexpr bool operator==(const SplitMix64&, const SplitMix64&) = default;
};

}  // namespace vornabel
