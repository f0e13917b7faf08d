// A summary of an explorer's learning for one table size, made once from a
// trainer state and read by screens and by the coin and trophy rules.
#pragma once

#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <unordered_set>

#include "Vornabel/Model/Trainer/VLFactTrainer.hpp"

namespace vornabel {

struct Journey {
    std::int64_t maxFactor = 0;
    std::int64_t masteredCount = 0;
    std::int64_t totalFacts = 1;
    std::optional<std::int64_t> workingOnFactor;
    std::set<std::int64_t> completedFactors;
    std::unordered_set<FactTrainer::FactID, FactTrainer::FactIDHash> masteredFacts;
    bool hasFlown = false;

    Journey(const FactTrainer::State& state, std::int64_t maxFactor, const FactTrainer::Config& config,
            bool hasFlown);

    // Every fact of a non-empty table mastered.
    [[nodiscard]] bool isAllCollected() const { return totalFacts >= 1 && masteredCount >= totalFacts; }
    [[nodiscard]] std::string shortTitle() const;
    [[nodiscard]] std::string headline() const;
    [[nodiscard]] std::string starsLine() const;
};

}  // namespace vornabel
