/*
 * Maps a trophy id to its catalogue entry. Fixed ids are tried first. Then come the id patterns:
 * weekly five-day ids, planet ids with a factor and a size, table-champion ids limited to the
 * game's table sizes, and mission or answer milestones that TrophyRules prices at one coin or
 * more. Coin-priced trophies take their tier from tierFromCoins, and the rest have it set by hand.
 * milestones builds its list by passing generated ids through info, so any id that info rejects
 * drops out. TrophyRollup splits a count into its decimal digits.
 */
#include "Vornabel/Model/Trophies/VLTrophyInfo.hpp"

#include <algorithm>

#include "Vornabel/Model/Rules/VLKeyText.hpp"
#include "Vornabel/Model/Rules/VLTrophyRules.hpp"

namespace vornabel {
namespace {

using TrophyInfoKind = TrophyInfo::Kind;

// Arguments follow the member order of the TrophyInfo aggregate.
TrophyInfo make(std::string_view id, std::string name, std::string detail, std::string symbol, TrophyTier tier,
                TrophyInfoKind kind) {
    return TrophyInfo{std::string(id), std::move(name), std::move(detail), std::move(symbol), tier, kind};
}

TrophyInfo fromCoins(std::string_view id, std::string name, std::string detail, std::string symbol, TrophyInfoKind kind) {
    // The tier comes from the coin price TrophyRules gives this id; for example, 500 coins gives
    // silver.
    return make(id, std::move(name), std::move(detail), std::move(symbol),
                TrophyInfo::tierFromCoins(TrophyRules::coins(id)), kind);
}

// Every weekly id shares this name, sentence and bronze tier; only the id differs.
TrophyInfo fiveDays(std::string_view id) {
    return make(id, "Five-Day Week",
                "Fly on " + std::to_string(TrophyRules::fiveDaysCount) + " days in one week, Monday to Sunday.",
                "trophy.fill", TrophyTier::bronze, TrophyInfoKind::repeatable);
}

std::optional<TrophyInfo> fixedEntry(std::string_view id) {
    // Turns a rule number into text for the sentences below.
    const auto n = [](std::int64_t v) { return std::to_string(v); };
    if (id == "first-flight")
        return fromCoins(id, "First Flight", "Finish your first mission.", "rosette", TrophyInfoKind::milestone);
    if (id == "first-star")
        return fromCoins(id, "First Star", "Master your first fact.", "star.circle.fill", TrophyInfoKind::milestone);
    if (id == "perfect")
        return make(id, "Perfect Mission",
                    "Every answer right the first time, in a mission of " + n(TrophyRules::perfectQuestions) +
                        " questions or more.",
                    "star.circle.fill", TrophyTier::bronze, TrophyInfoKind::repeatable);
    if (id == "comeback")
        return make(id, "Comeback Kid", "Fix " + n(TrophyRules::comebackFacts) + " facts you missed in one mission.",
                    "rosette", TrophyTier::bronze, TrophyInfoKind::repeatable);
    if (id == "marathon")
        return make(id, "Marathon", "Fly a " + n(TrophyRules::marathonQuestions) + "-question mission.",
                    "medal.fill", TrophyTier::bronze, TrophyInfoKind::repeatable);
    if (id == "five-days") return fiveDays(id);
    // The secret trophies all take the quorin tier.
    if (id == "secret-mirror")
        return make(id, "Mirror Master",
                    "Get a fact and its mirror, like 7 × 8 and 8 × 7, right the first time, one after the other.",
                    "trophy.fill", TrophyTier::quorin, TrophyInfoKind::secret);
    if (id == "secret-squares")
        return make(id, "Square Dancer", "Master every square fact, like 6 × 6, at your table.", "trophy.fill",
                    TrophyTier::quorin, TrophyInfoKind::secret);
    if (id == "secret-tour")
        return make(id, "Explorer Tour",
                    "Finish missions as " + n(TrophyRules::tourExplorers) + " different explorers.", "trophy.fill",
                    TrophyTier::quorin, TrophyInfoKind::secret);
    if (id == "secret-sevens")
        return make(id, "Lucky Sevens", "Complete the 7s planet.", "trophy.fill", TrophyTier::quorin, TrophyInfoKind::secret);
    // An id outside this list returns nothing, so info goes on to test the patterns.
    return std::nullopt;
}

}  // namespace

std::optional<TrophyTier> trophyTier(std::int64_t rawValue) {
    // Only 0…4 map, one value for each enumerator; -1 and 5 give nothing.
    if (rawValue < 0 || rawValue > 4) return std::nullopt;
    return static_cast<TrophyTier>(rawValue);
}

TrophyTier TrophyInfo::tierFromCoins(std::int64_t coins) {
    // 1000 coins or more gives gold, 500 to 999 gives silver, and anything lower gives bronze;
    // platinum and quorin never come from coins.
    if (coins >= 1000) return TrophyTier::gold;
    if (coins >= 500) return TrophyTier::silver;
    return TrophyTier::bronze;
}

std::optional<TrophyInfo> TrophyInfo::info(std::string_view id) {
    if (auto fixed = fixedEntry(id)) return fixed;
    if (id.starts_with(TrophyRules::fiveDaysPrefix)) return fiveDays(id);
    if (id.starts_with(TrophyRules::planetPrefix)) {
        const auto pieces = keytext::split(id.substr(TrophyRules::planetPrefix.size()), '@');
        if (pieces.empty()) return std::nullopt;
        const auto factor = keytext::decimalInteger(pieces.front());
        const auto size = keytext::decimalInteger(pieces.back());
        if (!factor || !size) return std::nullopt;
        const std::string n = std::to_string(*factor), s = std::to_string(*size);
        // For example, factor 7 and size 12 give "Planet 7 (12 × 12)".
        return fromCoins(id, "Planet " + n + " (" + s + " × " + s + ")",
                         "Master every " + n + "s fact at " + s + " × " + s + ".", "star.circle.fill", TrophyInfoKind::planet);
    }
    if (id.starts_with("table-")) {
        // 6 is the length of "table-"; "table-12" is accepted only when 12 is one of
        // TrophyRules::tableSizes.
        const auto size = keytext::decimalInteger(id.substr(6));
        if (!size || std::find(TrophyRules::tableSizes.begin(), TrophyRules::tableSizes.end(), *size) ==
                         TrophyRules::tableSizes.end())
            return std::nullopt;
        const std::string s = std::to_string(*size);
        return fromCoins(id, s + " × " + s + " Champion", "Master the whole " + s + " × " + s + " table.",
                         "trophy.fill", TrophyInfoKind::milestone);
    }
    const bool missions = id.starts_with("missions-");
    if (missions || id.starts_with("answers-")) {
        // 9 and 8 are the lengths of "missions-" and "answers-".
        const auto n = keytext::decimalInteger(id.substr(missions ? 9 : 8));
        // An id that TrophyRules prices below one coin is not a milestone, even when its number
        // parses.
        if (!n || TrophyRules::coins(id) < 1) return std::nullopt;
        const std::string g = keytext::grouped(*n);
        if (missions)
            return fromCoins(id, g + " Missions", "Finish " + g + " missions.", "medal.fill", TrophyInfoKind::milestone);
        return fromCoins(id, g + " Answers", "Answer " + g + " right the first time.", "medal.fill", TrophyInfoKind::milestone);
    }
    return std::nullopt;
}

std::vector<TrophyInfo> TrophyInfo::milestones() {
    // The list runs first-flight, first-star, mission thresholds, answer thresholds, then table
    // sizes.
    std::vector<std::string> ids{"first-flight", "first-star"};
    for (const auto& t : TrophyRules::missionThresholds) ids.push_back("missions-" + std::to_string(t.n));
    for (const auto& t : TrophyRules::answerThresholds) ids.push_back("answers-" + std::to_string(t.n));
    for (auto size : TrophyRules::tableSizes) ids.push_back("table-" + std::to_string(size));
    std::vector<TrophyInfo> out;
    for (const auto& id : ids)
        if (auto entry = info(id)) out.push_back(std::move(*entry));
    return out;
}

// A negative count becomes 0, which leaves groups empty.
TrophyRollup::TrophyRollup(std::int64_t c) : count(c < 0 ? 0 : c) {
    std::int64_t rest = count;
    std::int64_t place = 0;
    std::int64_t value = 1;
    while (rest > 0) {
        // For example, 205 yields digit 5 at place 0 with value 1, skips the 0, then digit 2 at
        // place 2 with value 100; reversing gives [{2,100,2},{0,1,5}].
        const std::int64_t digit = rest % 10;
        if (digit != 0) groups.push_back(Group{place, value, digit});
        rest /= 10;
        ++place;
        // value grows only when another digit remains, so it never steps past the highest place
        // and cannot overflow.
        if (rest > 0) value *= 10;  // 10^18 is the highest place a 64-bit count reaches
    }
    std::reverse(groups.begin(), groups.end());
}

}  // namespace vornabel
