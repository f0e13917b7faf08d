/*
 * Turns a source's 64-bit draws into bounded integers and doubles. It also defines the system
 * source, built from random token bytes, and the scripted source, which hands out queued values
 * and then switches to a fixed stream.
 */
#include "QuorinCore/Platform/RandomSource.hpp"

#include <cassert>
#include <cmath>
#include <limits>

#include "QuorinCore/Service/QuorinToken.hpp"

namespace quorin {

std::uint64_t RandomSource::nextBounded(std::uint64_t upperBound) {
    assert(upperBound != 0);
    // Lemire's nearly divisionless method.
    unsigned __int128 m = static_cast<unsigned __int128>(next()) * upperBound;
    // The low 64 bits of the product decide whether to reject the draw; the high 64 bits are the
    // result.
    auto low = static_cast<std::uint64_t>(m);
    // The costly modulo runs only when low is small enough that it might be rejected.
    if (low < upperBound) {
        // 2^64 mod upperBound computed through unsigned wraparound. For upperBound 3 it is 1, so a
        // draw is rejected only when low is 0.
        const std::uint64_t t = (0 - upperBound) % upperBound;
        while (low < t) {
            m = static_cast<unsigned __int128>(next()) * upperBound;
            low = static_cast<std::uint64_t>(m);
        }
    }
    // The high half of next × upperBound always lies in [0, upperBound).
    return static_cast<std::uint64_t>(m >> 64);
}

std::int64_t RandomSource::intInClosedRange(std::int64_t low, std::int64_t high) {
    assert(low <= high);
    // Computing the difference as unsigned cannot overflow: low -1 and high 1 give delta 2.
    const std::uint64_t delta = static_cast<std::uint64_t>(high) - static_cast<std::uint64_t>(low);
    // The full int64 range would need a bound of 2^64, so one raw draw is returned instead.
    if (delta == std::numeric_limits<std::uint64_t>::max())
        return static_cast<std::int64_t>(next());
    return static_cast<std::int64_t>(static_cast<std::uint64_t>(low) + nextBounded(delta + 1));
}

double RandomSource::doubleInRange(double low, double high) {
    assert(low < high);
    // The top 53 bits scaled by 2^-53 give a value in [0, 1) on the double grid.
    const double unit = static_cast<double>(next() >> 11) * 0x1.0p-53;
    const double r = low + unit * (high - low);
    // Rounding can land on the open end; keep the range half-open.
    return r < high ? r : std::nextafter(high, low);
}

std::uint64_t SystemRandomSource::next() {
    auto bytes = QuorinToken::randomBytes(8);
    std::uint64_t v = 0;
    // Reads the 8 bytes big-endian.
    for (auto b : bytes) v = (v << 8) | b;
    return v;
}

SystemRandomSource& SystemRandomSource::shared() {
    static SystemRandomSource source;
    return source;
}

std::uint64_t ScriptedRandomSource::next() {
    // Counts every draw, both scripted and from the fallback stream.
    ++drawn_;
    if (!values_.empty()) {
        const std::uint64_t v = values_.front();
        values_.pop_front();
        return v;
    }
    // The SplitMix64 step named in the header, applied to tail_.
    std::uint64_t z = (tail_ += 0x9E3779B97F4A7C15ULL);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31);
}

}  // namespace quorin
