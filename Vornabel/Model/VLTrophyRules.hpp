// Which trophies a finished mission earns and what each is worth. Pure
// functions: the caller gathers the mission's facts, two mastery snapshots and
// the explorer's history, and stores what evaluate returns.
#pragma once

#include <array>
#include <cstdint>
#include <set>
#include <string>
#include <string_view>

#include "QuorinCore/Calendar.hpp"
#include "QuorinCore/ReferenceDate.hpp"

namespace vornabel::TrophyRules {

struct Threshold {
    std::int64_t n = 0;
    std::int64_t coins = 0;
};

// The one source of the numbered trophies: evaluation, the catalogue and the
// coin lookup all walk these.
inline constexpr std::array<Threshold, 6> missionThresholds{
    {{10, 250}, {50, 500}, {100, 500}, {250, 1000}, {500, 1000}, {1000, 1000}}};
inline constexpr std::array<Threshold, 4> answerThresholds{{{1000, 250}, {5000, 500}, {10000, 1000}, {50000, 1000}}};
inline constexpr std::array<std::int64_t, 5> tableSizes{5, 10, 12, 15, 20};

inline constexpr std::int64_t perfectQuestions = 30;
inline constexpr std::int64_t comebackFacts = 5;
inline constexpr std::int64_t marathonQuestions = 100;
inline constexpr std::int64_t fiveDaysCount = 5;
inline constexpr std::int64_t tourExplorers = 5;

inline constexpr std::string_view fiveDaysPrefix = "five-days@";
inline constexpr std::string_view planetPrefix = "planet-";

// Coins of a trophy id; 0 for an id that is worth nothing or unknown.
[[nodiscard]] std::int64_t coins(std::string_view id);

[[nodiscard]] std::set<std::string> planetKeys(const std::set<std::int64_t>& factors, std::int64_t size);

// "<year>-W<ww>" from the calendar's year for week of year and week of year.
[[nodiscard]] std::string weekKey(quorin::Date date, const quorin::Calendar& calendar);

}  // namespace vornabel::TrophyRules
