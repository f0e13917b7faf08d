// The grown-ups area on screen over a real store: the home grid in both
// layouts, each page with and without content, the rows' clicks and hover, the
// name and sounds sections, and the route that builds the area.
#include <gtest/gtest.h>

#include <QAbstractItemModelTester>
#include <QQuickItem>

#include "QuorinCore/Storage/DefaultsStore.hpp"
#include "Vornabel/App/Shell/RouteDestination.hpp"
#include "Vornabel/Model/Shell/AppRouter.hpp"
#include "Vornabel/Model/Store/VLRecords+Mission.hpp"
#include "Vornabel/Model/Store/VLRecords+Profile.hpp"
#include "Vornabel/Model/Store/VLRecords+Progress.hpp"
#include "Vornabel/Model/Store/VLRecords+WalletEntry.hpp"
#include "Vornabel/Model/Store/VLStore.hpp"
#include "Vornabel/Screens/GrownUps/GrownUpsScreen.hpp"
#include "support/core/TestEnvironment.hpp"
#include "support/quick/GameDriver.hpp"
#include "support/quick/ModelLog.hpp"
#include "support/quick/QmlHarness.hpp"
#include "support/quick/ScreenFixture.hpp"
#include "tests/Vornabel/Screens/GrownUps/GrownUpsPlay.hpp"
#include "tests/VornabelSupport/Model/SupportTestSupport.hpp"

namespace vornabel {
namespace {

using test::ModelLog;
using test::QmlHarness;

const QUrl kGrownUpsScreenPage(QStringLiteral("qrc:/Vornabel/Vornabel/Screens/GrownUps/qml/GrownUpsPage.qml"));
// Mission and wallet times below are offsets back from this moment.
constexpr quorin::Date kNow = 803390400;  // a Wednesday noon, UTC

// correct is set equal to streak, so every attempt outside the streak was wrong. fact(2, 3, 6, 3,
// 0.5) has 6 attempts, 3 of them right in a row, and a score of 0.5.
FactTrainer::FactState fact(std::int64_t a, std::int64_t b, std::int64_t attempts, std::int64_t streak, double score) {
    FactTrainer::FactState s(FactTrainer::FactID{a, b});
    s.attempts = attempts;
    s.correct = streak;
    s.streak = streak;
    s.masteryScore = score;
    return s;
}

// A fixed clock and a fixed first id keep the texts and row ids the same from run to run.
struct Area : test::ScreenFixture {
    explicit Area(bool withHistory) : ScreenFixture({.now = kNow, .firstId = 0x9000}) {
        profile = explorer("Mia", "lion", 6);
        if (withHistory) addHistory();
        // The profile route goes in first and the grown-ups route on top of it, so top() reads
        // grownUps and leaving the area lands on the profile.
        router.openProfile(profile);
        router.showGrownUps(profile);
    }
    void addHistory() {
        Progress progress;
        progress.id = ids.make();
        progress.profileId = profile.id;
        progress.missions = 3;
        progress.problems = 1234;
        progress.duration = 3725;
        progress.accuracy = 0.875;
        progress.trainerState.averageAnswerTime = 3.25;
        // Five facts; the tests expect four learning rows because 3 × 3 at 0.95 counts as
        // mastered. The first row, fact(0, 6), is expected to read "0 x 6 = 0".
        for (const auto& s : {fact(0, 7 - 1, 2, 1, 0.3), fact(2, 3, 6, 3, 0.5), fact(1, 5, 1, 1, 0.2),
                              fact(4, 4, 2, 2, 0.9), fact(3, 3, 9, 5, 0.95)})
            progress.trainerState.introducedFacts[s.id] = s;
        progress.save(ctx());
        for (int i = 0; i < 3; ++i) {
            Mission m;
            m.id = ids.make();
            m.profileId = profile.id;
            m.operation = "*";
            // Missions 3, 2 and 1 days before now. The newest, i = 2, has 12 problems and is the
            // "12ct" row the tests expect first.
            m.timestamp = kNow - 86400.0 * (3 - i);
            m.problems = 10 + i;
            m.facts = 10;
            m.mastered = 4 * i + 1;
            m.duration = 75.0 * (i + 1);
            m.accuracy = 0.9;
            m.insert(ctx());
        }
        // One save commits the three inserted missions.
        ctx().save();
        // The earned entry gives the "1,234 coins" the coins page is expected to show. The three
        // bought entries are the three purchase rows the reload test counts.
        book(WalletEntry::Kind::earned, "mission", 1234, kNow - 3600);
        book(WalletEntry::Kind::bought, "fun.popper", 1, kNow - 1800);
        book(WalletEntry::Kind::bought, "fun.shield", 25, kNow - 900);
        // A long item name that wraps onto two lines checks how a tall row lays out.
        book(WalletEntry::Kind::bought, "an.item.with.a.remarkably.long.name.that.wraps.onto.two.lines", 40, kNow - 600);
    }
    void book(WalletEntry::Kind kind, const std::string& item, std::int64_t coins, quorin::Date at) {
        WalletEntry e;
        e.kind = kind;
        e.itemID = item;
        e.coins = coins;
        e.timestamp = at;
        // Items whose ids start with "fun." are booked as consumable.
        if (item.starts_with("fun.")) e.detail.consumable = true;
        bank(profile, e);
    }
    // The services use the fixture's own clock and defaults, so tests can read back what the
    // screen wrote, such as the sounds flag.
    GrownUpsScreen::Services services() {
        GrownUpsScreen::Services s;
        s.clock = &clock;
        s.calendar = std::make_shared<quorin::FixedCalendar>();
        s.defaults = &defaults;
        s.localeName = "en_US";
        return s;
    }
    // viewModel and compact are passed as the page's initial properties. The default size is the
    // regular layout's 900 × 820.
    QObject* load(QmlHarness& harness, GrownUpsScreen& vm, bool compact = false, QSize size = {900, 820}) {
        return harness.loadUrl(kGrownUpsScreenPage, size, {{QStringLiteral("viewModel"), QVariant::fromValue<QObject*>(&vm)},
                                             {QStringLiteral("compact"), compact}});
    }
    StoreContext& ctx() { return store(); }
    AppRoute::Kind top() const { return router.path().back().kind(); }

    Profile profile;
};

// Every item below, also those a Repeater or Loader made (they have no object parent).
void collect(QQuickItem* from, QList<QQuickItem*>& out) {
    for (auto* child : from->childItems()) {
        out << child;
        collect(child, out);
    }
}

QList<QQuickItem*> items(QObject* root) {
    QList<QQuickItem*> out;
    if (auto* top = qobject_cast<QQuickItem*>(root)) collect(top, out);
    return out;
}

// Returns the first match in depth-first order, or null. Many tests dereference the result without
// checking.
QQuickItem* item(QObject* root, const char* name) {
    for (auto* i : items(root))
        if (i->objectName() == QString::fromUtf8(name)) return i;
    return nullptr;
}

bool showsText(QObject* root, const QString& text) {
    for (auto* i : items(root))
        if (i->isVisible() && i->property("text").toString() == text) return true;
    return false;
}

TEST(GrownUpsScreen, TheHomeGridOffersSevenCardsInBothLayouts) {
    // Each layout gets a fresh fixture and screen, so the two runs share nothing.
    for (const bool compact : {false, true}) {
        SCOPED_TRACE(compact ? "compact" : "regular");
        Area area(true);
        GrownUpsScreen vm(area.profile, area.context, area.services());
        QmlHarness harness;
        QObject* root = area.load(harness, vm, compact, compact ? QSize(440, 820) : QSize(900, 820));
        ASSERT_NE(root, nullptr) << harness.errors().toStdString();
        QmlHarness::settle(150);
        EXPECT_EQ(harness.errors(), QString());
        EXPECT_EQ(root->property("navigationTitle").toString(), "Grown-ups");
        for (const char* name : {"profile", "coins", "summary", "missions", "learning", "account", "support"}) {
            auto* card = item(root, (std::string("grownUps.open.") + name).c_str());
            ASSERT_NE(card, nullptr) << name;
            EXPECT_TRUE(card->isVisible());
        }
        // Two columns in a wide window, one in a narrow one.
        const auto* first = item(root, "grownUps.open.profile");
        const auto* second = item(root, "grownUps.open.coins");
        // Equal heights for the first two cards mean they sit side by side in two columns. The
        // compact layout must stack them.
        EXPECT_EQ(first->y() == second->y(), !compact);
        EXPECT_EQ(item(root, "grownUps.title")->property("font").value<QFont>().pixelSize(), compact ? 24 : 28);
        EXPECT_EQ(item(root, "grownUps.name")->property("text").toString(), "Mia");
        harness.savePng(harness.grab(), "grownups", compact ? "home-compact" : "home");
    }
}

TEST(GrownUpsScreen, EveryPageWithContentAndTheBackButtonReturnsToTheGrid) {
    Area area(true);
    GrownUpsScreen vm(area.profile, area.context, area.services());
    QmlHarness harness;
    QObject* root = area.load(harness, vm);
    ASSERT_NE(root, nullptr) << harness.errors().toStdString();
    struct Case { const char* page; const char* card; QString shown; };
    // Each case pairs a page with the card that must show and a text from the history. The profile
    // page's text is not checked.
    for (const Case& c : {Case{"summary", "grownUps.summary", "87.50%"}, Case{"missions", "grownUps.missions", "12ct"},
                          Case{"learning", "grownUps.learning", "5 to go"}, Case{"coins", "grownUps.coins", "1,234 coins"},
                          Case{"profile", "grownUps.rename", "Player Name"}}) {
        SCOPED_TRACE(c.page);
        vm.openCard(QString::fromUtf8(c.page));
        QmlHarness::settle(150);
        EXPECT_TRUE(item(root, c.card)->isVisible());
        // With history, the empty card stays hidden, and the home grid's cards hide while a page
        // is open.
        EXPECT_FALSE(item(root, "grownUps.empty")->isVisible());
        EXPECT_FALSE(item(root, "grownUps.open.coins")->isVisible());
        if (c.page != std::string("profile")) {
            EXPECT_TRUE(showsText(root, c.shown));
        }
        harness.savePng(harness.grab(), "grownups", c.page);
        // Going back from a page returns to the grid and leaves the route alone, so the area stays
        // on top.
        vm.back();
        QmlHarness::settle(50);
        EXPECT_EQ(vm.page(), QString());
        EXPECT_EQ(area.top(), AppRoute::Kind::grownUps);
    }
    EXPECT_TRUE(item(root, "grownUps.open.coins")->isVisible());
}

TEST(GrownUpsScreen, PagesOfAnExplorerWithoutMissionsShowTheirEmptyCards) {
    Area area(false);
    GrownUpsScreen vm(area.profile, area.context, area.services());
    QmlHarness harness;
    QObject* root = area.load(harness, vm);
    ASSERT_NE(root, nullptr) << harness.errors().toStdString();
    // With no history, each of these pages shows the shared empty card with its own text, and the
    // summary card stays hidden.
    for (const auto& [page, text] : std::vector<std::pair<QString, QString>>{
             {"summary", "Complete a mission to see a progress summary."},
             {"missions", "No completed missions yet."},
             {"learning", "Complete a mission to see learning progress."}}) {
        vm.openCard(page);
        QmlHarness::settle(100);
        EXPECT_TRUE(item(root, "grownUps.empty")->isVisible());
        EXPECT_EQ(item(root, "grownUps.empty")->property("text").toString(), text);
        EXPECT_FALSE(item(root, "grownUps.summary")->isVisible());
        harness.savePng(harness.grab(), "grownups", "empty-" + page);
        vm.back();
    }
    // The coins page without purchases shows its own message and a zero balance instead of the
    // list.
    vm.openCard("coins");
    QmlHarness::settle(100);
    EXPECT_TRUE(showsText(root, "Nothing bought yet."));
    EXPECT_FALSE(item(root, "grownUps.purchases")->isVisible());
    EXPECT_TRUE(showsText(root, "0 coins"));
    harness.savePng(harness.grab(), "grownups", "empty-coins");
}

TEST(GrownUpsScreen, RowsLightUpUnderThePointerAndOpenTheirScreens) {
    Area area(true);
    GrownUpsScreen vm(area.profile, area.context, area.services());
    QmlHarness harness;
    QObject* root = area.load(harness, vm);
    ASSERT_NE(root, nullptr) << harness.errors().toStdString();
    vm.openCard("missions");
    const auto rows = vm.missionRows()->rows();
    ASSERT_EQ(rows.size(), 3);
    // Newest first, as the model keeps them.
    EXPECT_EQ(rows[0]["problems"].toString(), "12ct");
    const QString newest = rows[0]["id"].toString();
    vm.setHoveredMissionId(newest);
    QmlHarness::settle(200);
    harness.savePng(harness.grab(), "grownups", "missions-hover");
    // An empty id clears the highlight.
    vm.setHoveredMissionId(QString());
    EXPECT_EQ(vm.hoveredMissionId(), QString());

    // The name is changed just before the review opens, to check that opening it stores the name
    // first.
    vm.setName("Mila");
    vm.openMission(newest);
    EXPECT_EQ(area.top(), AppRoute::Kind::missionReview);
    // The profile was saved before the review opened.
    EXPECT_EQ(ProfileRecord::fetch(area.profile.id, area.ctx())->name, "Mila");
    // Closing the review puts the area back on top for the learning part.
    area.router.closeMissionReview();

    vm.openCard("learning");
    const auto facts = vm.learningRows()->rows();
    ASSERT_EQ(facts.size(), 4);  // 3 × 3 is mastered
    EXPECT_EQ(facts[0]["fact"].toString(), "0 x 6 = 0");
    vm.setHoveredLearningId(facts[1]["id"].toString());
    QmlHarness::settle(200);
    harness.savePng(harness.grab(), "grownups", "learning-hover");
    vm.openFact(facts[1]["id"].toString());
    EXPECT_EQ(area.top(), AppRoute::Kind::fact);
    // The second learning row is expected to be the fact 1 × 5, carried in the route's payload.
    EXPECT_EQ(area.router.path().back().factPayload()->id, (FactTrainer::FactID{1, 5}));
}

// A store commit reaches the lists when the area is on top again: the new mission
// and purchase come in as rows, a practised fact changes only its count, a mastered
// fact leaves, and every other row stays as it was; the compact layout changes only
// the missions' dates.
TEST(GrownUpsScreen, TheListsTakeAReloadRowByRow) {
    Area area(true);
    GrownUpsScreen vm(area.profile, area.context, area.services());
    // appeared() marks the area as shown, so closing the review later counts as its coming back on
    // top.
    vm.appeared();
    using Tester = QAbstractItemModelTester;
    // Warning mode reports a broken model contract as a warning, not a failed test.
    Tester missionsTester(vm.missionRows(), Tester::FailureReportingMode::Warning);
    Tester learningTester(vm.learningRows(), Tester::FailureReportingMode::Warning);
    Tester purchasesTester(vm.purchaseRows(), Tester::FailureReportingMode::Warning);
    // take() is read as the changes since the last take, which is why later checks see only the
    // compact step's changes.
    ModelLog missions(vm.missionRows());
    ModelLog learning(vm.learningRows());
    ModelLog purchases(vm.purchaseRows());
    const auto missionsBefore = vm.missionRows()->rows();
    const auto learningBefore = vm.learningRows()->rows();
    const auto purchasesBefore = vm.purchaseRows()->rows();
    ASSERT_EQ(missionsBefore.size(), 3);
    ASSERT_EQ(learningBefore.size(), 4);
    ASSERT_EQ(purchasesBefore.size(), 3);

    // Sixty seconds before now makes this the newest mission, so it goes in at row 0, and its 42
    // problems read "42ct".
    Mission flown;
    flown.id = area.ids.make();
    flown.profileId = area.profile.id;
    flown.operation = "*";
    flown.timestamp = kNow - 60;
    flown.problems = 42;
    flown.facts = 10;
    flown.duration = 90;
    flown.insert(area.ctx());
    Progress progress = Progress::fromRecord(*ProgressRecord::fetch(area.profile.id, area.ctx()));
    // Only the attempts of 2 × 3 change. 4 × 4 gets the same mastered values as 3 × 3, so it
    // should leave the list.
    progress.trainerState.introducedFacts[{2, 3}].attempts = 8;
    progress.trainerState.introducedFacts[{4, 4}] = fact(4, 4, 9, 5, 0.95);
    progress.save(area.ctx());
    // The newest purchase goes in at row 0 of the purchases.
    area.book(WalletEntry::Kind::bought, "fun.shield", 25, kNow - 60);
    // Opening and closing a review puts the area on top again, which brings in the store's commit.
    vm.openMission(missionsBefore[0]["id"].toString());
    area.router.closeMissionReview();

    // One row inserted at index 0, and the old rows follow unchanged.
    EXPECT_EQ(missions.take(), "insert 0-0");
    EXPECT_EQ(vm.missionRows()->rows().mid(1), missionsBefore);
    EXPECT_EQ(vm.missionRows()->rows()[0]["problems"].toString(), "42ct");
    EXPECT_EQ(purchases.take(), "insert 0-0");
    EXPECT_EQ(vm.purchaseRows()->rows().mid(1), purchasesBefore);
    const auto learningAfter = vm.learningRows()->rows();
    // Rows that leave go first, then the kept rows take their new values in place.
    const auto at = [](const QList<QVariantMap>& rows, const QString& id) {
        for (int i = 0; i < rows.size(); ++i)
            if (rows[i]["id"] == id) return i;
        return -1;
    };
    // Expects 4 × 4 removed at its old index first, then a change of attempts only at 2 × 3's new
    // index.
    EXPECT_EQ(learning.take(), QStringLiteral("remove %1-%1 | change %2: attempts")
                                   .arg(at(learningBefore, "4,4"))
                                   .arg(at(learningAfter, "2,3"))
                                   .toStdString());
    ASSERT_EQ(learningAfter.size(), 3);
    // Every row left was there before, and only 2 × 3 differs.
    for (const auto& row : learningAfter) {
        const auto before = std::find_if(learningBefore.begin(), learningBefore.end(),
                                         [&](const QVariantMap& old) { return old["id"] == row["id"]; });
        ASSERT_NE(before, learningBefore.end());
        if (row["id"] == "2,3") EXPECT_EQ(row["attempts"].toString(), "8ct");
        else EXPECT_EQ(row, *before);
    }

    // The compact switch rewrites only the missions' dates: one change for each of the 4 rows, the
    // 3 old ones and the new one.
    vm.setCompact(true);
    QStringList dates;
    for (int i = 0; i < 4; ++i) dates << QStringLiteral("change %1: date").arg(i);
    EXPECT_EQ(missions.take(), dates.join(" | ").toStdString());
    EXPECT_EQ(learning.take(), "");
    EXPECT_EQ(purchases.take(), "");
    // The pointer lighting a row touches no row.
    vm.setHoveredMissionId(vm.missionRows()->rows()[1]["id"].toString());
    EXPECT_EQ(missions.take(), "");
}

TEST(GrownUpsScreen, NameAndSoundsWriteTheirValues) {
    Area area(true);
    GrownUpsScreen vm(area.profile, area.context, area.services());
    QmlHarness harness;
    QObject* root = area.load(harness, vm);
    ASSERT_NE(root, nullptr) << harness.errors().toStdString();
    vm.openCard("profile");
    QmlHarness::settle(100);
    auto* field = item(root, "grownUps.nameField");
    ASSERT_NE(field, nullptr);
    // Emits the field's textEdited signal with spaces around the name, to check that the name is
    // kept exactly as typed.
    QMetaObject::invokeMethod(field, "textEdited", Q_ARG(QString, QStringLiteral(" Ada ")));
    QmlHarness::settle(50);
    EXPECT_EQ(vm.name(), " Ada ");
    EXPECT_EQ(item(root, "grownUps.name")->property("text").toString(), " Ada ");

    auto* toggle = item(root, "grownUps.soundsSwitch");
    ASSERT_NE(toggle, nullptr);
    EXPECT_TRUE(toggle->property("checked").toBool());  // a fresh installation
    vm.setSoundsEnabled(false);
    QmlHarness::settle(50);
    EXPECT_FALSE(toggle->property("checked").toBool());
    // The switch's value goes straight into the defaults store.
    EXPECT_EQ(area.defaults.boolean("soundsEnabled"), false);
    harness.savePng(harness.grab(), "grownups", "profile-sounds-off");

    // Leaving through the grid stores the name as typed.
    vm.back();
    // The first back leaves the profile page for the grid, and the second leaves the area for the
    // profile.
    vm.back();
    EXPECT_EQ(ProfileRecord::fetch(area.profile.id, area.ctx())->name, " Ada ");
    EXPECT_EQ(area.top(), AppRoute::Kind::profile);
}

TEST(GrownUpsScreen, TheRouteBuildsTheAreaAndTheAccountCardPushesTheAccountScreen) {
    Area area(true);
    // The route alone builds the page URL and a view model; the test deletes that view model at
    // the end.
    const auto built = destination(AppRoute::grownUps(area.profile), area.context);
    EXPECT_EQ(built.page, kGrownUpsScreenPage);
    auto* vm = qobject_cast<GrownUpsScreen*>(built.viewModel);
    ASSERT_NE(vm, nullptr);
    vm->appeared();
    // The account card pushes a route instead of opening a page, so the area's page stays empty.
    vm->openCard("account");
    EXPECT_EQ(area.top(), AppRoute::Kind::account);
    EXPECT_EQ(vm->page(), QString());
    area.router.closeAccount();
    EXPECT_EQ(area.top(), AppRoute::Kind::grownUps);
    delete built.viewModel;
}

// Rows of the lists whose texts touch: a person reads "11:00 AM1h 2m" as one word.
std::string crampedRows(test::WindowReader& w) {
    QStringList cramped;
    for (QQuickItem* row : items(w.window()->contentItem())) {
        // Only shown items of the area whose names end in "Row" are judged.
        if (!row->isVisible() || !row->objectName().endsWith("Row") || !row->objectName().startsWith("grownUps."))
            continue;
        QList<QRectF> inks;
        QStringList shown;
        for (QQuickItem* text : items(row)) {
            if (!text->isVisible() || !text->inherits("QQuickText")) continue;
            const QRectF box = test::WindowReader::windowRect(text);
            // The width of a text box is cut to its content: a box 200 wide with 80 of text counts
            // as 80.
            inks << QRectF(box.left(), box.top(), std::min(box.width(), text->property("contentWidth").toReal()),
                           box.height());
            shown << text->property("text").toString();
        }
        // Texts are sorted by their left edge. A gap under 6 pixels between neighbours marks the
        // row: a right edge at 150 and the next left edge at 154 leave 4.
        std::sort(inks.begin(), inks.end(), [](const QRectF& a, const QRectF& b) { return a.left() < b.left(); });
        for (qsizetype i = 1; i < inks.size(); ++i)
            if (inks[i].left() - inks[i - 1].right() < 6) {
                // One line per cramped row, listing its texts. The row is reported once, on its
                // first tight gap.
                cramped << shown.join(" | ");
                break;
            }
    }
    return cramped.join('\n').toStdString();
}

// Texts that a shown scroll bar lies over.
std::string textsUnderScrollBars(test::WindowReader& w) {
    QStringList covered;
    const auto all = items(w.window()->contentItem());
    for (QQuickItem* bar : all) {
        // Only shown bars shorter than their track, meaning the content is longer than the view,
        // can cover anything.
        if (!bar->inherits("QQuickScrollBar") || !w.isShown(bar) || bar->property("size").toReal() >= 1) continue;
        const QRectF barRect = test::WindowReader::windowRect(bar);
        for (QQuickItem* text : all) {
            if (!text->inherits("QQuickText") || !w.isShown(text)) continue;
            const QRectF box = test::WindowReader::windowRect(text);
            const QRectF ink(box.left(), box.top(), std::min(box.width(), text->property("contentWidth").toReal()),
                             box.height());
            // The text must also meet the bar's parent, so text scrolled out of that view is not
            // counted.
            if (ink.intersects(barRect) && ink.intersects(test::WindowReader::windowRect(bar->parentItem())))
                covered << text->property("text").toString();
        }
    }
    return covered.join('\n').toStdString();
}

TEST(GrownUpsScreen, PagesFullOfHistoryFitEveryWindowSide) {
    // Square windows from narrow to wide, each with a fresh fixture.
    for (const int side : {400, 558, 870, 1024}) {
        SCOPED_TRACE(side);
        Area area(true);
        // Wide rows: hour-long missions of a hundred problems, all facts mastered,
        // and purchases enough to scroll their own list.
        for (int i = 0; i < 4; ++i) {
            Mission m;
            m.id = area.ids.make();
            m.profileId = area.profile.id;
            m.operation = "*";
            // Four missions an hour apart, the newest an hour before now, each over an hour long.
            m.timestamp = kNow - 3600.0 * (i + 1);
            m.problems = 100;
            m.facts = 36;
            m.mastered = 49;
            m.duration = 3725.0 + i;
            m.insert(area.ctx());
        }
        area.ctx().save();
        // Eight purchases a minute apart, plus the three from the history, make eleven purchase
        // rows.
        for (int i = 0; i < 8; ++i) area.book(WalletEntry::Kind::bought, "fun.popper", 1, kNow - 60.0 * (i + 1));
        GrownUpsScreen vm(area.profile, area.context, area.services());
        QmlHarness harness;
        ASSERT_NE(area.load(harness, vm, false, QSize(side, side)), nullptr) << harness.errors().toStdString();
        test::WindowReader w(harness.window());
        const QString prefix = QString::number(side) + "-";
        // The home grid is scrolled and checked first, then each page in the grid's order.
        EXPECT_EQ(test::problemsWhileScrolling(w, "grownups-history", prefix + "home"), "");
        for (const char* page : test::kGrownUpsPages) {
            SCOPED_TRACE(page);
            test::openPage(w, page);
            EXPECT_EQ(test::problemsWhileScrolling(w, "grownups-history", prefix + page), "");
            EXPECT_EQ(crampedRows(w), "");
            if (std::string(page) == "coins") {
                auto* purchases = test::inArea(w, "grownUps.purchases");
                ASSERT_TRUE(w.scrollTo(purchases));
                // The purchase list must scroll on its own: its content is taller than its height.
                EXPECT_LT(purchases->height(), purchases->property("contentHeight").toReal());
                EXPECT_EQ(textsUnderScrollBars(w), "");
            }
            // Each page is left through its back button so the next page opens from the grid.
            test::clickOn(w, test::inArea(w, "grownUps.back"));
            ASSERT_EQ(vm.page(), QString());
        }
    }
}

// The run's one support form, over a real log store, as every area shares it.
struct SupportRig : test::StoreRig {
    quorin::ManualExecutor executor;
    DiagnosticSupportModel model{*store, executor, clock, std::string("TestOS 1")};
    test::FakeAccount account;
};

TEST(GrownUpsScreen, TheSupportPageHostsTheSupportScreenAndKeepsTheReportAcrossExplorers) {
    SupportRig support;
    support.account.signedIn = false;
    Area area(true);
    auto services = area.services();
    services.supportModel = &support.model;
    services.supportAccount = &support.account;
    {
        GrownUpsScreen vm(area.profile, area.context, services);
        QmlHarness harness;
        QObject* root = area.load(harness, vm);
        ASSERT_NE(root, nullptr) << harness.errors().toStdString();
        EXPECT_EQ(item(root, "grownUps.support"), nullptr);  // only made while the page is open
        vm.openCard("support");
        QmlHarness::settle(200);
        auto* view = item(root, "grownUps.support");
        ASSERT_NE(view, nullptr);
        EXPECT_TRUE(view->isVisible());
        // The support model's shown flag follows the page: true while it is open and false after
        // back.
        EXPECT_TRUE(vm.support()->property("shown").toBool());
        EXPECT_FALSE(item(root, "grownUps.open.support")->isVisible());
        // Writes the report text straight into the shared support object.
        vm.support()->setProperty("description", QStringLiteral("The rocket froze"));
        QmlHarness::settle(100);
        harness.savePng(harness.grab(), "grownups", "support");

        // "Open account" pushes the account screen above the area.
        QMetaObject::invokeMethod(item(root, "support.account"), "clicked");
        EXPECT_EQ(area.top(), AppRoute::Kind::account);
        area.router.closeAccount();
        vm.back();
        QmlHarness::settle(100);
        EXPECT_FALSE(vm.support()->property("shown").toBool());
    }
    // Another explorer's area shows the same half-written report.
    Area other(false);
    // The second screen is built over the same support model and account as the first.
    GrownUpsScreen second(other.profile, other.context, [&] {
        auto s = other.services();
        s.supportModel = &support.model;
        s.supportAccount = &support.account;
        return s;
    }());
    EXPECT_EQ(second.support()->property("description").toString(), "The rocket froze");
}

}  // namespace
}  // namespace vornabel
