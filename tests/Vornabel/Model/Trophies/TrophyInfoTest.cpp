/*
 * Tests the trophy catalogue. It covers coins per id, display entries with name, detail, symbol,
 * tier and kind, ids that have no entry, digit grouping that follows the locale, the milestone
 * display order, tier raw values and ordering, and how TrophyRollup splits a count into
 * place-value groups. The fixture pins the ICU default locale to en_US for the TEST_F cases and
 * puts back the previous locale afterwards.
 */
#include <gtest/gtest.h>

#include <unicode/locid.h>

#include "Vornabel/Model/Trophies/VLTrophyInfo.hpp"
#include "Vornabel/Model/Rules/VLTrophyRules.hpp"

namespace vornabel {
namespace {

// Names with grouped numbers follow the default locale; pin it per test.
class TrophyInfoTest : public testing::Test {
protected:
    // Saving before overriding lets TearDown restore whatever locale was active, not just en_US.
    // The status is not checked.
    void SetUp() override {
        saved_ = icu::Locale::getDefault();
        UErrorCode status = U_ZERO_ERROR;
        icu::Locale::setDefault(icu::Locale("en_US"), status);
    }
    // googletest runs TearDown even after a failed assertion, so the saved locale always comes
    // back.
    void TearDown() override {
        UErrorCode status = U_ZERO_ERROR;
        icu::Locale::setDefault(saved_, status);
    }
    icu::Locale saved_;
};

// A plain TEST with no fixture, since coin values do not depend on the locale.
TEST(TrophyRulesCoinsTest, CoinTable) {
    // A five-days id pays only with "@" and any suffix, while "planet-" pays with any suffix.
    // Tables 5 and 20 and mission counts 10, 50, 100, 250 and 1000 pay, and neighbouring numbers
    // give 0. A 20-digit answers count beyond the int64 range gives 0, and lookup is
    // case-sensitive, so "Perfect" gives 0.
    const std::pair<const char*, std::int64_t> cases[] = {
        {"first-flight", 250}, {"first-star", 250},       {"perfect", 250},        {"comeback", 250},
        {"marathon", 500},     {"secret-mirror", 250},    {"secret-sevens", 250},  {"secret-squares", 500},
        {"secret-tour", 500},  {"five-days@2025-W03", 500}, {"five-days@", 500},   {"five-days", 0},
        {"planet-3@10", 250},  {"planet-x", 250},         {"planet", 0},           {"table-5", 1000},
        {"table-20", 1000},    {"table-7", 0},            {"table-", 0},           {"table-12x", 0},
        {"missions-10", 250},  {"missions-50", 500},      {"missions-100", 500},   {"missions-250", 1000},
        {"missions-1000", 1000}, {"missions-20", 0},      {"missions-", 0},        {"answers-1000", 250},
        {"answers-5000", 500}, {"answers-10000", 1000},   {"answers-50000", 1000}, {"answers-100", 0},
        {"answers-99999999999999999999", 0},              {"", 0},                 {"Perfect", 0},
    };
    // Streaming the id labels a failing case with the id that broke.
    for (const auto& [id, coins] : cases) EXPECT_EQ(TrophyRules::coins(id), coins) << id;
}

// Runs under the fixture, so en_US groups thousands with a comma, as in "1,000 Missions".
TEST_F(TrophyInfoTest, NumberedAndPlanetEntries) {
    struct Case {
        const char* id;
        const char* name;
        const char* detail;
        const char* symbol;
        TrophyTier tier;
        TrophyInfo::Kind kind;
    };
    using K = TrophyInfo::Kind;
    // The bare, "@"-only and week-suffixed five-days ids all give the same entry. Every secret
    // trophy has the quorin tier.
    const Case cases[] = {
        {"missions-50", "50 Missions", "Finish 50 missions.", "medal.fill", TrophyTier::silver, K::milestone},
        {"missions-1000", "1,000 Missions", "Finish 1,000 missions.", "medal.fill", TrophyTier::gold, K::milestone},
        {"answers-1000", "1,000 Answers", "Answer 1,000 right the first time.", "medal.fill", TrophyTier::bronze,
         K::milestone},
        {"answers-10000", "10,000 Answers", "Answer 10,000 right the first time.", "medal.fill", TrophyTier::gold,
         K::milestone},
        {"table-12", "12 × 12 Champion", "Master the whole 12 × 12 table.", "trophy.fill", TrophyTier::gold,
         K::milestone},
        {"planet-7@12", "Planet 7 (12 × 12)", "Master every 7s fact at 12 × 12.", "star.circle.fill",
         TrophyTier::bronze, K::planet},
        {"first-flight", "First Flight", "Finish your first mission.", "rosette", TrophyTier::bronze, K::milestone},
        {"first-star", "First Star", "Master your first fact.", "star.circle.fill", TrophyTier::bronze,
         K::milestone},
        {"perfect", "Perfect Mission",
         "Every answer right the first time, in a mission of 30 questions or more.", "star.circle.fill",
         TrophyTier::bronze, K::repeatable},
        {"comeback", "Comeback Kid", "Fix 5 facts you missed in one mission.", "rosette", TrophyTier::bronze,
         K::repeatable},
        {"marathon", "Marathon", "Fly a 100-question mission.", "medal.fill", TrophyTier::bronze, K::repeatable},
        {"five-days", "Five-Day Week", "Fly on 5 days in one week, Monday to Sunday.", "trophy.fill",
         TrophyTier::bronze, K::repeatable},
        {"five-days@", "Five-Day Week", "Fly on 5 days in one week, Monday to Sunday.", "trophy.fill",
         TrophyTier::bronze, K::repeatable},
        {"five-days@2025-W03", "Five-Day Week", "Fly on 5 days in one week, Monday to Sunday.", "trophy.fill",
         TrophyTier::bronze, K::repeatable},
        {"secret-mirror", "Mirror Master",
         "Get a fact and its mirror, like 7 × 8 and 8 × 7, right the first time, one after the other.",
         "trophy.fill", TrophyTier::quorin, K::secret},
        {"secret-squares", "Square Dancer", "Master every square fact, like 6 × 6, at your table.", "trophy.fill",
         TrophyTier::quorin, K::secret},
        {"secret-tour", "Explorer Tour", "Finish missions as 5 different explorers.", "trophy.fill",
         TrophyTier::quorin, K::secret},
        {"secret-sevens", "Lucky Sevens", "Complete the 7s planet.", "trophy.fill", TrophyTier::quorin, K::secret},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        const auto info = TrophyInfo::info(c.id);
        ASSERT_TRUE(info.has_value());
        // The whole entry is compared, including the id echoed back unchanged.
        EXPECT_EQ(*info, (TrophyInfo{c.id, c.name, c.detail, c.symbol, c.tier, c.kind}));
    }
}

TEST_F(TrophyInfoTest, UnknownIdsHaveNoEntry) {
    // These ids get no entry. missions-20 and table-7 also earn no coins, while "planet-x" earns
    // coins but "planet-x@12" has no entry here.
    for (const char* id : {"missions-20", "table-7", "planet-x@12", "planet-", "planet-@", "answers-1",
                           "table-", "platinum", "", "five-day", "secret-", "missions-abc"})
        EXPECT_FALSE(TrophyInfo::info(id).has_value()) << id;
}

// The locale is changed inside the test, and TearDown still restores the one saved before SetUp.
TEST_F(TrophyInfoTest, GroupingFollowsTheLocale) {
    UErrorCode status = U_ZERO_ERROR;
    icu::Locale::setDefault(icu::Locale("de_DE"), status);
    // de_DE groups with a period, and a two-digit count gets no separator.
    EXPECT_EQ(TrophyInfo::info("answers-50000")->name, "50.000 Answers");
    EXPECT_EQ(TrophyInfo::info("missions-10")->name, "10 Missions");
}

TEST_F(TrophyInfoTest, MilestonesInDisplayOrder) {
    std::vector<std::string> ids;
    // Milestones come in a fixed display order, first-flight and first-star first, then missions,
    // answers and tables by size.
    for (const auto& m : TrophyInfo::milestones()) ids.push_back(m.id);
    EXPECT_EQ(ids, (std::vector<std::string>{"first-flight", "first-star", "missions-10", "missions-50",
                                             "missions-100", "missions-250", "missions-500", "missions-1000",
                                             "answers-1000", "answers-5000", "answers-10000", "answers-50000",
                                             "table-5", "table-10", "table-12", "table-15", "table-20"}));
    // No milestone uses the platinum tier.
    for (const auto& m : TrophyInfo::milestones()) EXPECT_NE(m.tier, TrophyTier::platinum);
}

TEST(TrophyTierTest, RawValuesAndOrder) {
    // Raw values 0 to 4 map to tiers, and 5 or -1 give no value.
    EXPECT_EQ(trophyTier(0), TrophyTier::bronze);
    EXPECT_EQ(trophyTier(4), TrophyTier::quorin);
    EXPECT_FALSE(trophyTier(5).has_value());
    EXPECT_FALSE(trophyTier(-1).has_value());
    // Tiers compare by rank, with allTrophyTiers running from bronze to quorin.
    EXPECT_LT(TrophyTier::gold, TrophyTier::platinum);
    EXPECT_EQ(allTrophyTiers.front(), TrophyTier::bronze);
    EXPECT_EQ(allTrophyTiers.back(), TrophyTier::quorin);
}

TEST(TrophyRollupTest, GroupsByPlace) {
    using G = TrophyRollup::Group;
    // Zero and negative counts give an empty rollup. 1203 splits into one 1000, two 100s and three
    // 1s, and the zero tens digit gets no group.
    const std::pair<std::int64_t, TrophyRollup> cases[] = {
        {0, TrophyRollup{}},
        {-4, TrophyRollup{}},
        {10, [] { TrophyRollup r; r.count = 10; r.groups = {G{1, 10, 1}}; return r; }()},
        {1203, [] { TrophyRollup r; r.count = 1203; r.groups = {G{3, 1000, 1}, G{2, 100, 2}, G{0, 1, 3}}; return r; }()},
        {7, [] { TrophyRollup r; r.count = 7; r.groups = {G{0, 1, 7}}; return r; }()},
    };
    for (const auto& [count, expected] : cases) EXPECT_EQ(TrophyRollup(count), expected) << count;
    // The int64 maximum, 9223372036854775807, has its leading 9 at place 18, so the top group is
    // nine 10^18s.
    const TrophyRollup huge(std::numeric_limits<std::int64_t>::max());
    EXPECT_EQ(huge.groups.front().place, 18);
    EXPECT_EQ(huge.groups.front().value, 1'000'000'000'000'000'000);
    EXPECT_EQ(huge.groups.front().count, 9);
}

}  // namespace
}  // namespace vornabel
