// What an explorer sees of a trophy id: name, sentence, symbol, medal tier and
// section; the milestone list; and the roll-up of repeated trophies.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vornabel {

enum class TrophyTier : int { bronze = 0, silver = 1, gold = 2, platinum = 3, quorin = 4 };

inline constexpr std::array<TrophyTier, 5> allTrophyTiers{TrophyTier::bronze, TrophyTier::silver, TrophyTier::gold,
                                                          TrophyTier::platinum, TrophyTier::quorin};
[[nodiscard]] std::optional<TrophyTier> trophyTier(std::int64_t rawValue);

struct TrophyInfo {
    enum class Kind { milestone, planet, repeatable, secret };

    std::string id;
    std::string name;
    std::string detail;
    std::string symbol;
    TrophyTier tier = TrophyTier::bronze;
    Kind kind = Kind::milestone;

    // The catalogue entry of an id, or none. Grouped numbers in names follow the
    // default locale.
    [[nodiscard]] static std::optional<TrophyInfo> info(std::string_view id);
    [[nodiscard]] static std::vector<TrophyInfo> milestones();
    // The medal colour of a trophy worth these coins.
    [[nodiscard]] static TrophyTier tierFromCoins(std::int64_t coins);

    friend bool operator==(const TrophyInfo&, const TrophyInfo&) = default;
};

// A count split by decimal place, so ten of a kind show as one bigger trophy.
struct TrophyRollup {
    struct Group {
        std::int64_t place = 0;  // 0 ones, 1 tens, 2 hundreds …
        std::int64_t value = 1;  // 10^place
        std::int64_t count = 0;  // 1 to 9
        friend bool operator==(const Group&, const Group&) = default;
    };

    std::int64_t count = 0;
    std::vector<Group> groups;  // highest place first

    TrophyRollup() = default;
    explicit TrophyRollup(std::int64_t count);

    friend bool operator==(const TrophyRollup&, const TrophyRollup&) = default;
};

}  // namespace vornabel
