/*
 * Checks the pilot level rules as pure functions, with no store involved. They cover the level
 * reached for a count of answers, its title and the progress toward the next level, the answers a
 * mission counts for, how lifetime counts are reconciled from records, counters and wallet, and
 * the level at which each shop shelf opens. Level L starts at 25 × L × (L + 1) answers, so level 1
 * needs 50, level 2 needs 150 and level 3 needs 300. Small local helpers build the inputs, and
 * each result is compared with worked values.
 */
#include <gtest/gtest.h>

#include <limits>

#include "Vornabel/Model/Rules/VLPilotLevel.hpp"
#include "Vornabel/Model/Store/VLMission.hpp"
#include "Vornabel/Model/Store/VLProgress.hpp"
#include "Vornabel/Model/Shop/VLShopCatalog.hpp"
#include "Vornabel/Model/Rules/VLWallet.hpp"

namespace vornabel {
namespace {

// One row of the threshold table: an answer count, together with the level, title and fraction of
// that level expected for it.
struct LevelCase {
    std::int64_t answers;
    std::int64_t level;
    const char* title;
    double progress;
};

TEST(PilotLevelTest, LevelTitleAndProgressAtThresholds) {
    // Progress is the share of the current level already covered. 100 answers fall in level 1,
    // which runs from 50 to 150, giving (100 − 50) / 100 = 0.5. Level 24 runs from 15000 to 16250,
    // so 16249 gives 1249 / 1250. Negative counts act as zero.
    const LevelCase cases[] = {
        {-7, 0, "Recruit", 0.0},
        {0, 0, "Recruit", 0.0},
        {49, 0, "Recruit", 0.98},
        {50, 1, "Recruit", 0.0},
        {100, 1, "Recruit", 0.5},
        {149, 1, "Recruit", 0.99},
        {150, 2, "Recruit", 0.0},
        {300, 3, "Cadet", 0.0},
        {2750, 10, "Ace", 0.0},
        {6000, 15, "Commander", 0.0},
        {10500, 20, "Admiral", 0.0},
        {16249, 24, "Admiral", 1249.0 / 1250.0},
        {16250, 25, "Star Admiral", 0.0},
        {23249, 29, "Star Admiral", 1499.0 / 1500.0},
        {23250, 30, "Star Admiral 2", 0.0},
        {31500, 35, "Star Admiral 3", 0.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.answers);
        const PilotLevel p{c.answers};
        EXPECT_EQ(p.level(), c.level);
        EXPECT_EQ(PilotLevel::title(p.level()), c.title);
        EXPECT_NEAR(p.progress(), c.progress, 1e-12);
    }
}

// Titles change every few levels up to level 25. From there, every five levels add one to a
// number: level 30 is Star Admiral 2, and level 1025 is (1025 − 25) / 5 + 1 = Star Admiral 201.
TEST(PilotLevelTest, TitlesByLevel) {
    const std::pair<std::int64_t, const char*> cases[] = {
        {2, "Recruit"},       {3, "Cadet"},         {5, "Cadet"},          {6, "Pilot"},
        {9, "Pilot"},         {10, "Ace"},          {14, "Ace"},           {19, "Commander"},
        {24, "Admiral"},      {29, "Star Admiral"}, {34, "Star Admiral 2"}, {35, "Star Admiral 3"},
        {1025, "Star Admiral 201"},
    };
    for (const auto& [level, title] : cases) EXPECT_EQ(PilotLevel::title(level), title) << level;
}

TEST(PilotLevelTest, EveryThresholdStartsItsLevel) {
    // For each level up to 3000, its threshold is the first count at that level and one less still
    // belongs to the level below, so levelFor inverts the threshold formula exactly.
    for (std::int64_t level = 1; level <= 3000; ++level) {
        const std::int64_t t = 25 * level * (level + 1);
        ASSERT_EQ(PilotLevel::levelFor(t), level);
        ASSERT_EQ(PilotLevel::levelFor(t - 1), level - 1);
    }
}

TEST(PilotLevelTest, LargestCountsEndAndSaturate) {
    // At the 64-bit maximum the next threshold no longer fits: the level is the
    // last one whose threshold does, and the bar is full.
    constexpr auto kMax = std::numeric_limits<std::int64_t>::max();
    const std::int64_t level = PilotLevel::levelFor(kMax);
    // 128-bit products let the check compute the thresholds around the maximum without overflowing
    // itself.
    const __int128 here = static_cast<__int128>(25) * level * (level + 1);
    const __int128 next = static_cast<__int128>(25) * (level + 1) * (level + 2);
    EXPECT_LE(here, kMax);
    EXPECT_GT(next, kMax);
    // threshold saturates at the 64-bit maximum instead of wrapping, which makes progress at the
    // maximum a full 1.0 and keeps progress just below it non-negative.
    EXPECT_EQ(PilotLevel::threshold(level + 1), kMax);
    EXPECT_DOUBLE_EQ(PilotLevel::progressFor(kMax), 1.0);
    EXPECT_GE(PilotLevel::progressFor(kMax - 1), 0.0);
}

Mission mission(std::int64_t problems, double accuracy) {
    Mission m;
    m.problems = problems;
    m.accuracy = accuracy;
    return m;
}

TEST(PilotLevelTest, AnswersOfAMission) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    // Answers are problems × accuracy rounded half up, so 5 × 0.5 = 2.5 gives 3 and 10 × 0.84 =
    // 8.4 gives 8. Accuracy is clamped to 0…1. Non-finite accuracy and non-positive problems give
    // 0, and the largest count times 1.0 stays exact.
    const std::tuple<std::int64_t, double, std::int64_t> cases[] = {
        {30, 0.5, 15}, {30, 1.3, 30}, {30, -0.2, 0}, {0, 0.9, 0},  {-5, 0.9, 0},  {30, nan, 0},
        {30, inf, 0},  {3, 0.5, 2},   {5, 0.5, 3},   {10, 0.85, 9}, {10, 0.84, 8}, {1, 0.49, 0},
        {std::numeric_limits<std::int64_t>::max(), 1.0, std::numeric_limits<std::int64_t>::max()},
    };
    for (const auto& [problems, accuracy, answers] : cases) {
        SCOPED_TRACE(testing::Message() << problems << " × " << accuracy);
        EXPECT_EQ(PilotLevel::Counters::answersOf(mission(problems, accuracy)), answers);
        Progress progress;
        progress.problems = problems;
        progress.accuracy = accuracy;
        // Counters built from a progress record use the same answer rule and raise negative
        // missions to 0.
        progress.missions = -3;
        EXPECT_EQ(PilotLevel::Counters(progress), (PilotLevel::Counters{0, answers}));
    }
}

// Builds an earned entry numbered n, optionally tied to a numbered mission, timestamped n, with
// one firstTry line of firstTry answers worth ten coins each.
WalletEntry earned(int n, std::optional<int> missionNumber, std::int64_t firstTry) {
    WalletEntry e;
    e.id = *quorin::Uuid::parse("00000000-0000-4000-8000-0000000000" + std::to_string(10 + n));
    e.kind = WalletEntry::Kind::earned;
    if (missionNumber)
        e.missionId = quorin::Uuid::parse("AAAAAAAA-0000-4000-8000-0000000000" + std::to_string(10 + *missionNumber));
    e.timestamp = n;
    e.detail.lines = {{CoinRules::Line::Kind::firstTry, firstTry, firstTry * 10, {}}};
    return e;
}

TEST(PilotLevelTest, LifetimeTakesTheLargestSource) {
    // Five distinct missions in the wallet, 3 mission records, no progress record.
    const Wallet wallet({earned(1, 1, 10), earned(2, 2, 10), earned(3, 3, 10), earned(4, 4, 10), earned(5, 5, 10),
                         earned(6, 5, 99), earned(7, std::nullopt, 50)});
    // The records give 3 missions and 10 + 5 + 20 = 35 answers. The wallet gives 5 missions, since
    // entry 6 repeats mission 5 and entry 7 has none, and 50 answers, 10 for each of the five
    // missions. So each field takes its largest source, giving {5, 50}.
    const std::vector<Mission> missions{mission(10, 1.0), mission(10, 0.5), mission(20, 1.0)};
    EXPECT_EQ(PilotLevel::Lifetime::reconciled(missions, std::nullopt, wallet), (PilotLevel::Lifetime{5, 50}));
    // The mission records win on answers, the stored counters on missions.
    EXPECT_EQ(PilotLevel::Lifetime::reconciled({mission(100, 0.9)}, PilotLevel::Counters{9, 20}, wallet),
              (PilotLevel::Lifetime{9, 90}));
    // Negative stored counters are clamped to zero, just as empty inputs give zero.
    EXPECT_EQ(PilotLevel::Lifetime::reconciled({}, PilotLevel::Counters{-4, -9}, Wallet{}), (PilotLevel::Lifetime{0, 0}));
    EXPECT_EQ(PilotLevel::Lifetime::reconciled({}, std::nullopt, Wallet{}), (PilotLevel::Lifetime{0, 0}));
}

ShopItem item(std::string id, ShopSlot slot, std::int64_t price, std::int64_t gate, bool isDefault = false) {
    ShopItem i;
    i.id = std::move(id);
    i.slot = slot;
    i.price = price;
    i.levelGate = gate;
    i.isDefault = isDefault;
    return i;
}

// Builds a catalog whose Shine rules open at shineGate and cost 100 per level.
ShopCatalog catalog(std::int64_t shineGate, std::vector<ShopItem> items) {
    ShineRules shine;
    shine.levelGate = shineGate;
    shine.pricePerLevel = 100;
    return ShopCatalog(1, shine, std::move(items));
}

TEST(PilotLevelTest, ShelfOpeningLevels) {
    // A shelf opens at the smallest level gate among its paid, non-default items, or at 0 when it
    // has none. A price of −10 counts as unpaid, and a priced default item is left out.
    const auto c = catalog(4, {
                                  item("ring.default", ShopSlot::ring, 0, 9, true),
                                  item("ring.gold", ShopSlot::ring, 300, 6),
                                  item("title.free", ShopSlot::title, 0, 1),
                                  item("cheers.a", ShopSlot::cheers, 200, 0),
                                  item("burst.a", ShopSlot::burst, 500, 7),
                                  item("burst.b", ShopSlot::burst, 400, 3),
                                  item("trail.c", ShopSlot::trailColor, 100, 8),
                                  item("trail.s", ShopSlot::trailStyle, 100, 5),
                                  item("backdrop.x", ShopSlot::backdrop, -10, 2),
                                  item("planet.p", ShopSlot::planet, 900, 12, true),
                              });
    const std::pair<ShopShelf, std::int64_t> cases[] = {
        {ShopShelf::explorer, 4},   // the Shine gate is lower than the ring's 6
        {ShopShelf::cheers, 0},     // paid, gate 0
        {ShopShelf::bursts, 3},     // the smallest gate
        {ShopShelf::trails, 5},     // over both trail slots
        {ShopShelf::backdrops, 0},  // nothing paid: open from the start
        {ShopShelf::planets, 0},    // only a default item
        {ShopShelf::fun, 0},        // no items at all
    };
    for (const auto& [shelf, level] : cases) EXPECT_EQ(PilotLevel::openingLevel(shelf, c), level) << rawValue(shelf);

    // The explorer shelf opens at the Shine gate when its items are all free or default.
    EXPECT_EQ(PilotLevel::openingLevel(ShopShelf::explorer, catalog(11, {item("title.free", ShopSlot::title, 0, 1)})),
              11);

    // shelvesOpening lists the shelves whose opening level lies above the first level and at most
    // at the second; from 2 to 5 that is explorer at 4, bursts at 3 and trails at 5.
    EXPECT_EQ(PilotLevel::shelvesOpening(2, 5, c), (std::vector<ShopShelf>{ShopShelf::explorer, ShopShelf::bursts,
                                                                            ShopShelf::trails}));
    EXPECT_EQ(PilotLevel::shelvesOpening(3, 4, c), (std::vector<ShopShelf>{ShopShelf::explorer}));
    EXPECT_TRUE(PilotLevel::shelvesOpening(4, 4, c).empty());  // even though explorer opens at exactly 4
    // A range running backwards yields nothing.
    EXPECT_TRUE(PilotLevel::shelvesOpening(6, 2, c).empty());
    // From −1 to 0 it yields every shelf that opens at level 0.
    EXPECT_EQ(PilotLevel::shelvesOpening(-1, 0, c),
              (std::vector<ShopShelf>{ShopShelf::cheers, ShopShelf::fun, ShopShelf::keypad, ShopShelf::planets,
                                      ShopShelf::backdrops, ShopShelf::starMap, ShopShelf::celebrations}));
}

}  // namespace
}  // namespace vornabel
