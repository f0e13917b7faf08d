/*
 * Checks Wallet, which takes a list of WalletEntry records and answers questions about entry
 * order, counted purchases, balance, stock, Shine levels, averages, calendar weeks and lifetime
 * counters. The Entries helper builds entries with rising ids, so entries that share a timestamp
 * stay in creation order, and then passes its list to Wallet's constructor. Most tests fill
 * entries, build one Wallet and compare each query with hand-worked numbers. One test feeds
 * entries at the 64-bit limit to show that sums saturate instead of wrapping.
 */
#include "Vornabel/Model/Rules/VLWallet.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <ctime>
#include <functional>
#include <limits>

namespace vornabel {
namespace {

using WalletKind = WalletEntry::Kind;
// Serves both as a huge imported amount and as the saturated result the sums are expected to stop
// at.
constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();

// Only the last byte is set, so both the uuid order and its text order follow n; for example,
// idNumber(3) sorts before idNumber(4).
quorin::Uuid idNumber(std::uint8_t n) {
    quorin::Uuid::Bytes bytes{};
    bytes[15] = n;
    return quorin::Uuid(bytes);
}

// timegm reads the fields as UTC, so the resulting Date does not depend on the machine's local
// zone. Months and years are given as written, for example walletUtc(2025, 1, 20) for midnight UTC
// on 20 January.
quorin::Date walletUtc(int y, int m, int d, int h = 0, int mi = 0, int s = 0) {
    std::tm tm{};
    tm.tm_year = y - 1900;
    tm.tm_mon = m - 1;
    tm.tm_mday = d;
    tm.tm_hour = h;
    tm.tm_min = mi;
    tm.tm_sec = s;
    return quorin::dateFromUnix(static_cast<double>(timegm(&tm)));
}

// Entries get ids in the order they are made, so wallet order follows the timestamps given.
class Entries {
public:
    // Each call takes the next id (the first is idNumber(1)) and appends the entry to list. The
    // returned reference points into the vector, so it stays valid only until a later push_back
    // reallocates.
    WalletEntry& add(WalletKind kind, std::string itemID, std::int64_t coins, quorin::Date at, std::int64_t quantity = 1) {
        WalletEntry e;
        e.id = idNumber(++next_);
        e.kind = kind;
        e.itemID = std::move(itemID);
        e.coins = coins;
        e.quantity = quantity;
        e.timestamp = at;
        list.push_back(e);
        return list.back();
    }
    // Earned entries carry no item id; the default timestamp of 0 puts undated entries first.
    WalletEntry& earn(std::int64_t coins, quorin::Date at = 0) { return add(WalletKind::earned, "", coins, at); }
    WalletEntry& buyLook(std::string id, std::int64_t coins, quorin::Date at = 0) {
        return add(WalletKind::bought, std::move(id), coins, at);
    }
    // The level is what separates one Shine purchase from another for the same item id.
    WalletEntry& buyShine(std::string id, std::int64_t level, std::int64_t coins, quorin::Date at = 0) {
        auto& e = add(WalletKind::bought, std::move(id), coins, at);
        e.detail.level = level;
        return e;
    }
    // The consumable flag marks a purchase as stock, which counts at every purchase, rather than a
    // look owned once.
    WalletEntry& buyFun(std::string id, std::int64_t coins, quorin::Date at = 0, std::int64_t quantity = 1) {
        auto& e = add(WalletKind::bought, std::move(id), coins, at, quantity);
        e.detail.consumable = true;
        return e;
    }
    // Used entries cost nothing; they only reduce the held stock of their item.
    WalletEntry& use(std::string id, quorin::Date at = 0, std::int64_t quantity = 1) {
        return add(WalletKind::used, std::move(id), 0, at, quantity);
    }
    // Builds an earned entry for a mission with a landing line and a firstTry line. The firstTry
    // line's count feeds lifetimeAnswers.
    WalletEntry& mission(quorin::Uuid missionId, std::int64_t coins, std::int64_t firstTry, quorin::Date at = 0) {
        auto& e = earn(coins, at);
        e.missionId = missionId;
        e.detail.lines = {{CoinRules::Line::Kind::landing, 9, 27, {}},
                          {CoinRules::Line::Kind::firstTry, firstTry, lineCoins(firstTry), {}}};
        return e;
    }
    // Ten coins a first-try answer, as an imported line might carry them: capped at the
    // 64-bit limits rather than overflowing for the huge counts the saturation tests use.
    static std::int64_t lineCoins(std::int64_t firstTry) {
        // Example: kMax / 10 is 922337203685477580, so firstTry = kMax takes this branch and
        // returns kMax instead of overflowing on the multiplication.
        if (firstTry > kMax / 10) return kMax;
        if (firstTry < std::numeric_limits<std::int64_t>::min() / 10) return std::numeric_limits<std::int64_t>::min();
        return firstTry * 10;
    }
    // Call this only after filling the entries, so the Wallet is built from the complete list.
    [[nodiscard]] Wallet wallet() const { return Wallet(list); }
    // The list is public so tests can append hand-made entries, such as an id tie, without going
    // through add.
    std::vector<WalletEntry> list;

private:
    // The counter is pre-incremented in add, so ids start at 1 and stay distinct for up to 255
    // entries.
    std::uint8_t next_ = 0;
};

// Each test gives its entries distinct coin values, so this list of coins shows the order the
// wallet returns.
std::vector<std::int64_t> coinsOf(const std::vector<WalletEntry>& entries) {
    std::vector<std::int64_t> out;
    for (const auto& e : entries) out.push_back(e.coins);
    return out;
}

// Coins trace the order: 2 at time 10, then three entries at time 20 ordered by id text (5 with id
// 0, 3 with id 3, 4 with id 4), then 1 at time 30.
TEST(Wallet, KeepsEntriesByTimestampThenIdText) {
    Entries e;
    e.earn(1, 30);
    e.earn(2, 10);
    e.earn(3, 20);
    auto& late = e.earn(4, 20);
    // The copy is taken before the push_back below, because that call may invalidate the reference
    // it was copied from.
    auto tieFirst = late;
    tieFirst.id = idNumber(0);  // same timestamp, smaller id text: goes before
    tieFirst.coins = 5;
    e.list.push_back(tieFirst);
    const Wallet wallet = e.wallet();
    EXPECT_EQ(coinsOf(wallet.entries()), (std::vector<std::int64_t>{2, 5, 3, 4, 1}));
    EXPECT_EQ(coinsOf(wallet.earnedEntries()), (std::vector<std::int64_t>{2, 5, 3, 4, 1}));

    // Upper-case text order: "…0A" sorts after "…09".
    WalletEntry a, b;
    a.id = *quorin::Uuid::parse("00000000-0000-0000-0000-00000000000a");
    b.id = *quorin::Uuid::parse("00000000-0000-0000-0000-000000000009");
    EXPECT_EQ(Wallet({a, b}).entries().front().id, b.id);

    // Reversing the input gives an equal wallet, so the result depends only on the entries, not on
    // the order they were given in.
    EXPECT_EQ(Wallet(e.list), Wallet(std::vector<WalletEntry>(e.list.rbegin(), e.list.rend())));

    // Many ties and repeated ids: the same order as a plain stable sort, full ties kept as given.
    std::vector<WalletEntry> mixed;
    // A fixed seed and a linear congruential step make the run repeatable. With 300 entries over
    // only 7 timestamps and 5 ids, many entries tie fully and must keep their input order.
    std::uint64_t x = 12345;
    for (int i = 0; i < 300; ++i) {
        x = x * 6364136223846793005ULL + 1442695040888963407ULL;
        WalletEntry entry;
        entry.timestamp = static_cast<double>((x >> 33) % 7);
        entry.id = idNumber(static_cast<std::uint8_t>((x >> 40) % 5));
        entry.coins = i;
        mixed.push_back(entry);
    }
    auto expected = mixed;
    std::stable_sort(expected.begin(), expected.end(), [](const WalletEntry& a, const WalletEntry& b) {
        return a.timestamp != b.timestamp ? a.timestamp < b.timestamp : a.id < b.id;
    });
    // The expected order is a stable sort by timestamp and then id, which is the rule the wallet
    // has to match exactly.
    EXPECT_EQ(Wallet(mixed).entries(), expected);

    // Oldest first already, with runs of shared timestamps (short and long) in any id order.
    std::vector<WalletEntry> runs;
    int coins = 0, run = 0;
    // Each run shares one timestamp equal to its run number, so the input is already ordered by
    // time and only the ids within a run are shuffled.
    for (const int length : {1, 2, 5, 1, 20, 3, 40}) {
        ++run;
        for (int i = 0; i < length; ++i) {
            x = x * 6364136223846793005ULL + 1442695040888963407ULL;
            WalletEntry entry;
            entry.timestamp = run;
            entry.id = idNumber(static_cast<std::uint8_t>((x >> 40) % 9));
            entry.coins = coins++;
            runs.push_back(entry);
        }
    }
    expected = runs;
    std::stable_sort(expected.begin(), expected.end(), [](const WalletEntry& a, const WalletEntry& b) {
        return a.timestamp != b.timestamp ? a.timestamp < b.timestamp : a.id < b.id;
    });
    // Makes sure the input really is out of order; otherwise the equality below would pass without
    // any sorting.
    ASSERT_NE(runs, expected);
    EXPECT_EQ(Wallet(runs).entries(), expected);
    EXPECT_TRUE(Wallet::empty().entries().empty());
    // empty() hands back the same object on every call.
    EXPECT_EQ(&Wallet::empty(), &Wallet::empty());
}

// Looks are keyed by item id plus level: only the cheapest booking counts, and the earlier one
// wins a tie. Expendables count at every purchase. The balance is earned minus counted spending,
// floored at 0. For example, 500 earned minus the counted 200 leaves 300.
TEST(Wallet, PurchasesCountEachLookOnceAndEveryExpendable) {
    struct Case {
        const char* label;
        std::function<void(Entries&)> fill;
        std::vector<std::int64_t> counted;  // coins of Wallet.purchases, newest first
        std::int64_t balance;
    };
    const std::vector<Case> cases = {
        {"a ring bought for 300, then again for 200: the cheaper later one",
         [](Entries& e) {
             e.earn(500, 1);
             e.buyLook("ring.gold", 300, 2);
             e.buyLook("ring.gold", 200, 3);
         },
         {200},
         300},
        {"the same ring booked twice for 300: the earlier one",
         [](Entries& e) {
             e.earn(500, 1);
             e.buyLook("ring.gold", 300, 2).coins = 300;
             e.buyLook("ring.gold", 300, 3);
         },
         {300},
         200},
        {"two Shine levels of one explorer are two keys",
         [](Entries& e) {
             e.earn(5000, 1);
             e.buyShine("shine.lion", 1, 1000, 2);
             e.buyShine("shine.lion", 2, 2000, 3);
         },
         {2000, 1000},
         2000},
        {"the same Shine level twice counts once",
         [](Entries& e) {
             e.earn(5000, 1);
             e.buyShine("shine.lion", 1, 1000, 2);
             e.buyShine("shine.lion", 1, 900, 3);
         },
         {900},
         4100},
        {"expendables count at every purchase",
         [](Entries& e) {
             e.earn(500, 1);
             e.buyFun("fun.shield", 100, 2);
             e.buyFun("fun.shield", 100, 3);
             e.buyFun("fun.shield", 100, 4);
             e.use("fun.shield", 5);
         },
         {100, 100, 100},
         200},
        {"negative coins count as 0 and win the cheapest booking",
         [](Entries& e) {
             e.earn(-50, 1);
             e.earn(100, 2);
             e.buyLook("ring.gold", -30, 3);
             e.buyLook("ring.gold", 40, 4);
         },
         {-30},
         100},
        {"spending more than was earned shows 0",
         [](Entries& e) {
             e.earn(100, 1);
             e.buyLook("ring.gold", 300, 2);
         },
         {300},
         0},
    };
    // Each case runs on fresh Entries, and SCOPED_TRACE names the case whenever a check fails.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        Entries e;
        c.fill(e);
        const Wallet wallet = e.wallet();
        EXPECT_EQ(coinsOf(wallet.purchases()), c.counted);
        EXPECT_EQ(wallet.balance(), c.balance);
    }
}

// Newest first by time: 2 at 9, then 4 at 7, then the two entries at 5. Those two are ordered by
// ascending id text: popper with id 1 comes before ring.a with id 3. Spending is 1+2+3+4 = 10.
TEST(Wallet, PurchasesAreNewestFirstWithEqualTimesByIdText) {
    Entries e;
    e.buyFun("fun.popper", 1, 5);
    e.buyFun("fun.popper", 2, 9);
    e.buyLook("ring.a", 3, 5);
    e.buyLook("ring.b", 4, 7);
    EXPECT_EQ(coinsOf(e.wallet().purchases()), (std::vector<std::int64_t>{2, 4, 1, 3}));
    EXPECT_EQ(e.wallet().spent(), 10);
}

// Stock is bought quantity minus used quantity, floored at 0. For shield, 1 + 2 − 1 = 2. Ownership
// needs a non-consumable bought entry, and shineLevel takes the highest level among bought
// entries.
TEST(Wallet, StockOwnershipAndShineLevels) {
    Entries e;
    e.buyFun("fun.shield", 100, 1);
    e.buyFun("fun.shield", 100, 2, 2);
    e.use("fun.shield", 3);
    e.buyLook("fun.golden", 50, 4);  // no consumable flag: a look, not stock
    e.buyFun("ring.gold", 10, 5);    // consumable: never owned
    e.use("fun.popper", 6, 4);       // used without any bought
    e.add(WalletKind::used, "ring.blue", 0, 7);
    e.buyShine("shine.robot", 3, 300, 8);
    e.buyShine("shine.robot", 5, 500, 9);
    e.buyLook("shine.robot", 0, 10);  // no level: passed over
    e.buyShine("shine.alien", -2, 0, 11);
    e.add(WalletKind::used, "shine.lion", 0, 12).detail.level = 9;
    const Wallet wallet = e.wallet();

    EXPECT_EQ(wallet.held("fun.shield"), 2);
    EXPECT_EQ(wallet.held("fun.golden"), 0);
    EXPECT_EQ(wallet.held("fun.popper"), 0);  // never below 0
    EXPECT_TRUE(wallet.owns("fun.golden"));
    EXPECT_FALSE(wallet.owns("ring.gold"));
    EXPECT_FALSE(wallet.owns("ring.blue"));
    EXPECT_FALSE(wallet.owns("fun.shield"));

    const std::pair<const char*, std::int64_t> levels[] = {
        {"shine.robot", 5},
        {"shine.alien", 0},  // a negative level does not count below nothing
        {"shine.lion", 0},   // only bought entries
        {"shine.panda", 0},
    };
    for (const auto& [id, level] : levels) EXPECT_EQ(wallet.shineLevel(id), level) << id;
}

// The first case: the average of the last five is 81/5 = 16.2, giving 16. The balance is 91, so
// 409 coins remain, and 409/16 = 25.6 is rounded up to 26. In the halves case, 1.5 becomes 2, and
// (10 − 3)/2 = 3.5 is rounded up to 4.
TEST(Wallet, RecentAverageAndMissionsToGo) {
    struct Case {
        const char* label;
        std::vector<std::int64_t> earned;
        std::int64_t spent;
        std::int64_t price;
        std::optional<std::int64_t> average;
        std::optional<std::int64_t> missions;
    };
    const Case cases[] = {
        {"the last five of six: 81 / 5 = 16.2", {10, 10, 10, 20, 20, 21}, 0, 500, 16, 26},
        {"halves round away from zero", {1, 2}, 0, 10, 2, 4},
        {"no earned entries", {}, 0, 100, std::nullopt, std::nullopt},
        {"a free price needs no estimate", {}, 0, 0, std::nullopt, 0},
        {"affordable now", {50, 60}, 0, 110, 55, 0},
        {"overspent works with the full price", {40}, 300, 100, 40, 3},
        {"an average below one gives no estimate", {0, 0, -7}, 0, 10, 0, std::nullopt},
        {"the largest price", {1}, 0, kMax, 1, kMax},
        {"the smallest price", {1}, 0, std::numeric_limits<std::int64_t>::min(), 1, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        Entries e;
        // Timestamps rise from 1, so the given order is the wallet order, and the single purchase
        // comes after every earning.
        quorin::Date t = 0;
        for (const auto coins : c.earned) e.earn(coins, ++t);
        if (c.spent > 0) e.buyLook("ring.gold", c.spent, ++t);
        const Wallet wallet = e.wallet();
        EXPECT_EQ(wallet.recentAverage(), c.average);
        EXPECT_EQ(wallet.missionsToGo(c.price), c.missions);
    }
}

// Four kMax earnings saturate at kMax. The two poppers cost 1 each, so the balance is kMax − 2.
// The two kMax quantities saturate before one is used, leaving kMax − 1. With kMax − 2 in hand,
// the last 2 coins take one kMax-sized mission.
TEST(Wallet, SumsFromImportedEntriesSaturate) {
    Entries e;
    e.earn(kMax, 1);
    e.earn(kMax, 2);
    e.mission(idNumber(200), kMax, kMax, 3);
    e.mission(idNumber(201), kMax, kMax, 4);
    e.buyFun("fun.popper", 1, 5, kMax);
    e.buyFun("fun.popper", 1, 6, kMax);
    e.use("fun.popper", 7, 1);
    const Wallet rich = e.wallet();
    EXPECT_EQ(rich.earned(), kMax);
    EXPECT_EQ(rich.balance(), kMax - 2);
    EXPECT_EQ(rich.held("fun.popper"), kMax - 1);
    EXPECT_EQ(rich.recentAverage(), kMax);
    EXPECT_EQ(rich.lifetimeAnswers(), kMax);
    EXPECT_EQ(rich.earnedInWeekOf(3, quorin::FixedCalendar()), kMax);
    EXPECT_EQ(rich.missionsToGo(kMax), 1);

    // Two kMax purchases saturate spent at kMax, and the balance bottoms out at 0 rather than
    // going negative.
    Entries spender;
    spender.earn(10, 1);
    spender.buyFun("fun.shield", kMax, 2);
    spender.buyFun("fun.shield", kMax, 3);
    EXPECT_EQ(spender.wallet().spent(), kMax);
    EXPECT_EQ(spender.wallet().balance(), 0);
}

// The ISO week of 15 January runs from Monday the 13th up to and including the next Monday's first
// instant. That is why the 40 at nextMonday also falls in the following week.
TEST(Wallet, DayAndWeekQuestionsGoThroughTheCalendar) {
    const auto iso = quorin::FixedCalendar::iso8601();
    const quorin::Date nextMonday = walletUtc(2025, 1, 20);  // the first instant of ISO week 4
    Entries e;
    e.earn(5, walletUtc(2025, 1, 12, 23, 59, 59));  // Sunday of week 2
    e.earn(10, walletUtc(2025, 1, 13));             // Monday of week 3
    e.earn(20, walletUtc(2025, 1, 16, 12));
    e.earn(40, nextMonday);
    e.earn(80, walletUtc(2025, 1, 20, 0, 0, 1));
    e.buyLook("ring.gold", 1000, walletUtc(2025, 1, 16, 13));  // spending is not earning
    const Wallet wallet = e.wallet();

    EXPECT_EQ(wallet.earnedInWeekOf(walletUtc(2025, 1, 15), iso), 10 + 20 + 40);
    EXPECT_EQ(wallet.earnedInWeekOf(walletUtc(2025, 1, 22), iso), 40 + 80);  // the boundary entry counts in both
    // A Sunday-first calendar puts the late Sunday entry into the next week.
    EXPECT_EQ(wallet.earnedInWeekOf(walletUtc(2025, 1, 15), quorin::FixedCalendar()), 5 + 10 + 20);
    EXPECT_EQ(wallet.earnedInWeekOf(std::numeric_limits<double>::quiet_NaN(), iso), 0);  // no week: 0

    // The query at 00:00 on the 16th matches the entry at noon that day, and the query at 00:00:01
    // on the 12th matches the entry at 23:59:59 the same day.
    EXPECT_TRUE(wallet.hasEarnedOnSameDayAs(walletUtc(2025, 1, 16, 0, 0, 0), iso));
    EXPECT_FALSE(wallet.hasEarnedOnSameDayAs(walletUtc(2025, 1, 17, 12), iso));
    EXPECT_TRUE(wallet.hasEarnedOnSameDayAs(walletUtc(2025, 1, 12, 0, 0, 1), iso));
    // Nine hours east, the late Sunday entry already lies on Monday the 13th.
    const auto tokyo = quorin::FixedCalendar::iso8601(9 * 3600);
    // 16:00 UTC on the 11th is 01:00 on the 12th in that zone, and no entry falls on that local
    // day.
    EXPECT_FALSE(wallet.hasEarnedOnSameDayAs(walletUtc(2025, 1, 11, 16), tokyo));
    EXPECT_TRUE(wallet.hasEarnedOnSameDayAs(walletUtc(2025, 1, 13, 10), tokyo));
    EXPECT_FALSE(Wallet::empty().hasEarnedOnSameDayAs(nextMonday, iso));
}

// Mission counts use distinct mission ids on earned entries, so the entry without a mission id is
// left out. From m3, only the 7 counts, not the extra 99 line, and the replaced lines of m2 hold
// no firstTry line.
TEST(Wallet, LifetimeCountersAndSeenVideos) {
    Entries e;
    const auto m1 = idNumber(101), m2 = idNumber(102), m3 = idNumber(103);
    e.mission(m1, 100, 12, 1);
    e.mission(m1, 50, 30, 2);  // the same mission again: only the older entry counts
    auto& noFirstTry = e.mission(m2, 10, 0, 3);
    noFirstTry.detail.lines = {{CoinRules::Line::Kind::landing, 5, 15, {}}};
    auto& twoLines = e.mission(m3, 10, 7, 4);
    twoLines.detail.lines.push_back({CoinRules::Line::Kind::firstTry, 99, 990, {}});
    e.earn(500, 5).detail.lines = {{CoinRules::Line::Kind::firstTry, 40, 400, {}}};  // no mission id
    auto& negative = e.mission(idNumber(104), 10, -8, 6);
    (void)negative;
    e.add(WalletKind::seen, "video.lion-100.mp4", 0, 7);
    e.add(WalletKind::seen, "video.lion-100.mp4", 0, 8);
    e.add(WalletKind::seen, "video.robot-50.mp4", 0, 9);
    const Wallet wallet = e.wallet();

    // The four distinct mission ids are m1, m2, m3 and 104.
    EXPECT_EQ(wallet.lifetimeMissions(), 4);
    EXPECT_EQ(wallet.lifetimeAnswers(), 12 + 0 + 7 + 0);  // a negative count adds nothing
    // The two views of the lion video collapse into one set member.
    EXPECT_EQ(wallet.seenVideos(), (std::set<std::string>{"video.lion-100.mp4", "video.robot-50.mp4"}));
    // earned() sums the coins of every earned entry, including the repeated m1 mission that
    // lifetime counters skip.
    EXPECT_EQ(wallet.earned(), 100 + 50 + 10 + 10 + 500 + 10);
}

// Each known set is the union across earned entries, so the shared "4x3" appears once.
TEST(Wallet, KnownKeysAreTheUnionOfTheEarnedEntries) {
    Entries e;
    auto& first = e.earn(10, 1);
    first.detail.knownStars = {"3x4", "4x3"};
    first.detail.knownPlanets = {"3@12"};
    auto& second = e.earn(10, 2);
    second.detail.knownStars = {"4x3", "7x8"};
    second.detail.knownTables = {"table@5"};
    auto& bought = e.buyLook("ring.gold", 5, 3);  // only earned entries count
    bought.detail.knownStars = {"9x9"};
    const auto known = e.wallet().known();
    EXPECT_EQ(known.stars, (std::set<std::string>{"3x4", "4x3", "7x8"}));
    EXPECT_EQ(known.planets, (std::set<std::string>{"3@12"}));
    EXPECT_EQ(known.tables, (std::set<std::string>{"table@5"}));
    // With no entries, every known set is empty.
    EXPECT_EQ(Wallet::empty().known(), CoinRules::Known{});
}

// Two results are equal only when both the kind and the carried value (entry or locked level)
// match; the accessors return that carried value.
TEST(Wallet, PurchaseResultsCompareCaseAndPayload) {
    WalletEntry a, b;
    b.coins = 3;
    using R = Wallet::PurchaseResult;
    EXPECT_EQ(R::bought(a), R::bought(a));
    EXPECT_NE(R::bought(a), R::bought(b));
    EXPECT_EQ(R::locked(3), R::locked(3));
    EXPECT_NE(R::locked(3), R::locked(4));
    EXPECT_NE(R::full(), R::unavailable());
    EXPECT_EQ(R::locked(7).lockedLevel(), 7);
    EXPECT_EQ(R::bought(b).entry()->coins, 3);
    EXPECT_EQ(R::notEnoughCoins().kind(), R::Kind::notEnoughCoins);
}

}  // namespace
}  // namespace vornabel
