// Counting operations on a trainer state and the journey summary.
#include "Vornabel/Model/Trainer/VLJourney.hpp"

#include <algorithm>

namespace vornabel {
namespace {

// A fact counts only when it is present in the map and passes the config's mastery rule.
bool masteredIn(const FactTrainer::FactMap& facts, const FactTrainer::Config& config, const FactTrainer::FactID& id) {
    const auto it = facts.find(id);
    return it != facts.end() && config.isMastered(it->second);
}

// m is expected to be a table size already clamped by tableSize.
bool inTable(const FactTrainer::FactID& id, std::int64_t m) { return id.a >= 0 && id.b >= 0 && id.a <= m && id.b <= m; }

}  // namespace

std::int64_t FactTrainer::masteredCount(std::int64_t maxFactor, const Config& config, const FactMap& introducedFacts) {
    std::int64_t n = 0;
    for (const auto& id : allFacts(maxFactor)) n += masteredIn(introducedFacts, config, id) ? 1 : 0;
    return n;
}

// Introduced facts with a factor above the table size are not counted.
std::int64_t FactTrainer::introducedCount(std::int64_t maxFactor, const FactMap& introducedFacts) {
    const std::int64_t m = tableSize(maxFactor);
    return std::count_if(introducedFacts.begin(), introducedFacts.end(),
                         [m](const auto& entry) { return inTable(entry.first, m); });
}

// Cumulative: it returns the largest n for which every fact up to n × n is mastered. It gives none
// when 0×0 itself is not mastered. If the tables up to 2 are done but 0×3 is not, the result is 2.
std::optional<std::int64_t> FactTrainer::completedThrough(std::int64_t maxFactor, const Config& config,
                                                          const FactMap& introducedFacts) {
    const std::int64_t m = tableSize(maxFactor);
    std::optional<std::int64_t> passed;
    // The table of n adds only the facts whose larger factor is n to the table of n − 1.
    for (std::int64_t n = 0; n <= m; ++n) {
        // k = n checks n × n twice, which is harmless; together the checks cover the whole group
        // of n.
        for (std::int64_t k = 0; k <= n; ++k)
            if (!masteredIn(introducedFacts, config, {k, n}) || !masteredIn(introducedFacts, config, {n, k}))
                return passed;
        passed = n;
    }
    return passed;
}

Journey::Journey(const FactTrainer::State& state, std::int64_t maxFactorIn, const FactTrainer::Config& config,
                 bool flown)
    : maxFactor(FactTrainer::tableSize(maxFactorIn)), hasFlown(flown) {
    const auto& facts = state.introducedFacts;
    // A table of size 10 has 11 × 11 = 121 facts, 0×0 included.
    totalFacts = (maxFactor + 1) * (maxFactor + 1);
    for (const auto& id : FactTrainer::allFacts(maxFactor))
        if (masteredIn(facts, config, id)) masteredFacts.insert(id);
    masteredCount = static_cast<std::int64_t>(masteredFacts.size());
    // The largest "larger factor" among unmastered introduced facts in the table. It stays absent
    // when every introduced fact is mastered.
    for (const auto& [id, s] : facts)
        if (inTable(id, maxFactor) && !config.isMastered(s))
            workingOnFactor = std::max(workingOnFactor.value_or(0), std::max(id.a, id.b));
    // Unlike completedThrough, a factor counts only when its whole row and column up to maxFactor
    // are mastered. With a table of 3, factor 2 needs 2×0…2×3 and 0×2…3×2. Factors need not be
    // consecutive.
    for (std::int64_t n = 0; n <= maxFactor; ++n) {
        bool complete = true;
        for (std::int64_t k = 0; k <= maxFactor && complete; ++k)
            complete = masteredFacts.contains({n, k}) && masteredFacts.contains({k, n});
        if (complete) completedFactors.insert(n);
    }
}

// With nothing unmastered being learned, and the collection not complete, the title falls back to
// "Ready for launch". headline and starsLine follow the same order of cases.
std::string Journey::shortTitle() const {
    const auto m = std::to_string(maxFactor);
    if (isAllCollected()) return "All " + m + " \u00D7 " + m + " stars";
    if (!workingOnFactor) return "Ready for launch";
    return "Working on the " + std::to_string(*workingOnFactor) + "s";
}

std::string Journey::headline() const {
    const auto m = std::to_string(maxFactor);
    if (isAllCollected()) return "All the stars up to " + m + " \u00D7 " + m + "!";
    if (!workingOnFactor) return "Ready for launch!";
    return "Working on the " + std::to_string(*workingOnFactor) + "s!";
}

std::string Journey::starsLine() const {
    std::string line = std::to_string(masteredCount) + " of " + std::to_string(totalFacts) + " stars";
    if (isAllCollected()) line += " \u00B7 all collected";
    else if (workingOnFactor) line += " \u00B7 the " + std::to_string(*workingOnFactor) + "s are next";
    return line;
}

}  // namespace vornabel
