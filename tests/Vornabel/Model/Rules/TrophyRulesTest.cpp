/*
 * Checks the trophy rules as pure functions: ISO week keys in a calendar, the awards one finished
 * mission earns against a history, the mastery snapshot taken from fact trainer state, the history
 * read from wallet entries and mission records, and the coin lines that paid awards become.
 * evaluate compares mastery before and after the mission, and the mission's facts, against the
 * history. An award is booked with its coins when this mission reaches it, and with 0 coins when
 * it was reached earlier but not yet recorded. Dates come from the day helper, and the fixed UTC
 * ISO calendar is used unless a test passes another one.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <limits>

#include "QuorinCore/Platform/Calendar.hpp"
#include "Vornabel/Model/Store/VLMission.hpp"
#include "Vornabel/Model/Rules/VLTrophyRules.hpp"
#include "Vornabel/Model/Rules/VLWallet.hpp"

namespace vornabel {
namespace {

using Award = WalletEntry::TrophyAward;
using Awards = std::vector<Award>;

// Noon UTC on a calendar day, as a reference date.
quorin::Date day(int y, unsigned m, unsigned d, int hour = 12) {
    using namespace std::chrono;
    // Days since the epoch are turned into seconds and the hour is added on top, so day(2025, 1,
    // 12, 20) is 20:00 UTC on that Sunday.
    const sys_days days{year{y} / month{m} / std::chrono::day{d}};
    return quorin::dateFromUnix(static_cast<double>(duration_cast<seconds>(days.time_since_epoch()).count()) +
                                hour * 3600.0);
}

// ISO-8601 weeks with no time zone offset, used by evaluate and by every weekKey check that does
// not name another calendar.
const quorin::FixedCalendar kIso = quorin::FixedCalendar::iso8601();

// Mission facts with a first-try count, a question count and the explorer lion, dated Wednesday 8
// January 2025 unless another date is given.
TrophyRules::MissionFacts trophyRulesMission(std::int64_t firstTry, std::int64_t questions, quorin::Date when = day(2025, 1, 8)) {
    TrophyRules::MissionFacts f;
    f.firstTry = firstTry;
    f.questions = questions;
    f.explorer = "lion";
    f.timestamp = when;
    return f;
}

// A history that has seen trophies before, so no back-fill clutters a case.
TrophyRules::History seasoned(std::int64_t missions = 20, std::int64_t answers = 100) {
    // Lifetime counts default to 20 missions and 100 answers, already past the missions-10 trophy
    // that the history holds.
    TrophyRules::History h;
    h.hasTrophies = true;
    h.trophies = {"first-flight", "missions-10"};
    h.lifetime = {missions, answers};
    return h;
}

TrophyRules::Evaluation evaluate(const TrophyRules::MissionFacts& facts, const TrophyRules::History& history,
                                 const TrophyRules::Mastery& before = {}, const TrophyRules::Mastery& trophyRulesAfter = {}) {
    return TrophyRules::evaluate(facts, before, trophyRulesAfter, history, kIso);
}

TEST(TrophyRulesTest, WeekKeys) {
    // Keys use the ISO week-based year, so Sunday 3 January 2021 still belongs to 2020-W53 while
    // Monday 30 December 2024 already belongs to 2025-W01.
    const std::pair<quorin::Date, const char*> cases[] = {
        {day(2021, 1, 3), "2020-W53"},  {day(2024, 12, 30), "2025-W01"}, {day(2025, 1, 13), "2025-W03"},
        {day(2025, 1, 12), "2025-W02"}, {day(2026, 12, 31), "2026-W53"}, {day(2001, 1, 1, 0), "2001-W01"},
    };
    for (const auto& [date, key] : cases) EXPECT_EQ(TrophyRules::weekKey(date, kIso), key) << key;
    // The week follows the calendar's time zone: late Sunday in UTC is Monday in Tokyo.
    const auto tokyo = quorin::FixedCalendar::iso8601(9 * 3600);
    EXPECT_EQ(TrophyRules::weekKey(day(2025, 1, 12, 20), kIso), "2025-W02");
    // Tokyo's nine-hour offset turns 20:00 UTC on Sunday into 05:00 on Monday, which falls in the
    // next week.
    EXPECT_EQ(TrophyRules::weekKey(day(2025, 1, 12, 20), tokyo), "2025-W03");
    // The same through ICU with a named zone, as the app passes the user's.
    const auto auckland = quorin::IcuCalendar::make("Pacific/Auckland", 2, 4);
    EXPECT_EQ(TrophyRules::weekKey(day(2025, 1, 12, 20), *auckland), "2025-W03");
    EXPECT_EQ(TrophyRules::weekKey(day(2021, 1, 3, 0), *auckland), "2020-W53");  // 13:00 Sunday there
    EXPECT_EQ(TrophyRules::weekKey(day(2021, 1, 3, 12), *auckland), "2021-W01");  // already Monday there
}

TEST(TrophyRulesTest, FirstMissionEver) {
    // A first mission that shows a star earns first-flight and first-star at full price.
    TrophyRules::Mastery trophyRulesAfter;
    trophyRulesAfter.anyStar = true;
    const auto e = evaluate(trophyRulesMission(5, 10), TrophyRules::History{}, {}, trophyRulesAfter);
    EXPECT_EQ(e.awards, (Awards{{"first-flight", 250}, {"first-star", 250}}));
    // An empty history has nothing to back-fill: there are no counts and caseReady stays false.
    EXPECT_TRUE(e.trophyHistory.empty());
    EXPECT_FALSE(e.caseReady);
}

TEST(TrophyRulesTest, FirstEvaluationBackFillsThePast) {
    TrophyRules::History h;
    // Lifetime 3 missions plus this one make 4, which is below the first missions threshold;
    // first-flight is booked for 0 because missions already happened.
    h.lifetime = {3, 40};
    // Past missions are given as date, problems and accuracy. 30 at 1.0 counts as perfect, 120
    // questions count as a marathon, and 29 at 1.0 counts as neither.
    h.missions = {{day(2024, 3, 1), 30, 1.0}, {day(2024, 3, 2), 120, 0.5}, {day(2024, 3, 3), 29, 1.0}};
    const auto e = evaluate(trophyRulesMission(3, 10), h);
    EXPECT_EQ(e.awards, (Awards{{"first-flight", 0}}));  // m' = 4: no missions trophy
    EXPECT_EQ(e.trophyHistory, (std::map<std::string, std::int64_t>{{"marathon", 1}, {"perfect", 1}}));
    EXPECT_TRUE(e.caseReady);

    // Zero counts leave their keys out.
    h.missions = {{day(2024, 3, 1), 10, 1.0}};
    // A single 10-question mission earns no repeatable, so trophyHistory gets no keys at all.
    EXPECT_TRUE(evaluate(trophyRulesMission(3, 10), h).trophyHistory.empty());
    // A history that has seen trophies gets neither counts nor the flag.
    h.hasTrophies = true;
    h.missions = {{day(2024, 3, 1), 30, 1.0}};
    const auto again = evaluate(trophyRulesMission(3, 10), h);
    EXPECT_TRUE(again.trophyHistory.empty());
    EXPECT_FALSE(again.caseReady);
}

TEST(TrophyRulesTest, HeldTrophiesAreNotBookedAgainButRepeatablesAre) {
    auto h = seasoned();
    h.trophies.insert("perfect");
    // perfect is already held but is repeatable, so 30 of 30 pays 250 again, while the held
    // first-flight and missions-10 are not booked again.
    const auto e = evaluate(trophyRulesMission(30, 30), h);
    EXPECT_EQ(e.awards, (Awards{{"perfect", 250}}));
}

TEST(TrophyRulesTest, MissionAndAnswerThresholds) {
    struct Case {
        std::int64_t missions, answers, firstTry;
        Awards awards;
    };
    // The mission adds one to the lifetime missions and its first-try count to the answers. 9 + 1
    // reaches 10 and pays. 12 + 1 was past it already, so it is booked for 0. 990 + 15 crosses
    // 1000 and pays, 990 + 9 stays short, and a negative count adds nothing.
    const Case cases[] = {
        {9, 0, 0, {{"missions-10", 250}}},
        {12, 0, 0, {{"missions-10", 0}}},
        {49, 0, 0, {{"missions-10", 0}, {"missions-50", 500}}},
        {20, 990, 15, {{"missions-10", 0}, {"answers-1000", 250}}},
        {20, 990, 9, {{"missions-10", 0}}},
        {20, 990, -40, {{"missions-10", 0}}},
        {20, 1000, 0, {{"missions-10", 0}, {"answers-1000", 0}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.missions);
        TrophyRules::History h;
        h.hasTrophies = true;
        h.trophies = {"first-flight"};
        h.lifetime = {c.missions, c.answers};
        EXPECT_EQ(evaluate(trophyRulesMission(c.firstTry, 10), h).awards, c.awards);
    }
}

TEST(TrophyRulesTest, LargestLifetimeCountsDoNotWrap) {
    constexpr auto kMax = std::numeric_limits<std::int64_t>::max();
    TrophyRules::History h;
    h.hasTrophies = true;
    h.lifetime = {kMax, kMax};
    const auto e = evaluate(trophyRulesMission(kMax, 10), h);
    // Even with every count at the maximum nothing wraps: all eleven thresholds count as passed
    // before, so each one is booked for 0.
    ASSERT_EQ(e.awards.size(), 11u);  // first flight, six mission and four answer thresholds, all held before
    for (const auto& award : e.awards) EXPECT_EQ(award.coins, 0) << award.id;
}

TEST(TrophyRulesTest, RepeatableConditions) {
    struct Case {
        std::int64_t firstTry, questions, comebacks;
        std::vector<std::string> ids;
    };
    // perfect needs every question right on the first try with at least 30 questions. marathon
    // comes at 100 questions. 5 comebacks earn comeback, while 4 do not here.
    const Case cases[] = {
        {30, 30, 0, {"perfect"}},  {29, 29, 0, {}},          {29, 30, 0, {}},
        {100, 100, 0, {"perfect", "marathon"}},               {80, 100, 5, {"comeback", "marathon"}},
        {3, 10, 4, {}},
    };
    for (const auto& c : cases) {
        auto facts = trophyRulesMission(c.firstTry, c.questions);
        facts.comebacks = c.comebacks;
        std::vector<std::string> ids;
        for (const auto& a : evaluate(facts, seasoned()).awards) ids.push_back(a.id);
        EXPECT_EQ(ids, c.ids) << c.firstTry << "/" << c.questions;
    }
}

TEST(TrophyRulesTest, FiveFlyingDaysInOneWeek) {
    // Monday 6 to Thursday 9 January 2025, two flights on the Tuesday.
    auto h = seasoned();
    // Mission records and flights both count as days flown, and Tuesday's two missions count as
    // one day.
    h.missions = {{day(2025, 1, 6), 10, 1}, {day(2025, 1, 7, 8), 10, 1}, {day(2025, 1, 7, 18), 10, 1}};
    h.flights = {day(2025, 1, 8), day(2025, 1, 9)};
    // Friday is the fifth distinct day of 2025-W02 and pays the trophy, which is keyed by its
    // week.
    const auto friday = evaluate(trophyRulesMission(1, 10, day(2025, 1, 10)), h);
    EXPECT_EQ(friday.awards, (Awards{{"five-days@2025-W02", 500}}));

    // A second mission on the same Friday: the trophy is held now.
    h.trophies.insert("five-days@2025-W02");
    h.flights.push_back(day(2025, 1, 10, 9));
    EXPECT_TRUE(evaluate(trophyRulesMission(1, 10, day(2025, 1, 10, 16)), h).awards.empty());

    // Four days only, the fifth again on a day already flown.
    auto four = seasoned();
    four.flights = {day(2025, 1, 6), day(2025, 1, 7), day(2025, 1, 8), day(2025, 1, 9)};
    // Another Thursday mission adds no new day, so four days stay short.
    EXPECT_TRUE(evaluate(trophyRulesMission(1, 10, day(2025, 1, 9, 20)), four).awards.empty());
    // Sunday closes the week; the next Monday starts a new one.
    EXPECT_EQ(evaluate(trophyRulesMission(1, 10, day(2025, 1, 12)), four).awards, (Awards{{"five-days@2025-W02", 500}}));
    EXPECT_TRUE(evaluate(trophyRulesMission(1, 10, day(2025, 1, 13)), four).awards.empty());
}

TEST(TrophyRulesTest, PastFiveDayWeeksAreBackFilledAfterThisWeek) {
    auto h = seasoned();
    for (unsigned d = 6; d <= 10; ++d) h.missions.push_back({day(2025, 1, d), 10, 1});    // 2025-W02
    for (unsigned d = 2; d <= 6; ++d) h.flights.push_back(day(2024, 12, d));             // 2024-W49
    for (unsigned d = 20; d <= 23; ++d) h.flights.push_back(day(2025, 1, d));            // 2025-W04, four days
    h.trophies.insert("five-days@2024-W49");
    // W04 reaches five days with this Friday mission. W02 had five days of mission records but no
    // trophy, and W49 is already held.
    const auto e = evaluate(trophyRulesMission(1, 10, day(2025, 1, 24)), h);
    // The current week's award comes first at full price, followed by the past week's back-fill at
    // 0.
    EXPECT_EQ(e.awards, (Awards{{"five-days@2025-W04", 500}, {"five-days@2025-W02", 0}}));
}

TEST(TrophyRulesTest, ExplorerTour) {
    auto h = seasoned();
    h.explorers = {"lion", "tiger", "panda", "", "robot"};
    auto facts = trophyRulesMission(1, 10);
    facts.explorer = "ufo";
    // Four named explorers were flown before, and the empty name does not count; ufo is the fifth
    // distinct one and pays the tour.
    EXPECT_EQ(evaluate(facts, h).awards, (Awards{{"secret-tour", 500}}));
    facts.explorer = "";
    EXPECT_TRUE(evaluate(facts, h).awards.empty());
    facts.explorer = "lion";
    // An empty name or an explorer flown before does not make a fifth.
    EXPECT_TRUE(evaluate(facts, h).awards.empty());
    h.explorers.insert("eagle");
    // With five distinct explorers already in the history, the tour is booked for 0.
    EXPECT_EQ(evaluate(facts, h).awards, (Awards{{"secret-tour", 0}}));
}

TEST(TrophyRulesTest, PlanetsTablesAndSecrets) {
    TrophyRules::Mastery trophyRulesAfter;
    trophyRulesAfter.anyStar = true;
    trophyRulesAfter.planets = {"7@12"};
    auto h = seasoned();
    h.known.stars = {"1x1"};
    // The wallet already knew a star, so first-star goes for 0, while the first planet and the
    // first seven both pay.
    EXPECT_EQ(evaluate(trophyRulesMission(1, 10), h, {}, trophyRulesAfter).awards,
              (Awards{{"first-star", 0}, {"planet-7@12", 250}, {"secret-sevens", 250}}));

    // Known from the wallet while neither trophy is recorded: both for nothing.
    h.known.planets = {"7@12"};
    EXPECT_EQ(evaluate(trophyRulesMission(1, 10), h, {}, trophyRulesAfter).awards,
              (Awards{{"first-star", 0}, {"planet-7@12", 0}, {"secret-sevens", 0}}));

    // A planet trophy of a 7 recorded earlier also makes the sevens held before.
    auto recorded = seasoned();
    recorded.trophies.insert("planet-7@10");
    TrophyRules::Mastery sevens;
    sevens.planets = {"7@12"};
    // A recorded planet trophy of 7 at another size makes secret-sevens count as held before,
    // while the new planet still pays.
    EXPECT_EQ(evaluate(trophyRulesMission(1, 10), recorded, {}, sevens).awards,
              (Awards{{"planet-7@12", 250}, {"secret-sevens", 0}}));

    // Planets in key order, tables by size, squares and mirror last.
    TrophyRules::Mastery before;
    before.planets = {"10@12"};
    before.tables = {5};
    TrophyRules::Mastery end;
    end.planets = {"10@12", "2@12"};
    end.tables = {5, 10};
    end.squares = true;
    auto facts = trophyRulesMission(1, 10);
    facts.mirror = true;
    // 2@12 comes before 10@12, so planets sort by number. 10@12 and table-5 were mastered before
    // and are booked for 0, and table-10 is new and pays 1000. Then come mirror, from the facts,
    // and squares, from the mastery after.
    EXPECT_EQ(evaluate(facts, seasoned(), before, end).awards,
              (Awards{{"planet-2@12", 250}, {"planet-10@12", 0}, {"table-5", 0}, {"table-10", 1000},
                      {"secret-mirror", 250}, {"secret-squares", 500}}));
    // A table known from the wallet's keys counts as held before.
    auto knownTable = seasoned();
    // The wallet key table@12 books table-12 for 0 even though mastery is empty.
    knownTable.known.tables = {"table@12"};
    EXPECT_EQ(evaluate(trophyRulesMission(1, 10), knownTable).awards, (Awards{{"table-12", 0}}));
}

// Builds trainer state in which each listed fact has six correct answers in six attempts, a streak
// of 3 and a score of 0.9; under the default config the tests below count such facts as stars.
FactTrainer::State stateWith(const std::vector<std::pair<std::int64_t, std::int64_t>>& facts) {
    auto state = FactTrainer::State::empty();
    for (const auto& [a, b] : facts) {
        FactTrainer::FactState fact(FactTrainer::FactID{a, b});
        fact.attempts = 6;
        fact.correct = 6;
        fact.streak = 3;
        fact.masteryScore = 0.9;
        state.introducedFacts[fact.id] = fact;
    }
    return state;
}

// Every pair with both factors from 0 to n, which makes (n + 1)² facts.
std::vector<std::pair<std::int64_t, std::int64_t>> block(std::int64_t n) {
    std::vector<std::pair<std::int64_t, std::int64_t>> facts;
    for (std::int64_t a = 0; a <= n; ++a)
        for (std::int64_t b = 0; b <= n; ++b) facts.emplace_back(a, b);
    return facts;
}

TEST(TrophyRulesTest, MasterySnapshot) {
    const FactTrainer::Config config;
    EXPECT_EQ(TrophyRules::mastery(FactTrainer::State::empty(), 5, config), TrophyRules::Mastery{});

    const auto five = TrophyRules::mastery(stateWith(block(5)), 5, config);
    EXPECT_TRUE(five.anyStar);
    // Planet a@5 means every fact a × 0…5 is a star. block(5) completes all six rows, the table of
    // 5 and the squares 0×0 through 5×5.
    EXPECT_EQ(five.planets, (std::set<std::string>{"0@5", "1@5", "2@5", "3@5", "4@5", "5@5"}));
    EXPECT_EQ(five.tables, std::set<std::int64_t>{5});
    EXPECT_TRUE(five.squares);

    const auto twelve = TrophyRules::mastery(stateWith(block(12)), 12, config);
    EXPECT_EQ(twelve.tables, (std::set<std::int64_t>{5, 10, 12}));
    EXPECT_EQ(twelve.planets.size(), 13u);
    EXPECT_TRUE(twelve.planets.contains("12@12"));
    // The same facts seen at table size 15: nothing complete but the smaller tables.
    const auto fifteen = TrophyRules::mastery(stateWith(block(12)), 15, config);
    // At size 15 the rows and squares need factors up to 15, so only the tables of the smaller
    // blocks stay complete.
    EXPECT_EQ(fifteen.tables, (std::set<std::int64_t>{5, 10, 12}));
    EXPECT_TRUE(fifteen.planets.empty());
    EXPECT_FALSE(fifteen.squares);

    // A star outside the table still counts as a star.
    const auto outside = TrophyRules::mastery(stateWith({{15, 15}}), 10, config);
    // A star outside the size counts toward anyStar but toward nothing the size bounds.
    EXPECT_TRUE(outside.anyStar);
    EXPECT_TRUE(outside.planets.empty());
    EXPECT_FALSE(outside.squares);

    // Squares alone, and one square missing.
    EXPECT_TRUE(TrophyRules::mastery(stateWith({{0, 0}, {1, 1}, {2, 2}, {3, 3}}), 3, config).squares);
    EXPECT_FALSE(TrophyRules::mastery(stateWith({{0, 0}, {1, 1}, {3, 3}}), 3, config).squares);
    // A negative size is size 0.
    const auto zero = TrophyRules::mastery(stateWith({{0, 0}}), -4, config);
    EXPECT_EQ(zero.planets, std::set<std::string>{"0@0"});
    EXPECT_TRUE(zero.squares);
    EXPECT_TRUE(zero.tables.empty());
}

TEST(TrophyRulesTest, HistoryFromTheWallet) {
    // Builds earned entries whose ids and mission ids follow from their numbers and whose
    // timestamps are 100 × n.
    auto earned = [](int n, std::optional<int> trophyRulesMission) {
        WalletEntry e;
        e.id = *quorin::Uuid::parse("00000000-0000-4000-8000-0000000000" + std::to_string(10 + n));
        e.kind = WalletEntry::Kind::earned;
        if (trophyRulesMission) e.missionId = quorin::Uuid::parse("AAAAAAAA-0000-4000-8000-0000000000" + std::to_string(10 + *trophyRulesMission));
        e.timestamp = 100.0 * n;
        return e;
    };
    auto a = earned(1, 1);
    a.detail.trophies = {{"first-flight", 250}, {"perfect", 250}};
    a.detail.explorer = "lion";
    a.detail.knownStars = {"2x3"};
    auto b = earned(2, std::nullopt);
    b.detail.explorer = "";
    b.detail.trophyVersion = 0;
    b.detail.knownPlanets = {"7@12"};
    auto bought = earned(3, 2);
    bought.kind = WalletEntry::Kind::bought;
    bought.detail.trophies = {{"secret-tour", 500}};
    bought.detail.explorer = "ufo";
    Mission m;
    m.timestamp = 42;
    m.problems = 30;
    m.accuracy = 0.9;

    // Trophies, explorers and known keys are read only from earned entries, so the bought entry's
    // secret-tour and ufo are ignored. The lifetime counts pass through unchanged.
    const auto h = TrophyRules::History::load(Wallet({a, b, bought}), PilotLevel::Lifetime{3, 70}, {m});
    EXPECT_EQ(h.trophies, (std::set<std::string>{"first-flight", "perfect"}));
    EXPECT_EQ(h.explorers, (std::set<std::string>{"", "lion"}));
    EXPECT_TRUE(h.hasTrophies);
    EXPECT_EQ(h.known.stars, std::set<std::string>{"2x3"});
    EXPECT_EQ(h.known.planets, std::set<std::string>{"7@12"});
    EXPECT_EQ(h.lifetime, (PilotLevel::Lifetime{3, 70}));
    EXPECT_EQ(h.missions, (std::vector<TrophyRules::PastMission>{{42, 30, 0.9}}));
    // Only a's time appears here: b has no mission, and the bought entry is not earned.
    EXPECT_EQ(h.flights, std::vector<quorin::Date>{100.0});
    // a alone, though it lists trophies, leaves hasTrophies false, so the flag does not come from
    // a's trophy list.
    EXPECT_FALSE(TrophyRules::History::load(Wallet({a}), {}, {}).hasTrophies);
}

TEST(TrophyRulesTest, PaidAwardsBecomeTrophyLines) {
    // Awards worth zero coins are dropped, and each paid award becomes a trophy line with count 1,
    // its coins and its id.
    const auto lines = TrophyRules::paidAwards({{"perfect", 250}, {"first-flight", 0}, {"table-10", 1000}});
    using L = CoinRules::Line;
    EXPECT_EQ(lines, (std::vector<L>{{L::Kind::trophy, 1, 250, {"perfect"}}, {L::Kind::trophy, 1, 1000, {"table-10"}}}));
    EXPECT_TRUE(TrophyRules::paidAwards({{"first-flight", 0}}).empty());
}

}  // namespace
}  // namespace vornabel
