// Random missions and wallets through the coin and trophy rules: the lines of a
// mission add up to its total, no total is negative, and a mission evaluated
// again after it was banked books none of its trophies a second time.
#include <gtest/gtest.h>

#include <map>

#include "QuorinCore/Platform/Calendar.hpp"
#include "Vornabel/Model/Rules/VLCoinRules.hpp"
#include "Vornabel/Model/Store/VLMission.hpp"
#include "Vornabel/Model/Looks/VLSplitMix64.hpp"
#include "Vornabel/Model/Rules/VLTrophyRules.hpp"
#include "Vornabel/Model/Rules/VLWallet.hpp"

namespace vornabel {
namespace {

// Draws wraps SplitMix64 so that each seed replays the same mission. upTo(n) returns a value from
// 0 to n inclusive by taking a draw modulo n+1. For example, chance(25) is true when upTo(99)
// lands on one of 0 to 24.
class Draws {
public:
    explicit Draws(std::uint64_t seed) : rng_(seed) {}
    std::int64_t upTo(std::int64_t n) { return static_cast<std::int64_t>(rng_.next() % static_cast<std::uint64_t>(n + 1)); }
    bool chance(int percent) { return upTo(99) < percent; }
    // pick indexes with upTo(size−1), so the vector must not be empty.
    template <class T>
    const T& pick(const std::vector<T>& items) { return items[static_cast<std::size_t>(upTo(items.size() - 1))]; }
    // Each of the id's bytes takes the low 8 bits of a fresh draw.
    quorin::Uuid uuid() {
        quorin::Uuid::Bytes b{};
        for (auto& byte : b) byte = static_cast<std::uint8_t>(rng_.next());
        return quorin::Uuid(b);
    }

private:
    SplitMix64 rng_;
};

const std::vector<std::string> kTrophyPool{
    "first-flight", "first-star", "perfect", "comeback", "marathon", "secret-mirror", "secret-squares",
    "secret-tour", "secret-sevens", "planet-7@12", "planet-3@10", "table-5", "table-12", "missions-10",
    "missions-50", "answers-1000", "five-days@2025-W02", "five-days@2025-W03", "mystery"};
const std::vector<std::string> kExplorers{"", "lion", "tiger", "ufo", "robot", "panda", "eagle", "zork"};
constexpr quorin::Date kStart = 757382400;  // Monday 2025-01-06 00:00 UTC

// Builds a random fact key whose two operands each range from 0 to size.
std::string gameRulesPropertyFact(Draws& d, std::int64_t size) { return std::to_string(d.upTo(size)) + "x" + std::to_string(d.upTo(size)); }

// Each pool entry is kept on its own chance. Because the result is a set, it comes back sorted and
// without duplicates.
std::set<std::string> someOf(Draws& d, const std::vector<std::string>& pool, int percent) {
    std::set<std::string> out;
    for (const auto& k : pool)
        if (d.chance(percent)) out.insert(k);
    return out;
}

// Lists every planet n@size, the table key, and the facts whose operands sum to size. For size 2
// this gives 0@2, 1@2, 2@2, table@2, 0x2, 1x1 and 2x0.
std::vector<std::string> keysOf(std::int64_t size) {
    std::vector<std::string> keys;
    for (std::int64_t n = 0; n <= size; ++n) keys.push_back(std::to_string(n) + "@" + std::to_string(size));
    keys.push_back("table@" + std::to_string(size));
    for (std::int64_t a = 0; a <= size; ++a) keys.push_back(std::to_string(a) + "x" + std::to_string(size - a));
    return keys;
}

// Draws a random mastery state: about 30% of the facts, 20% of the planets and, one time in five,
// the table. outcome is given two independent draws, so after need not contain start and lost keys
// get exercised too.
CoinRules::Snapshot snapshot(Draws& d, std::int64_t size) {
    std::vector<std::string> facts, planets;
    for (std::int64_t a = 0; a <= size; ++a)
        for (std::int64_t b = 0; b <= size; ++b) facts.push_back(std::to_string(a) + "x" + std::to_string(b));
    for (std::int64_t n = 0; n <= size; ++n) planets.push_back(std::to_string(n) + "@" + std::to_string(size));
    return {someOf(d, facts, 30), someOf(d, planets, 20),
            d.chance(20) ? std::set<std::string>{"table@" + std::to_string(size)} : std::set<std::string>{}};
}

// Table sizes are taken only up to size, so the mastery stays within the drawn table.
TrophyRules::Mastery mastery(Draws& d, std::int64_t size) {
    TrophyRules::Mastery m;
    m.anyStar = d.chance(60);
    std::vector<std::string> planets;
    for (std::int64_t n = 0; n <= size; ++n) planets.push_back(std::to_string(n) + "@" + std::to_string(size));
    m.planets = someOf(d, planets, 15);
    for (auto n : TrophyRules::tableSizes)
        if (n <= size && d.chance(25)) m.tables.insert(n);
    m.squares = d.chance(15);
    return m;
}

// Builds a past wallet entry: three of the six kinds are earned, and 85% of entries point at one
// of six shared mission ids, so several entries can share a mission. Known keys always come from
// size 12, whatever size the mission uses, so the wallet's knowledge may belong to another table.
WalletEntry randomEntry(Draws& d, const quorin::Uuid& profile, const std::vector<quorin::Uuid>& missions) {
    WalletEntry e;
    e.id = d.uuid();
    e.profileId = profile;
    const auto kinds = std::vector<WalletEntry::Kind>{WalletEntry::Kind::earned, WalletEntry::Kind::earned,
                                                      WalletEntry::Kind::earned, WalletEntry::Kind::bought,
                                                      WalletEntry::Kind::used, WalletEntry::Kind::seen};
    e.kind = d.pick(kinds);
    if (d.chance(85)) e.missionId = d.pick(missions);
    e.timestamp = kStart + static_cast<double>(d.upTo(40 * 86400));
    e.itemID = e.kind == WalletEntry::Kind::seen ? "video.clip" + std::to_string(d.upTo(3)) : "fun.shield";
    for (const auto& id : someOf(d, kTrophyPool, 10)) e.detail.trophies.push_back({id, d.upTo(1000)});
    if (d.chance(20)) e.detail.trophyHistory["perfect"] = d.upTo(5);
    if (d.chance(10)) e.detail.trophyHistory["marathon"] = d.upTo(3);
    if (d.chance(70)) e.detail.explorer = d.pick(kExplorers);
    if (d.chance(50)) e.detail.trophyVersion = 1;
    const auto keys = keysOf(12);
    for (const auto& k : someOf(d, keys, 10)) e.detail.knownStars.push_back(k);
    for (const auto& k : someOf(d, keys, 5)) e.detail.knownPlanets.push_back(k);
    if (d.chance(5)) e.detail.knownTables.push_back("table@12");
    // firstTry ranges from −5 to 35, and coins clamp at 0, so stored lines with negative counts
    // are also read.
    const std::int64_t firstTry = d.upTo(40) - 5;
    e.detail.lines = {{CoinRules::Line::Kind::firstTry, firstTry, std::max<std::int64_t>(firstTry, 0) * 10, {}}};
    return e;
}

TEST(GameRulesPropertyTest, LinesAddUpAndTrophiesAreBookedOnce) {
    // Only these trophies may be booked again when a mission is evaluated a second time.
    const std::set<std::string> repeatable{"perfect", "comeback", "marathon"};
    for (std::uint64_t seed = 1; seed <= 400; ++seed) {
        SCOPED_TRACE(seed);
        Draws d(seed);
        const quorin::Uuid profile = d.uuid();
        const std::int64_t size = d.upTo(20);
        // The calendar's offset is a whole number of hours from −12 to +14, so which day "now"
        // falls on varies by seed, and with it hasEarnedOnSameDayAs.
        const auto calendar = quorin::FixedCalendar::iso8601(static_cast<int>(d.upTo(26) - 12) * 3600);

        // A mission flown answer by answer.
        CoinRules::MissionEvents events;
        // One mission in five is long, up to 121 questions; the rest have 1 to 31.
        const std::int64_t questions = 1 + d.upTo(d.chance(20) ? 120 : 30);
        for (std::int64_t q = 0; q < questions; ++q) {
            const std::string key = gameRulesPropertyFact(d, size);
            bool firstTry = true;
            // Only the first wrong answer marks the key as missed. Each wrong answer clears
            // previousFirstTry so that no mirror pair spans a miss, and the later correct answer
            // pays the retry price of 2.
            while (d.chance(25)) {  // wrong answers before the right one
                if (firstTry) events.missedFacts.insert(key);
                events.previousFirstTry.reset();
                firstTry = false;
            }
            const auto booked = events.recordCorrect(key, firstTry);
            ASSERT_EQ(booked.coins, firstTry ? 10 : 2);
        }
        // Every question ends in exactly one correct answer, counted either as a first try or as a
        // retry.
        ASSERT_EQ(events.firstTryCorrect + events.correctRetries, questions);

        std::vector<quorin::Uuid> missionIDs;
        for (int i = 0; i < 6; ++i) missionIDs.push_back(d.uuid());
        std::vector<WalletEntry> entries;
        const auto count = d.upTo(25);
        for (std::int64_t i = 0; i < count; ++i) entries.push_back(randomEntry(d, profile, missionIDs));
        std::vector<Mission> missions;
        for (std::int64_t i = d.upTo(8); i > 0; --i) {
            Mission m;
            m.timestamp = kStart + static_cast<double>(d.upTo(40 * 86400));
            m.problems = d.upTo(130);
            // Accuracy can exceed 1, so the reconciliation below also sees values out of range.
            m.accuracy = static_cast<double>(d.upTo(120)) / 100.0;
            missions.push_back(m);
        }
        const Wallet wallet(entries);
        const quorin::Date now = kStart + static_cast<double>(d.upTo(40 * 86400));

        // The landing count is the number of questions, and the daily bonus counts as taken when
        // the wallet already holds an earned entry on now's calendar day.
        const auto outcome = CoinRules::outcome(events.firstTryCorrect, events.correctRetries,
                                                static_cast<std::int64_t>(events.comebackFacts.size()), questions,
                                                snapshot(d, size), snapshot(d, size), wallet.known(),
                                                wallet.hasEarnedOnSameDayAs(now, calendar));
        std::int64_t sum = 0;
        for (const auto& line : outcome.lines) {
            ASSERT_GE(line.count, 1);
            ASSERT_GE(line.coins, 0);
            sum += line.coins;
        }
        ASSERT_EQ(sum, outcome.total);
        ASSERT_GE(outcome.total, 0);
        // Removing the per-answer prices leaves exactly the bonuses: 100 per new star, 500 per
        // planet, 2500 per table and 100 daily. Totals here are far too small to saturate, so the
        // identity holds exactly.
        ASSERT_EQ(outcome.total - 10 * events.firstTryCorrect - 2 * events.correctRetries -
                      20 * static_cast<std::int64_t>(events.comebackFacts.size()) - 3 * questions,
                  100 * static_cast<std::int64_t>(outcome.newStars.size()) +
                      500 * static_cast<std::int64_t>(outcome.newPlanets.size()) +
                      2500 * static_cast<std::int64_t>(outcome.newTables.size()) +
                      (wallet.hasEarnedOnSameDayAs(now, calendar) ? 0 : 100));

        TrophyRules::MissionFacts facts{events.firstTryCorrect, questions,
                                        static_cast<std::int64_t>(events.comebackFacts.size()), events.hasMirror,
                                        d.pick(kExplorers), now};
        const auto before = mastery(d, size);
        const auto after = mastery(d, size);
        // Lifetime is rebuilt from the missions and the wallet alone, with nullopt in place of a
        // stored value.
        const auto lifetime = PilotLevel::Lifetime::reconciled(missions, std::nullopt, wallet);
        const auto first = TrophyRules::evaluate(facts, before, after,
                                                 TrophyRules::History::load(wallet, lifetime, missions), calendar);
        // seen catches an id awarded twice in one evaluation and is reused below to find awards
        // booked again.
        std::set<std::string> seen;
        for (const auto& award : first.awards) {
            ASSERT_GE(award.coins, 0);
            ASSERT_TRUE(seen.insert(award.id).second) << award.id << " booked twice in one evaluation";
        }

        // The banked mission: lines and trophies add up, then evaluate the same mission again.
        auto lines = outcome.lines;
        // The paid lines must carry exactly the award coins, so the banked sum equals the outcome
        // total plus paidCoins.
        const auto paid = TrophyRules::paidAwards(first.awards);
        lines.insert(lines.end(), paid.begin(), paid.end());
        std::int64_t banked = 0, paidCoins = 0;
        for (const auto& line : lines) banked += line.coins;
        for (const auto& award : first.awards) paidCoins += award.coins;
        ASSERT_EQ(banked, outcome.total + paidCoins);

        // Banks the mission as an earned entry holding its lines, awards, trophy history and known
        // keys, so that the second evaluation sees them in the wallet.
        WalletEntry entry;
        entry.id = d.uuid();
        entry.profileId = profile;
        entry.missionId = d.uuid();
        entry.kind = WalletEntry::Kind::earned;
        entry.coins = banked;
        entry.timestamp = now;
        entry.detail.lines = lines;
        entry.detail.trophies = first.awards;
        entry.detail.trophyHistory = first.trophyHistory;
        entry.detail.trophyVersion = 1;
        entry.detail.explorer = facts.explorer;
        entry.detail.knownStars.assign(outcome.known.stars.begin(), outcome.known.stars.end());
        entry.detail.knownPlanets.assign(outcome.known.planets.begin(), outcome.known.planets.end());
        entry.detail.knownTables.assign(outcome.known.tables.begin(), outcome.known.tables.end());
        entries.push_back(entry);
        // The flown mission joins the list so that the rebuilt lifetime includes it.
        Mission flown;
        flown.timestamp = now;
        flown.problems = questions;
        flown.accuracy = static_cast<double>(events.firstTryCorrect) / static_cast<double>(questions);
        missions.push_back(flown);
        // The second evaluation uses the same facts and mastery and differs only in the updated
        // wallet and missions.
        const Wallet after1(entries);
        const auto again = TrophyRules::evaluate(
            facts, before, after,
            TrophyRules::History::load(after1, PilotLevel::Lifetime::reconciled(missions, std::nullopt, after1),
                                       missions),
            calendar);
        // Any award outside the repeatable set that was already booked must not appear again.
        for (const auto& award : again.awards) {
            if (repeatable.contains(award.id)) continue;
            ASSERT_FALSE(seen.contains(award.id)) << award.id << " booked again";
        }
        // The repeat evaluation is expected to produce no trophy history and to leave caseReady
        // false.
        ASSERT_TRUE(again.trophyHistory.empty());
        ASSERT_FALSE(again.caseReady);
    }
}

}  // namespace
}  // namespace vornabel
