/*
 * Checks CoinRules::outcome, which turns a mission's counts and its before and after mastery
 * snapshots into priced lines and a total, and Line's JSON form. The pay helper fills in defaults
 * so that each test states only what it varies: empty snapshots, nothing known, and the daily
 * bonus already taken. By example the tests fix the prices, the order of the lines, that lines
 * appear only for positive counts, that keys already known pay nothing, and that totals saturate
 * at the int64 maximum.
 */
#include <gtest/gtest.h>

#include <limits>

#include "Vornabel/Model/Rules/VLCoinRules.hpp"

namespace vornabel {
namespace {

using CoinRules::Line;
using CoinRulesOutcomeK = Line::Kind;
using Keys = std::vector<std::string>;

// dailyTaken defaults to true, so the daily line appears only where a test passes false.
CoinRules::Outcome pay(std::int64_t firstTry, std::int64_t retries, std::int64_t comebacks, std::int64_t landing,
                           const CoinRules::Snapshot& start = {}, const CoinRules::Snapshot& after = {},
                           const CoinRules::Known& known = CoinRules::Known::empty, bool dailyTaken = true) {
    return CoinRules::outcome(firstTry, retries, comebacks, landing, start, after, known, dailyTaken);
}

// Trace: 12×10 = 120 first try, 2×20 = 40 comeback, 3×2 = 6 retry, 15×3 = 45 landing, 100 for the
// one new star 3x4, and 100 daily, which sums to 411. The lines come in that fixed order, not by
// size.
TEST(CoinRulesOutcomeTest, WorkedExampleTotals411) {
    const CoinRules::Snapshot start{{"2x2"}, {}, {}};
    const CoinRules::Snapshot after{{"2x2", "3x4"}, {}, {}};
    const auto o = pay(12, 3, 2, 15, start, after, CoinRules::Known::empty, false);
    EXPECT_EQ(o.lines, (std::vector<Line>{{CoinRulesOutcomeK::firstTry, 12, 120, {}},
                                          {CoinRulesOutcomeK::comeback, 2, 40, {}},
                                          {CoinRulesOutcomeK::retry, 3, 6, {}},
                                          {CoinRulesOutcomeK::landing, 15, 45, {}},
                                          {CoinRulesOutcomeK::newStars, 1, 100, {}},
                                          {CoinRulesOutcomeK::daily, 1, 100, {}}}));
    EXPECT_EQ(o.total, 411);
    EXPECT_EQ(o.newStars, Keys{"3x4"});
    EXPECT_EQ(o.known.stars, (std::set<std::string>{"2x2", "3x4"}));
}

TEST(CoinRulesOutcomeTest, LinesOnlyWhenCounted) {
    const auto o = pay(0, 0, 0, 1);
    EXPECT_EQ(o.lines, (std::vector<Line>{{CoinRulesOutcomeK::landing, 1, 3, {}}}));
    EXPECT_EQ(o.total, 3);
    EXPECT_EQ(pay(0, 0, 0, 0).total, 0);
    // Negative counts are treated like zero: no line and nothing added.
    EXPECT_TRUE(pay(-3, -1, -2, 0).lines.empty());

    // The daily line is appended after every other line, here after the landing line.
    const auto daily = pay(0, 0, 0, 1, {}, {}, CoinRules::Known::empty, false);
    ASSERT_EQ(daily.lines.size(), 2u);
    EXPECT_EQ(daily.lines.back(), (Line{CoinRulesOutcomeK::daily, 1, 100, {}}));
}

// Going by these cases, the returned known sets gather the start and after keys minus those
// already in the passed Known. Only keys that are in after, but in neither start nor Known, are
// paid 100 each.
TEST(CoinRulesOutcomeTest, NewAndKnownKeys) {
    struct Case {
        const char* name;
        CoinRules::Snapshot start, after;
        CoinRules::Known known;
        Keys newStars;
        std::set<std::string> knownStars;
    };
    const Case cases[] = {
        {"mastered before the mission: known, never paid", {{"3x4"}, {}, {}}, {{"3x4"}, {}, {}}, {}, {}, {"3x4"}},
        {"known from the wallet and regained: not paid, not added", {}, {{"3x4"}, {}, {}}, {{"3x4"}, {}, {}}, {}, {}},
        {"lost during the mission: still known", {{"3x4"}, {}, {}}, {}, {}, {}, {"3x4"}},
        {"new and sorted by numbers", {}, {{"10x2", "2x10", "2x9"}, {}, {}}, {}, {"2x9", "2x10", "10x2"},
         {"2x9", "2x10", "10x2"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto o = pay(0, 0, 0, 1, c.start, c.after, c.known);
        EXPECT_EQ(o.newStars, c.newStars);
        EXPECT_EQ(o.known.stars, c.knownStars);
        EXPECT_EQ(o.total, 3 + 100 * static_cast<std::int64_t>(c.newStars.size()));
    }
}

// 4@12 is already known, so it is not paid. The new planets 9@12 and 10@12 are sorted by number
// into one line worth 2×500 = 1000. With 2500 for the table and 3 for the landing, the total is
// 3503.
TEST(CoinRulesOutcomeTest, PlanetAndTableLinesCarrySortedKeys) {
    const CoinRules::Snapshot start{{}, {"3@12"}, {}};
    const CoinRules::Snapshot after{{}, {"3@12", "10@12", "9@12", "4@12"}, {"table@12"}};
    const CoinRules::Known known{{}, {"4@12"}, {}};
    const auto o = pay(0, 0, 0, 1, start, after, known);
    EXPECT_EQ(o.lines, (std::vector<Line>{{CoinRulesOutcomeK::landing, 1, 3, {}},
                                          {CoinRulesOutcomeK::planet, 2, 1000, {"9@12", "10@12"}},
                                          {CoinRulesOutcomeK::table, 1, 2500, {"table@12"}}}));
    EXPECT_EQ(o.newPlanets, (Keys{"9@12", "10@12"}));
    EXPECT_EQ(o.newTables, Keys{"table@12"});
    EXPECT_EQ(o.known.planets, (std::set<std::string>{"3@12", "9@12", "10@12"}));
    EXPECT_EQ(o.known.tables, (std::set<std::string>{"table@12"}));
    EXPECT_EQ(o.total, 3503);
}

// kMax×10 first-try coins would overflow, so the line and the total clamp to kMax and no line
// wraps negative.
TEST(CoinRulesOutcomeTest, HugeCountsSaturateInsteadOfWrapping) {
    constexpr auto kMax = std::numeric_limits<std::int64_t>::max();
    const auto o = pay(kMax, kMax, 0, kMax, {}, {}, CoinRules::Known::empty, false);
    EXPECT_EQ(o.lines.front().coins, kMax);
    EXPECT_EQ(o.total, kMax);
    for (const auto& line : o.lines) EXPECT_GE(line.coins, 0);
}

// Reading is lenient: an unknown or differently cased kind becomes other, and missing or null
// fields become zero or empty. Negative coins read as 0 while a negative count is kept as written.
TEST(CoinRulesLineJsonTest, LenientReadingAndSparseWriting) {
    using quorin::json::Json;
    const std::pair<const char*, Line> reads[] = {
        {R"({"kind":"teleport","coins":-5})", Line{CoinRulesOutcomeK::other, 0, 0, {}}},
        {R"({})", Line{CoinRulesOutcomeK::other, 0, 0, {}}},
        {R"({"kind":null,"count":null,"coins":null,"keys":null})", Line{CoinRulesOutcomeK::other, 0, 0, {}}},
        {R"({"kind":"FirstTry","count":3,"coins":30})", Line{CoinRulesOutcomeK::other, 3, 30, {}}},
        {R"({"kind":"planet","count":1,"coins":500,"keys":["7@12"]})", Line{CoinRulesOutcomeK::planet, 1, 500, {"7@12"}}},
        {R"({"kind":"trophy","count":-2,"coins":250,"keys":[]})", Line{CoinRulesOutcomeK::trophy, -2, 250, {}}},
    };
    for (const auto& [text, line] : reads) EXPECT_EQ(Line::fromJson(Json::parse(text)), line) << text;

    // Leniency covers only values: a field of the wrong JSON type, or an array in place of an
    // object, throws JsonError.
    for (const char* bad : {R"({"kind":3})", R"({"count":"3"})", R"({"coins":1.5})", R"({"keys":"7@12"})",
                            R"({"keys":[7]})", R"([])"})
        EXPECT_THROW((void)Line::fromJson(Json::parse(bad)), quorin::json::JsonError) << bad;

    // toJson leaves out the keys field when it is empty.
    EXPECT_EQ(Line({CoinRulesOutcomeK::firstTry, 3, 30, {}}).toJson(), Json::parse(R"({"coins":30,"count":3,"kind":"firstTry"})"));
    EXPECT_EQ(Line({CoinRulesOutcomeK::planet, 1, 500, {"7@12"}}).toJson(),
              Json::parse(R"({"coins":500,"count":1,"keys":["7@12"],"kind":"planet"})"));
    // Each kind's raw name matches its enum index, and kindFromRaw inverts rawValue. An empty name
    // gives nullopt rather than other, unlike fromJson.
    const std::vector<std::string_view> order{"firstTry", "comeback", "retry", "landing", "newStars",
                                              "planet",   "table",    "daily", "trophy",  "other"};
    for (std::size_t i = 0; i < order.size(); ++i) {
        EXPECT_EQ(Line::rawValue(static_cast<CoinRulesOutcomeK>(i)), order[i]);
        EXPECT_EQ(Line::kindFromRaw(order[i]), static_cast<CoinRulesOutcomeK>(i));
    }
    EXPECT_FALSE(Line::kindFromRaw("").has_value());
}

}  // namespace
}  // namespace vornabel
