// What a mission pays, as coin lines. A line is stored inside the detail of a
// wallet entry, so its JSON form is read leniently: a line is never rejected
// for a missing field or an unknown kind. The rules here are pure functions on
// values: the mission screen books each correct answer into MissionEvents and
// turns the finished mission into an Outcome.
#pragma once

#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "QuorinCore/Values/JsonSupport.hpp"
#include "Vornabel/Model/Store/VLHash.hpp"

namespace vornabel::CoinRules {

struct Line {
    enum class Kind { firstTry, comeback, retry, landing, newStars, planet, table, daily, trophy, other };

    Kind kind = Kind::other;
    std::int64_t count = 0;
    std::int64_t coins = 0;
    std::vector<std::string> keys;

    [[nodiscard]] static std::string_view rawValue(Kind kind);
    // Exact match; unknown text gives nothing.
    [[nodiscard]] static std::optional<Kind> kindFromRaw(std::string_view raw);

    // "kind", "count" and "coins" always; "keys" only when not empty.
    [[nodiscard]] quorin::json::Json toJson() const;
    // Throws quorin::json::JsonError on a value of the wrong JSON type.
    [[nodiscard]] static Line fromJson(const quorin::json::Json& json);

    friend bool operator==(const Line&, const Line&) = default;
    [[nodiscard]] std::size_t hash() const;
};

// ---- keys: facts "7x8", planets "7@12", tables "table@12" ----

// The strict order of every sorted key list: by the numbers a key holds, one
// after the other, then by text.
[[nodiscard]] bool keyPrecedes(std::string_view lhs, std::string_view rhs);
[[nodiscard]] std::vector<std::int64_t> keyNumbers(std::string_view key);
[[nodiscard]] std::optional<std::pair<std::int64_t, std::int64_t>> factOperands(std::string_view key);
[[nodiscard]] std::optional<std::int64_t> planetFactor(std::string_view key);
[[nodiscard]] std::optional<std::int64_t> planetSize(std::string_view key);
// `keys` sorted by keyPrecedes.
[[nodiscard]] std::vector<std::string> sortedKeys(const std::set<std::string>& keys);

// An explorer's mastery at one moment: mastered fact keys, completed planet
// keys at the current table size, and the table key when the whole table is mastered.
struct Snapshot {
    std::set<std::string> facts;
    std::set<std::string> planets;
    std::set<std::string> tables;
    friend bool operator==(const Snapshot&, const Snapshot&) = default;
};

// The keys an explorer's wallet already paid for.
struct Known {
    std::set<std::string> stars;
    std::set<std::string> planets;
    std::set<std::string> tables;
    static const Known empty;
    friend bool operator==(const Known&, const Known&) = default;
};

// The coin bookkeeping of the mission in progress.
struct MissionEvents {
    std::int64_t firstTryCorrect = 0;
    std::int64_t correctRetries = 0;
    std::set<std::string> missedFacts;     // filled by the mission screen on a wrong first try
    std::set<std::string> comebackFacts;
    std::optional<std::string> previousFirstTry;
    bool hasMirror = false;

    struct Booked {
        std::int64_t coins = 0;
        bool isComeback = false;
        friend bool operator==(const Booked&, const Booked&) = default;
    };

    // Books one correct answer; the coins are those the coin pop shows.
    Booked recordCorrect(const std::string& key, bool isFirstTry);

    friend bool operator==(const MissionEvents&, const MissionEvents&) = default;
};

// What a finished mission pays.
struct Outcome {
    std::vector<Line> lines;
    std::int64_t total = 0;
    Known known;  // the keys this mission adds to what the wallet knows
    std::vector<std::string> newStars;
    std::vector<std::string> newPlanets;
    std::vector<std::string> newTables;
    friend bool operator==(const Outcome&, const Outcome&) = default;
};

inline constexpr std::int64_t firstTryCoins = 10;
inline constexpr std::int64_t comebackCoins = 20;
inline constexpr std::int64_t retryCoins = 2;
inline constexpr std::int64_t landingCoins = 3;
inline constexpr std::int64_t newStarCoins = 100;
inline constexpr std::int64_t planetCoins = 500;
inline constexpr std::int64_t tableCoins = 2500;
inline constexpr std::int64_t dailyCoins = 100;

// The lines of a finished mission in their fixed order, each only when its
// count is at least 1. `known` is the wallet's, read before this mission;
// `dailyTaken` tells whether coins were already earned on the mission's day.
[[nodiscard]] Outcome outcome(std::int64_t firstTry, std::int64_t retries, std::int64_t comebacks,
                              std::int64_t landing, const Snapshot& start, const Snapshot& after, const Known& known,
                              bool dailyTaken);

}  // namespace vornabel::CoinRules

VORNABEL_STD_HASH(vornabel::CoinRules::Line)
