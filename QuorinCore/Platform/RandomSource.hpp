// Randomness is injected so a scripted source always lands on the same choice.
// The draws follow the usual generator contract: 64 uniform bits per call.
#pragma once

#include <cstdint>
#include <deque>
#include <vector>

namespace quorin {

class RandomSource {
public:
    virtual ~RandomSource() = default;
    virtual std::uint64_t next() = 0;

    // Uniform in [0, upperBound) by multiply-high with rejection; upperBound > 0.
    std::uint64_t nextBounded(std::uint64_t upperBound);
    // Uniform in [low, high]; low <= high.
    std::int64_t intInClosedRange(std::int64_t low, std::int64_t high);
    // Uniform in [low, high) from the top 53 bits; low < high.
    double doubleInRange(double low, double high);
    // Uniform in [0, 1).
    double unitDouble() { return doubleInRange(0.0, 1.0); }
};

// The operating system's secure generator.
class SystemRandomSource final : public RandomSource {
public:
    std::uint64_t next() override;
    static SystemRandomSource& shared();
};

// Hands out scripted values in order; once they run out it continues with a fixed
// SplitMix64 stream, so a rejection loop in a bounded draw can never spin forever.
class ScriptedRandomSource final : public RandomSource {
public:
    ScriptedRandomSource() = default;
    explicit ScriptedRandomSource(std::vector<std::uint64_t> values) : values_(values.begin(), values.end()) {}
    void push(std::uint64_t v) { values_.push_back(v); }
    std::uint64_t next() override;
    [[nodiscard]] std::size_t drawn() const { return drawn_; }

private:
    std::deque<std::uint64_t> values_;
    std::uint64_t tail_ = 0x5EED;
    std::size_t drawn_ = 0;
};

}  // namespace quorin
