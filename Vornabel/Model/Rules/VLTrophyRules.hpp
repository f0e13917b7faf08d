// Which trophies a finished mission earns and what each is worth. Pure
// functions: the caller gathers the mission's facts, two mastery snapshots and
// the explorer's history, and stores what evaluate returns.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "QuorinCore/Platform/Calendar.hpp"
#include "QuorinCore/Platform/ReferenceDate.hpp"
#include "Vornabel/Model/Rules/VLCoinRules.hpp"
#include "Vornabel/Model/Trainer/VLFactTrainer.hpp"
#include "Vornabel/Model/Rules/VLPilotLevel.hpp"
#include "Vornabel/Model/Store/VLWalletEntry.hpp"

namespace vornabel {
class Wallet;
struct Mission;
}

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

// What the finished mission did.
struct MissionFacts {
    std::int64_t firstTry = 0;
    std::int64_t questions = 0;
    std::int64_t comebacks = 0;  // distinct comeback facts
    bool mirror = false;
    std::string explorer;  // the profile's avatar key
    quorin::Date timestamp = 0;
    friend bool operator==(const MissionFacts&, const MissionFacts&) = default;
};

// A snapshot of the explorer's learning.
struct Mastery {
    bool anyStar = false;
    std::set<std::string> planets;    // "<n>@<size>"
    std::set<std::int64_t> tables;    // trophy table sizes whose whole table is mastered
    bool squares = false;
    friend bool operator==(const Mastery&, const Mastery&) = default;
};

struct PastMission {
    quorin::Date timestamp = 0;
    std::int64_t problems = 0;
    double accuracy = 0;
    friend bool operator==(const PastMission&, const PastMission&) = default;
};

// Everything stored before this mission.
struct History {
    std::set<std::string> trophies;
    std::set<std::string> explorers;
    CoinRules::Known known;
    bool hasTrophies = false;  // trophies were evaluated for this explorer before
    PilotLevel::Lifetime lifetime;
    std::vector<PastMission> missions;
    std::vector<quorin::Date> flights;

    [[nodiscard]] static History load(const Wallet& wallet, const PilotLevel::Lifetime& lifetime,
                                      const std::vector<Mission>& missions);
    friend bool operator==(const History&, const History&) = default;
};

struct Evaluation {
    std::vector<WalletEntry::TrophyAward> awards;    // in evaluation order
    std::map<std::string, std::int64_t> trophyHistory;  // past perfect and marathon missions, first evaluation only
    bool caseReady = false;
    friend bool operator==(const Evaluation&, const Evaluation&) = default;
};

// Coins of a trophy id; 0 for an id that is worth nothing or unknown.
[[nodiscard]] std::int64_t coins(std::string_view id);

[[nodiscard]] std::set<std::string> planetKeys(const std::set<std::int64_t>& factors, std::int64_t size);

[[nodiscard]] Mastery mastery(const FactTrainer::State& state, std::int64_t maxFactor,
                              const FactTrainer::Config& config);

// "<year>-W<ww>" from the calendar's year for week of year and week of year.
[[nodiscard]] std::string weekKey(quorin::Date date, const quorin::Calendar& calendar);

// The caller passes the ISO 8601 calendar in the user's time zone.
[[nodiscard]] Evaluation evaluate(const MissionFacts& facts, const Mastery& before, const Mastery& after,
                                  const History& history, const quorin::Calendar& calendar);

// One trophy coin line per award worth more than 0 coins, in order.
[[nodiscard]] std::vector<CoinRules::Line> paidAwards(const std::vector<WalletEntry::TrophyAward>& awards);

}  // namespace vornabel::TrophyRules
