// The grown-ups area on a real store: its pages and cards, the back button's
// two meanings, the reload when the area is on top again, and the texts of the
// summary, missions, learning and coins pages.
#include <gtest/gtest.h>

#include "tests/Vornabel/Model/Profiles/ExplorerStoreFixture.hpp"
#include "Vornabel/Model/Shell/AppRouter.hpp"
#include "Vornabel/Model/GrownUps/VLGrownUpsView.hpp"
#include "Vornabel/Model/Shop/VLShopCatalog.hpp"

namespace vornabel::test {
namespace {

// All texts below are checked in this locale unless a test passes another.
constexpr std::string_view kEnglish = "en_US";
constexpr quorin::Date kWednesdayNoon = 803390400;  // 2026-06-17 12:00 UTC
constexpr quorin::Date kSaturdayLate = 803087999;   // 2026-06-13 23:59:59, the week before
// kSundayStart is one second after kSaturdayLate, so the coins tests can place entries on either
// side of the week boundary.
constexpr quorin::Date kSundayStart = 803088000;    // 2026-06-14 00:00, first day of the week

// Builds a fact state whose correct count equals its streak; the score is the mastery score that
// the learning rows and the mastered share read.
FactTrainer::FactState fact(std::int64_t a, std::int64_t b, std::int64_t attempts, std::int64_t streak, double score) {
    FactTrainer::FactState s(FactTrainer::FactID{a, b});
    s.attempts = attempts;
    s.correct = streak;
    s.streak = streak;
    s.masteryScore = score;
    return s;
}

// kAllGrownUpsPages must list the pages in exactly this order; titles are the raw values, and case
// names are separate.
TEST(GrownUpsPages, TitlesAreRawValuesAndOnlyExactTitlesMakeAPage) {
    const std::vector<std::tuple<GrownUpsPage, std::string_view, std::string_view>> table = {
        {GrownUpsPage::profile, "Name and sounds", "profile"}, {GrownUpsPage::coins, "Coins", "coins"},
        {GrownUpsPage::summary, "Progress summary", "summary"}, {GrownUpsPage::missions, "Missions", "missions"},
        {GrownUpsPage::learning, "Learning", "learning"},      {GrownUpsPage::account, "Account and access", "account"},
        {GrownUpsPage::support, "Support", "support"}};
    ASSERT_EQ(kAllGrownUpsPages.size(), table.size());
    for (std::size_t i = 0; i < table.size(); ++i) {
        const auto& [page, title, name] = table[i];
        EXPECT_EQ(kAllGrownUpsPages[i], page);
        EXPECT_EQ(rawValue(page), title);
        EXPECT_EQ(caseName(page), name);
        EXPECT_EQ(grownUpsPage(title), page);
        EXPECT_FALSE(symbolName(page).empty());
        EXPECT_FALSE(pageDescription(page).empty());
    }
    // Only exact titles make a page: a case name, a trailing space, empty text or the area's own
    // title give nothing.
    for (std::string_view other : {"summary", "coins", "Coins ", "", "Grown-ups"})
        EXPECT_EQ(grownUpsPage(other), std::nullopt) << other;
}

// Numbers follow the locale's grouping, 12,345 in English and 12.345 in German. Percentages keep
// two decimals, and the duration skips zero parts, so 3601 seconds reads 1h 1s.
TEST(GrownUpsSummary, SixLinesInTheUsersLocale) {
    Progress p;
    p.problems = 12345;
    p.missions = 1;
    p.accuracy = 0.875;
    p.duration = 3601;
    p.trainerState.averageAnswerTime = 3.25;
    const auto lines = GrownUps::summaryLines(p, 12, 0.5, kEnglish);
    const std::vector<GrownUps::Line> expected = {{"Problems", "12,345"},          {"Duration", "1h 1s"},
                                                  {"Missions", "1"},               {"Accuracy", "87.50%"},
                                                  {"Progress (12x12)", "50.00%"}, {"Avg Answer Time", "3.25s"}};
    EXPECT_EQ(lines, expected);
    EXPECT_EQ(GrownUps::summaryLines(p, 12, 0.5, "de_DE")[0].value, "12.345");

    struct Case {
        double duration, accuracy, average, share;
        std::int64_t maxFactor;
        std::string durationText, accuracyText, averageText, progressLabel, shareText;
    };
    // Edge cases: a zero duration gives empty text, 3600 seconds reads 60m, and 59.5 reads 60s. An
    // average of 1.005 shows as 1.00s, and the progress label repeats the factor, e.g. Progress
    // (5x5).
    for (const auto& c : std::vector<Case>{{0, 1, 0, 0, 5, "", "100.00%", "0.00s", "Progress (5x5)", "0.00%"},
                                           {3600, 0, 1.005, 1, 20, "60m", "0.00%", "1.00s", "Progress (20x20)", "100.00%"},
                                           {59.5, 0.5, 12, 0.25, 10, "60s", "50.00%", "12.00s", "Progress (10x10)", "25.00%"}}) {
        SCOPED_TRACE(c.durationText);
        p.duration = c.duration;
        p.accuracy = c.accuracy;
        p.trainerState.averageAnswerTime = c.average;
        const auto l = GrownUps::summaryLines(p, c.maxFactor, c.share, kEnglish);
        EXPECT_EQ(l[1].value, c.durationText);
        EXPECT_EQ(l[3].value, c.accuracyText);
        EXPECT_EQ(l[4].label, c.progressLabel);
        EXPECT_EQ(l[4].value, c.shareText);
        EXPECT_EQ(l[5].value, c.averageText);
    }
}

TEST(GrownUpsMissions, MasteredPercentIsCappedAndTruncated) {
    // Each tuple is mastered, total and expected percent. 3 of 36 is 8.33, truncated to 8, and 2
    // of 3 is 66. A count above the total caps at 100, and a zero total counts as 100.
    const std::vector<std::tuple<std::int64_t, std::int64_t, std::int64_t>> table = {
        {3, 36, 8}, {1, 3, 33}, {2, 3, 66}, {36, 36, 100}, {40, 36, 100}, {5, 0, 100}, {0, 0, 100}, {0, 36, 0}};
    for (const auto& [mastered, total, percent] : table)
        EXPECT_EQ(GrownUps::masteredPercent(mastered, total), percent) << mastered << "/" << total;
}

TEST(GrownUpsMissions, RowTextsAndTheYearOnlyOutsideTheCompactLayout) {
    Mission m;
    m.timestamp = kWednesdayNoon;
    m.problems = 24;
    m.mastered = 3;
    m.duration = 75;
    // 75 seconds reads 1m 15s, the problem count gets a ct suffix, and 3 of 36 mastered reads 8%.
    const auto row = GrownUps::missionRow(m, 36, false, kEnglish);
    EXPECT_EQ(row.duration, "1m 15s");
    EXPECT_EQ(row.problems, "24ct");
    EXPECT_EQ(row.mastered, "8%");
    EXPECT_NE(row.date.find("2026"), std::string::npos) << row.date;
    EXPECT_NE(row.date.find("Jun"), std::string::npos) << row.date;
    // The compact layout drops the year but keeps the month.
    const auto compact = GrownUps::missionRow(m, 36, true, kEnglish);
    EXPECT_EQ(compact.date.find("2026"), std::string::npos) << compact.date;
    EXPECT_NE(compact.date.find("Jun"), std::string::npos) << compact.date;
    m.duration = 0;
    // A zero duration gives an empty duration text.
    EXPECT_EQ(GrownUps::missionRow(m, 36, false, kEnglish).duration, "");
}

TEST(GrownUpsLearning, RowsNameTheFactAttemptsAndAnswersToGo) {
    struct Case {
        FactTrainer::FactState state;
        std::string fact, attempts, toGo;
    };
    for (const auto& c : std::vector<Case>{{fact(7, 8, 6, 3, 0.5), "7 x 8 = 56", "6ct", "5 to go"},
                                           {fact(1, 7, 1, 1, 0.2), "1 x 7 = 7", "1ct", "2 to go"},
                                           {fact(4, 5, 2, 2, 0.9), "4 x 5 = 20", "2ct", "4 to go"},
                                           {fact(0, 7, 12, 0, 0.0), "0 x 7 = 0", "12ct", "3 to go"}}) {
        // The fact text shows the product, e.g. 7 x 8 = 56, and the attempts get the ct suffix.
        const auto row = GrownUps::learningRow(c.state);
        EXPECT_EQ(row.id, c.state.id);
        EXPECT_EQ(row.fact, c.fact);
        EXPECT_EQ(row.attempts, c.attempts);
        EXPECT_EQ(row.toGo, c.toGo) << c.fact;
    }
}

// Adds a real AppRouter to the store fixture, with helpers to build the area, read the stored
// name, see the top route, and build the coins page.
class GrownUpsArea : public ExplorerStoreTest {
protected:
    AppRouter router;

    std::shared_ptr<ProfileViewModel> modelFor(const Profile& p) { return ProfileViewModel::make(p, nullptr, {}); }
    // The area as the router builds it: a fresh explorer model without a router.
    GrownUpsViewModel areaFor(const Profile& p) {
        router.openProfile(p);
        router.showGrownUps(p);
        GrownUpsViewModel area(modelFor(p));
        // The first path change is only noted (see TheFirstPathIsOnlyNoted); appeared is what
        // hands over the router and loads the explorer.
        area.pathChanged(router.path(), ctx());
        area.appeared(&router, ctx());
        return area;
    }
    // Reads the name from the store rather than the model, so tests can tell a saved name from a
    // merely typed one.
    std::string storedName(const Profile& p) { return ProfileRecord::fetch(p.id, ctx())->name; }
    // Kind of the route on top of the router's path; the path must not be empty here.
    AppRoute::Kind top() const { return router.path().back().kind(); }

    // Loads a fresh model's wallet and formats the coins page as of kWednesdayNoon with a fixed
    // calendar, naming each purchase through the shared catalog.
    GrownUps::CoinsPage coins(const Profile& p) {
        auto m = modelFor(p);
        m->loadWallet(ctx());
        const quorin::FixedCalendar calendar;
        return GrownUps::coinsPage(
            m->wallet(), kWednesdayNoon, calendar,
            [](const WalletEntry& e) { return ShopCatalog::shared().purchaseName(e); }, kEnglish);
    }
    WalletEntry bookAt(const Profile& p, WalletEntry::Kind kind, const std::string& item, std::int64_t coins,
                       quorin::Date at) {
        // Moves the fixture clock first, which is how the tests place entries inside or outside
        // the week.
        clock.set(at);
        return book(p, kind, item, coins);
    }
};

TEST_F(GrownUpsArea, AppearingTakesTheRouterAndLoadsTheExplorer) {
    const Profile p = explorer("Mia", 5);
    progress(p, 2, 20, 0.9);
    mission(p);
    // The area is built from a stale copy; appearing reloads the stored profile, so the stored
    // name wins.
    Profile stale = p;
    stale.name = "old name";
    auto area = areaFor(stale);
    EXPECT_EQ(area.model().router(), &router);
    EXPECT_EQ(area.model().profile().name, "Mia");
    EXPECT_EQ(area.model().progress().missions, 2);
    EXPECT_EQ(area.model().missions().size(), 1u);
    EXPECT_EQ(area.page(), std::nullopt);
    EXPECT_EQ(area.title(), "Grown-ups");
    EXPECT_EQ(area.backAccessibilityLabel(), "Back");
}

TEST_F(GrownUpsArea, TheAccountCardPushesTheAccountScreenAndKeepsTheGrid) {
    const Profile p = explorer("Mia");
    auto area = areaFor(p);
    int pageChanges = 0;
    area.setOnPageChange([&] { ++pageChanges; });
    // Account pushes a route on the router instead of opening a page, so the grid stays and the
    // page-change callback does not fire.
    area.open(GrownUpsPage::account, ctx());
    EXPECT_EQ(top(), AppRoute::Kind::account);
    EXPECT_EQ(area.page(), std::nullopt);
    EXPECT_EQ(pageChanges, 0);

    // Without a router (before the first appearance) the card does nothing.
    GrownUpsViewModel early(modelFor(p));
    const auto depth = router.path().size();
    early.open(GrownUpsPage::account, ctx());
    EXPECT_EQ(router.path().size(), depth);

    // A normal page opens inside the area and fires the callback once.
    area.open(GrownUpsPage::coins, ctx());
    EXPECT_EQ(area.page(), GrownUpsPage::coins);
    EXPECT_EQ(area.title(), "Coins");
    EXPECT_EQ(area.backAccessibilityLabel(), "Back to Grown-ups");
    EXPECT_EQ(pageChanges, 1);
}

TEST_F(GrownUpsArea, ClosingAScreenAboveReloadsInOrderOnlyWhenTheAreaIsOnTopAgain) {
    const Profile p = explorer("Mia");
    auto area = areaFor(p);
    EXPECT_EQ(area.model().progress().missions, 0);

    area.open(GrownUpsPage::account, ctx());
    // This path, with account on top, is noted first, so the later path change is judged against
    // it.
    area.pathChanged(router.path(), ctx());
    progress(p, 1, 10, 1.0);
    Profile renamed = p;
    renamed.name = "Mila";
    renamed.save(ctx());
    // The path changed but the account screen is still on top: nothing reloads.
    area.pathChanged(router.path(), ctx());
    EXPECT_EQ(area.model().progress().missions, 0);

    // Only once account is closed and grown-ups is on top again does the area reload the progress
    // and the renamed profile.
    router.closeAccount();
    area.pathChanged(router.path(), ctx());
    EXPECT_EQ(area.model().progress().missions, 1);
    EXPECT_EQ(area.model().profile().name, "Mila");
    area.open(GrownUpsPage::summary, ctx());
    // With a mission recorded, the summary no longer shows empty text.
    EXPECT_EQ(area.emptyText(), std::nullopt);
}

TEST_F(GrownUpsArea, ATypedNameIsStoredBeforeTheAccountScreenAndSurvivesTheReload) {
    for (const bool fromSupport : {false, true}) {
        SCOPED_TRACE(fromSupport ? "open account" : "account card");
        const Profile p = explorer("Mia");
        auto area = areaFor(p);
        area.open(GrownUpsPage::profile, ctx());
        // The typed name exists only in the model, and back from the page does not store it.
        area.model().setName("Mila");
        area.back(ctx());
        if (fromSupport) {
            area.open(GrownUpsPage::support, ctx());
            area.openAccount(ctx());
        } else {
            area.open(GrownUpsPage::account, ctx());
        }
        EXPECT_EQ(top(), AppRoute::Kind::account);
        // Opening account from either place stores the typed name first, so the reload after
        // closing reads the new name instead of restoring the old one.
        EXPECT_EQ(storedName(p), "Mila");
        area.pathChanged(router.path(), ctx());
        router.closeAccount();
        area.pathChanged(router.path(), ctx());
        EXPECT_EQ(area.model().profile().name, "Mila");
        // Unwinds the router so the next round starts from the same path.
        router.closeGrownUps();
        router.closeProfile();
    }
}

TEST_F(GrownUpsArea, TheFirstPathIsOnlyNoted) {
    const Profile p = explorer("Mia");
    router.openProfile(p);
    router.showGrownUps(p);
    GrownUpsViewModel area(modelFor(p));
    // Progress changes before the first path arrives; that path is only noted, so nothing is
    // loaded.
    progress(p, 4);
    area.pathChanged(router.path(), ctx());
    EXPECT_EQ(area.model().progress().missions, 0);
}

TEST_F(GrownUpsArea, BackFromAPageSavesNothingAndBackFromTheGridSavesAppliesAndCloses) {
    const Profile p = explorer("Mia", 5);
    auto area = areaFor(p);
    area.open(GrownUpsPage::profile, ctx());
    // Spaces at both ends and a long name; it is later stored exactly as typed.
    area.model().setName("  Ada Lovelace the Explorer of Very Long Names  ");
    // Back from a page returns to the grid without saving.
    area.back(ctx());
    EXPECT_EQ(area.page(), std::nullopt);
    EXPECT_EQ(storedName(p), "Mia");
    EXPECT_EQ(top(), AppRoute::Kind::grownUps);

    area.model().setStartingFactor(2);
    // Back from the grid saves the name and the starting factor, then closes the area, leaving the
    // profile on top.
    area.back(ctx());
    EXPECT_EQ(storedName(p), "  Ada Lovelace the Explorer of Very Long Names  ");
    EXPECT_EQ(top(), AppRoute::Kind::profile);
    // The head start marked the facts up to 2 as known.
    auto reloaded = modelFor(p);
    reloaded->loadProgress(ctx());
    EXPECT_FALSE(reloaded->progress().trainerState.introducedFacts.empty());
}

TEST_F(GrownUpsArea, AnEmptyNameIsSavedAsItIsAndTheBackStepRunsWithoutARouter) {
    const Profile p = explorer("Mia");
    GrownUpsViewModel area(modelFor(p));
    // No appearance means no router; back still saves the empty name as it is and leaves the path
    // untouched.
    area.model().setName("");
    const auto depth = router.path().size();
    area.back(ctx());
    EXPECT_EQ(storedName(p), "");
    EXPECT_EQ(router.path().size(), depth);
}

TEST_F(GrownUpsArea, EmptyPagesUntilTheFirstMission) {
    const Profile p = explorer("Mia", 5);
    auto area = areaFor(p);
    // Before any mission, the summary, missions and learning pages show their empty texts; coins,
    // profile and support have none.
    const std::vector<std::pair<GrownUpsPage, std::optional<std::string>>> empty = {
        {GrownUpsPage::summary, "Complete a mission to see a progress summary."},
        {GrownUpsPage::missions, "No completed missions yet."},
        {GrownUpsPage::learning, "Complete a mission to see learning progress."},
        {GrownUpsPage::coins, std::nullopt},
        {GrownUpsPage::profile, std::nullopt},
        {GrownUpsPage::support, std::nullopt}};
    for (const auto& [page, text] : empty) {
        area.open(page, ctx());
        EXPECT_EQ(area.emptyText(), text) << caseName(page);
    }

    Progress pr = progress(p, 1, 10, 0.9);
    // Only the unmastered fact inside the table is expected on the learning page; the mastered
    // fact and the one outside the table are left out.
    pr.trainerState.introducedFacts[{3, 4}] = fact(3, 4, 2, 1, 0.3);
    pr.trainerState.introducedFacts[{2, 2}] = fact(2, 2, 9, 5, 0.95);  // mastered
    pr.trainerState.introducedFacts[{9, 9}] = fact(9, 9, 1, 0, 0.1);  // outside the table
    pr.save(ctx());
    mission(p);
    // A trip to the account screen and back is what triggers the reload that picks up the saved
    // progress and mission.
    router.showAccount();
    area.pathChanged(router.path(), ctx());
    router.closeAccount();
    area.pathChanged(router.path(), ctx());
    for (const auto page : {GrownUpsPage::summary, GrownUpsPage::missions, GrownUpsPage::learning}) {
        area.open(page, ctx());
        EXPECT_EQ(area.emptyText(), std::nullopt) << caseName(page);
    }
    ASSERT_EQ(area.model().learning().size(), 1u);
    EXPECT_EQ(area.model().learning()[0].id, (FactTrainer::FactID{3, 4}));
}

TEST_F(GrownUpsArea, MasteredShareOfTheTableInTheSummary) {
    const Profile p = explorer("Mia", 1);
    Progress pr = progress(p, 1);
    auto area = areaFor(p);
    EXPECT_EQ(GrownUps::summaryLines(area.model().progress(), 1, area.model().masteredShare(), kEnglish)[4].value,
              "0.00%");
    // Mastering every fact with both factors from 0 to 1 takes the share from 0.00% to 100.00%.
    for (std::int64_t a = 0; a <= 1; ++a)
        for (std::int64_t b = 0; b <= 1; ++b) pr.trainerState.introducedFacts[{a, b}] = fact(a, b, 9, 5, 0.95);
    pr.save(ctx());
    // The model sees the saved facts only after loadProgress.
    area.model().loadProgress(ctx());
    const auto lines = GrownUps::summaryLines(area.model().progress(), 1, area.model().masteredShare(), kEnglish);
    EXPECT_EQ(lines[4].label, "Progress (1x1)");
    EXPECT_EQ(lines[4].value, "100.00%");
}

TEST_F(GrownUpsArea, CoinsOfAnEmptyWalletAreZeroInThePlural) {
    const auto page = coins(explorer("Mia"));
    // Zero coins use the plural.
    EXPECT_EQ(page.balance, "0 coins");
    EXPECT_EQ(page.earnedThisWeek, "0 coins");
    EXPECT_TRUE(page.purchases.empty());
}

TEST_F(GrownUpsArea, CoinTotalsGroupCountAndNeverGoBelowZero) {
    struct Case {
        std::vector<std::pair<quorin::Date, std::int64_t>> earned;
        std::int64_t bought;
        std::string balance, week;
    };
    // The cases cover grouping, the singular, the week boundary, and spending more than was
    // earned. In that last case the balance stops at 0 coins while the week still shows the 10
    // earned.
    const std::vector<Case> table = {
        {{{kSundayStart, 1234}}, 0, "1,234 coins", "1,234 coins"},
        {{{kSundayStart, 1}}, 0, "1 coin", "1 coin"},
        // Earned on the last day of the previous week: not this week's.
        {{{kSaturdayLate, 50}, {kWednesdayNoon, 7}}, 0, "57 coins", "7 coins"},
        {{{kWednesdayNoon, 10}}, 40, "0 coins", "10 coins"},
    };
    for (std::size_t i = 0; i < table.size(); ++i) {
        SCOPED_TRACE(i);
        // A new explorer per case, so wallets never mix.
        const Profile p = explorer("P" + std::to_string(i));
        for (const auto& [at, amount] : table[i].earned) bookAt(p, WalletEntry::Kind::earned, "mission", amount, at);
        if (table[i].bought) bookAt(p, WalletEntry::Kind::bought, "fun.popper", table[i].bought, kWednesdayNoon);
        const auto page = coins(p);
        EXPECT_EQ(page.balance, table[i].balance);
        EXPECT_EQ(page.earnedThisWeek, table[i].week);
    }
}

TEST_F(GrownUpsArea, PurchasesNewestFirstWithDuplicatesOfALookOnce) {
    const Profile p = explorer("Mia");
    bookAt(p, WalletEntry::Kind::earned, "mission", 500, kSundayStart);
    const auto popper1 = bookAt(p, WalletEntry::Kind::bought, "fun.popper", 1, kSundayStart + 100);
    const auto popper2 = bookAt(p, WalletEntry::Kind::bought, "fun.popper", 1, kSundayStart + 200);
    const auto look = bookAt(p, WalletEntry::Kind::bought, "made.up.look", 30, kSundayStart + 300);
    bookAt(p, WalletEntry::Kind::bought, "made.up.look", 30, kSundayStart + 400);  // the later duplicate
    // Two purchases at one moment: in the ascending order of their ids' texts.
    const auto a = bookAt(p, WalletEntry::Kind::bought, "fun.shield", 5, kWednesdayNoon);
    const auto b = bookAt(p, WalletEntry::Kind::bought, "fun.shield", 5, kWednesdayNoon);
    const auto page = coins(p);
    std::vector<quorin::Uuid> order;
    for (const auto& row : page.purchases) order.push_back(row.id);
    // Both shields share a timestamp, so their order rests only on their random ids' text; the
    // expected order is derived the same way.
    const auto [first, second] = a.id.uuidString() < b.id.uuidString() ? std::pair(a, b) : std::pair(b, a);
    // Newest first: the two shields, then the look once, kept at its earlier booking with the
    // later duplicate dropped. Both poppers follow as separate rows.
    EXPECT_EQ(order, (std::vector<quorin::Uuid>{first.id, second.id, look.id, popper2.id, popper1.id}));
    // An id the catalog does not know is shown as the raw id.
    EXPECT_EQ(page.purchases[2].label, "made.up.look");
    EXPECT_EQ(page.purchases[2].coins, "30 coins");
    EXPECT_EQ(page.purchases[3].coins, "1 coin");
    EXPECT_EQ(page.purchases[3].label, ShopCatalog::shared().purchaseName(popper2));
    EXPECT_NE(page.purchases[3].date.find("Jun"), std::string::npos) << page.purchases[3].date;
    // Purchase dates show the month but not the year.
    EXPECT_EQ(page.purchases[3].date.find("2026"), std::string::npos) << page.purchases[3].date;
}

}  // namespace
}  // namespace vornabel::test
