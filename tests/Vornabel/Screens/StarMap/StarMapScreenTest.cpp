// The star map on screen: its grid sizes in both layouts, the mark-known sheet
// with its confirmation, Share under app review, and the square postcard.
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QPointer>
#include <QQuickItem>
#include <QQuickItemGrabResult>
#include <QSignalSpy>
#include <QWheelEvent>

#include "QuorinCore/Storage/DefaultsStore.hpp"
#include "Vornabel/App/Shell/RouteDestination.hpp"
#include "Vornabel/Model/Shell/AppRouter.hpp"
#include "Vornabel/Model/Store/VLLoadout.hpp"
#include "Vornabel/Model/Store/VLRecords+Progress.hpp"
#include "Vornabel/Model/Store/VLRecords+WalletEntry.hpp"
#include "Vornabel/Model/Store/VLStore.hpp"
#include "Vornabel/Screens/StarMap/TableViewModel.hpp"
#include "support/core/TestEnvironment.hpp"
#include "support/quick/GameDriver.hpp"
#include "support/quick/LayoutSweep.hpp"
#include "support/quick/QmlHarness.hpp"
#include "support/quick/ScreenFixture.hpp"

namespace vornabel {
namespace {

using test::QmlHarness;
using test::grabItem;
using test::WindowReader;
using test::waitUntil;

const QUrl kStarMapScreenPage(QStringLiteral("qrc:/Vornabel/Vornabel/Screens/StarMap/qml/StarMapPage.qml"));

// Mastered facts get 8 attempts, 7 correct, a streak of 4 and a mastery score of 0.9; learning
// facts get 2, 1, 1 and 0.3. The screen tests only choose between these two profiles, never finer
// values.
FactTrainer::FactState starMapScreenFact(std::int64_t a, std::int64_t b, bool mastered) {
    FactTrainer::FactState s(FactTrainer::FactID{a, b});
    s.attempts = mastered ? 8 : 2;
    s.correct = mastered ? 7 : 1;
    s.streak = mastered ? 4 : 1;
    s.masteryScore = mastered ? 0.9 : 0.3;
    return s;
}

// Mia's saved progress is the whole 0..2 block mastered, plus 4 × 3 mastered and 3 × 4 and 5 × 2
// still learning. It is written to the store before the router is shown the table, so every view
// model built afterwards reads the same record the tests compare against.
struct Screen : test::ScreenFixture {
    explicit Screen(std::int64_t maxFactor) : ScreenFixture({.firstId = 0x7000}) {
        profile = mia(maxFactor);
        // A fixed id instead of a random one, so each run stores its progress under the same
        // record id.
        progress.id = *quorin::Uuid::parse("22222222-2222-4333-8444-555555555555");
        progress.profileId = profile.id;
        progress.missions = 3;
        for (std::int64_t a = 0; a <= 2; ++a)
            for (std::int64_t b = 0; b <= 2; ++b) add(starMapScreenFact(a, b, true));
        add(starMapScreenFact(3, 4, false));
        add(starMapScreenFact(4, 3, true));
        add(starMapScreenFact(5, 2, false));
        progress.save(ctx());
        // The router gets the same profile and progress that were just saved, so the shown table
        // and the stored record start equal.
        router.showTable(profile, progress);
    }
    // Buys and wears a star-map item.
    void wear(const std::string& itemID) {
        WalletEntry bought;
        bought.kind = WalletEntry::Kind::bought;
        bought.itemID = itemID;
        bought.timestamp = 700000000;
        bank(profile, bought);
        Loadout loadout;
        loadout.id = ids.make();
        loadout.profileId = profile.id;
        loadout.equipped = {{std::string(rawValue(ShopSlot::starmap)), itemID}};
        loadout.save(ctx(), true);
    }
    // Facts are keyed by their id, so adding the same pair again replaces the earlier state rather
    // than adding a second one.
    void add(const FactTrainer::FactState& f) { progress.trainerState.introducedFacts[f.id] = f; }
    StoreContext& ctx() { return store(); }
    // Loads the star-map page with the view model and the compact flag as initial properties. A
    // null root means the QML failed, and harness.errors() holds why.
    QObject* load(QmlHarness& harness, TableViewModel& vm, bool compact, QSize size) {
        return harness.loadUrl(kStarMapScreenPage, size, {{QStringLiteral("viewModel"), QVariant::fromValue<QObject*>(&vm)},
                                             {QStringLiteral("isCompact"), compact}});
    }

    // Set from mia(maxFactor) in the constructor; its table size bounds the grid and the slider.
    Profile profile;
    // The in-memory progress the fixture saved; tests compare the stored record with it to prove
    // nothing was written.
    Progress progress;
};

TEST(StarMapScreen, RegularBoxesAre44By32AndCompactOnesFitTheWidth) {
    struct Case { std::int64_t maxFactor; bool compact; QSize window; QSizeF grid; const char* name; };
    // The compact expectation is written as 14 × 27 + 26, which is 404 points on each side, and so
    // fits the 440-point-wide window. The regular grids keep fixed sizes, which grow with the
    // table: 320 × 236 for 5 and 642 × 474 for 12.
    for (const Case& c : {Case{5, false, {900, 800}, {320, 236}, "star-map"},
                          Case{12, false, {900, 900}, {642, 474}, "star-map-12"},
                          Case{12, true, {440, 820}, {14 * 27 + 26, 14 * 27 + 26}, "star-map-compact"}}) {
        SCOPED_TRACE(c.name);
        Screen screen(c.maxFactor);
        TableViewModel vm(screen.profile, screen.progress, screen.context, &screen.defaults, "en_US", screen.clock);
        QmlHarness harness;
        QObject* root = screen.load(harness, vm, c.compact, c.window);
        ASSERT_NE(root, nullptr) << harness.errors().toStdString();
        // Lets layout and bindings settle before the grid's size is read; read sooner, the size
        // could still be an early value.
        QmlHarness::settle(200);
        auto* grid = root->findChild<QQuickItem*>(QStringLiteral("starGrid"));
        ASSERT_NE(grid, nullptr);
        EXPECT_EQ(QSizeF(grid->width(), grid->height()), c.grid);
        // Share is visible here because isAppReview is unset; the app-review test below checks the
        // opposite.
        EXPECT_TRUE(root->findChild<QQuickItem*>(QStringLiteral("shareButton"))->isVisible());
        harness.savePng(harness.grab(), "starmap", c.name);
    }
}

TEST(StarMapScreen, TheSheetSavesOnlyThroughItsConfirmation) {
    for (const bool compact : {false, true}) {
        SCOPED_TRACE(compact ? "compact" : "regular");
        Screen screen(6);
        TableViewModel vm(screen.profile, screen.progress, screen.context, &screen.defaults, "en_US", screen.clock);
        QmlHarness harness;
        QObject* root = screen.load(harness, vm, compact, compact ? QSize(440, 820) : QSize(900, 800));
        ASSERT_NE(root, nullptr) << harness.errors().toStdString();
        // The sheet is opened and the slider moved straight through the view model, so this test
        // checks the sheet's state and its save path, not its input handling.
        vm.beginAdjustment();
        vm.moveSlider(4);
        QmlHarness::settle(200);
        auto* sheet = root->findChild<QQuickItem*>(QStringLiteral("adjustmentSheet"));
        ASSERT_NE(sheet, nullptr);
        EXPECT_TRUE(sheet->isVisible());
        auto* slider = root->findChild<QQuickItem*>(QStringLiteral("adjustmentSlider"));
        ASSERT_NE(slider, nullptr);
        // With Screen(6) the slider runs from the complete block (2) up to the table size (6).
        EXPECT_EQ(slider->property("from").toDouble(), 2);
        EXPECT_EQ(slider->property("to").toDouble(), 6);
        harness.savePng(harness.grab(), "starmap", compact ? "mark-known-compact" : "mark-known");

        // "Save" on the sheet only asks.
        QMetaObject::invokeMethod(root->findChild<QObject*>(QStringLiteral("sheetSaveButton")), "clicked");
        QmlHarness::settle(50);
        auto* alert = root->findChild<QObject*>(QStringLiteral("adjustmentConfirmation"));
        ASSERT_NE(alert, nullptr);
        EXPECT_TRUE(alert->property("open").toBool());
        // The stored trainer state still equals the seeded one: the sheet's "Save" alone writes
        // nothing.
        EXPECT_TRUE(Progress::fromRecord(*ProgressRecord::fetch(screen.profile.id, screen.ctx())).trainerState ==
                    screen.progress.trainerState);
        if (!compact) harness.savePng(harness.grab(), "starmap", "mark-known-confirm");
        // "Cancel" in the alert keeps the sheet.
        QMetaObject::invokeMethod(alert, "buttonClicked", Q_ARG(int, 1));
        QmlHarness::settle(50);
        EXPECT_FALSE(alert->property("open").toBool());
        EXPECT_TRUE(vm.isShowingAdjustmentSheet());
        // The alert's "Save" writes and closes the sheet.
        QMetaObject::invokeMethod(root->findChild<QObject*>(QStringLiteral("sheetSaveButton")), "clicked");
        // The sheet's "Save" reopens the alert, and index 0 confirms. The write happens only on
        // this second step.
        QMetaObject::invokeMethod(alert, "buttonClicked", Q_ARG(int, 0));
        QmlHarness::settle(50);
        EXPECT_FALSE(vm.isShowingAdjustmentSheet());
        EXPECT_FALSE(sheet->isVisible());
        // 4 × 4 was never introduced, so its being mastered proves the save covered everything
        // through the slider's value of 4.
        EXPECT_EQ(vm.cellState(4, 4), TableViewModel::CellState::mastered);
        // The stored record is the view model's progress, so the save reached the store and was
        // not only shown on screen.
        EXPECT_EQ(Progress::fromRecord(*ProgressRecord::fetch(screen.profile.id, screen.ctx())), vm.progress());
    }
}

// A grid wider than the window keeps its sideways scroll, and its cells their items,
// when facts are marked known through the sheet.
TEST(StarMapScreen, AWideGridKeepsItsScrollAndCellsWhenFactsAreMarked) {
    Screen screen(20);
    TableViewModel vm(screen.profile, screen.progress, screen.context, &screen.defaults, "en_US", screen.clock);
    QmlHarness harness;
    // No isCompact is passed, so the page uses its default layout. A 20 table in a 400-point
    // window is wider than the window, which the next checks rely on.
    QObject* root = harness.loadUrl(kStarMapScreenPage, QSize(400, 400), {{QStringLiteral("viewModel"), QVariant::fromValue<QObject*>(&vm)}});
    ASSERT_NE(root, nullptr) << harness.errors().toStdString();
    WindowReader w(harness.window());
    test::pump(200);
    auto* gridArea = w.anyNamed(QStringLiteral("gridArea"));
    ASSERT_NE(gridArea, nullptr);
    // Without a sideways scroll the wheel loop below would prove nothing, so the test stops here
    // if the grid fits.
    ASSERT_TRUE(gridArea->property("scrolls").toBool());
    // A QPointer turns null if the cell item is destroyed, which is how a rebuilt cell is caught
    // after saving.
    QPointer<QQuickItem> far = w.anyNamed(QStringLiteral("starCell.9x18"));
    ASSERT_TRUE(far);
    ASSERT_TRUE(w.scrollTo(gridArea));
    // A sideways turn of the wheel over the grid, as a tilt wheel or a touchpad sends, until the cell shows.
    for (int turn = 0; turn < 20 && !w.isShown(far); ++turn) {
        const QPointF point = WindowReader::windowRect(gridArea).center();
        QWheelEvent event(point, harness.window()->mapToGlobal(point.toPoint()), QPoint(-40, 0), QPoint(-120, 0),
                          Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        event.setTimestamp(static_cast<quint64>(turn + 1) * 200);
        QGuiApplication::sendEvent(harness.window(), &event);
        test::pump(40);
    }
    // The grid may still be moving after the last turn; contentX is read only once it stops.
    ASSERT_TRUE(waitUntil([&] { return !gridArea->property("moving").toBool(); }));
    ASSERT_TRUE(w.isShown(far));
    const qreal sideways = gridArea->property("contentX").toReal();
    ASSERT_GT(sideways, 0);
    // Looks two levels below the cell for the item that has a textFormat property, and returns its
    // colour. A cell with no such item gives an empty QRgb, which no state colour is expected to
    // match.
    const auto colourOf = [](QQuickItem* cell) {
        for (auto* child : cell->childItems())
            for (auto* inner : child->childItems())
                if (inner->property("textFormat").isValid()) return inner->property("color").value<QColor>().rgba();
        return QRgb();
    };
    EXPECT_EQ(colourOf(far), TableViewModel::textColor(TableViewModel::CellState::notYet).rgba());

    // Through 18 x 18: the slider starts at the complete 2 x 2 block.
    w.click(w.anyNamed(QStringLiteral("markKnownButton")));
    ASSERT_TRUE(waitUntil([&] { return w.named(QStringLiteral("adjustmentSheet")) != nullptr; }));
    w.click(w.named(QStringLiteral("adjustmentSlider"))->property("handle").value<QQuickItem*>());
    // Sixteen presses move the slider from 2 to 18, which the "18 x 18" text confirms.
    for (int i = 0; i < 16; ++i) w.press(Qt::Key_Right);
    ASSERT_NE(w.anyText(QStringLiteral("18 x 18")), nullptr) << w.texts().join(" | ").toStdString();
    w.click(w.anyNamed(QStringLiteral("sheetSaveButton")));
    ASSERT_TRUE(waitUntil([&] { return w.text(QStringLiteral("Mark Facts Complete?")) != nullptr; }));
    ASSERT_TRUE(w.clickText(QStringLiteral("Save")));
    ASSERT_TRUE(waitUntil([&] { return !vm.isShowingAdjustmentSheet(); }));
    // The saved facts reach the cells through the store a moment later.
    const QRgb mastered = TableViewModel::textColor(TableViewModel::CellState::mastered).rgba();
    // A plain check right after closing could run before the store update reaches the cell, so the
    // colour is polled; the null check guards a destroyed item.
    EXPECT_TRUE(waitUntil([&] { return far && colourOf(far) == mastered; }));

    // The scroll offset is unchanged and the name still finds the very same item, so the cells
    // were updated in place rather than rebuilt.
    EXPECT_EQ(gridArea->property("contentX").toReal(), sideways);
    ASSERT_FALSE(far.isNull()) << "the cell kept its item";
    EXPECT_EQ(w.anyNamed(QStringLiteral("starCell.9x18")), far.data());
    EXPECT_EQ(colourOf(far), TableViewModel::textColor(TableViewModel::CellState::mastered).rgba());
    w.shoot("starmap", "wide-grid-marked");
}

TEST(StarMapScreen, ACompleteTableHasNoSliderAndCannotSave) {
    // With table 2 the seeded 0..2 block is already complete, leaving nothing to mark: the slider
    // is hidden and saving is disabled.
    Screen screen(2);
    TableViewModel vm(screen.profile, screen.progress, screen.context, &screen.defaults, "en_US", screen.clock);
    QmlHarness harness;
    QObject* root = screen.load(harness, vm, false, QSize(900, 800));
    ASSERT_NE(root, nullptr) << harness.errors().toStdString();
    vm.beginAdjustment();
    QmlHarness::settle(100);
    EXPECT_FALSE(root->findChild<QQuickItem*>(QStringLiteral("adjustmentSlider"))->isVisible());
    EXPECT_FALSE(root->findChild<QQuickItem*>(QStringLiteral("sheetSaveButton"))->isEnabled());
}

TEST(StarMapScreen, AppReviewHidesShareAndTheRouteBuildsTheStarMap) {
    Screen screen(5);
    // The flag must be set before the view model is built for the page to hide Share.
    screen.defaults.set("isAppReview", quorin::DefaultsValue::boolean(true));
    TableViewModel vm(screen.profile, screen.progress, screen.context, &screen.defaults, "en_US", screen.clock);
    QmlHarness harness;
    QObject* root = screen.load(harness, vm, false, QSize(900, 800));
    ASSERT_NE(root, nullptr) << harness.errors().toStdString();
    EXPECT_FALSE(root->findChild<QQuickItem*>(QStringLiteral("shareButton"))->isVisible());

    // Routing the table builds this page with a new TableViewModel; the caller owns that model,
    // hence the delete.
    const auto built = destination(AppRoute::table(screen.profile, screen.progress), screen.context);
    EXPECT_EQ(built.page, kStarMapScreenPage);
    EXPECT_NE(qobject_cast<TableViewModel*>(built.viewModel), nullptr);
    delete built.viewModel;
}

TEST(StarMapScreen, TheConstellationLookLinksTheMasteredCellsOnScreenAndPostcard) {
    Screen screen(5);
    screen.wear("starmap.constellation");
    TableViewModel vm(screen.profile, screen.progress, screen.context, &screen.defaults, "en_US", screen.clock);
    // Before any page loads, the style still reads "lit"; the worn item shows only once the page
    // has loaded.
    EXPECT_EQ(vm.starMapStyle(), QStringLiteral("lit"));  // until the look is loaded
    QmlHarness harness;
    QObject* root = screen.load(harness, vm, false, QSize(900, 800));
    ASSERT_NE(root, nullptr) << harness.errors().toStdString();
    EXPECT_EQ(vm.starMapItemId(), QStringLiteral("starmap.constellation"));
    EXPECT_EQ(vm.starMapStyle(), QStringLiteral("constellation"));
    EXPECT_EQ(vm.masteredCells().size(), 9);
    QmlHarness::settle(200);
    harness.savePng(harness.grab(), "starmap", "star-map-constellation");

    // A second harness shows the postcard from the same view model, so page and card share one
    // state.
    QmlHarness card;
    QObject* postcard = card.loadUrl(QUrl(QStringLiteral("qrc:/Vornabel/Vornabel/Screens/StarMap/qml/StarMapPostcard.qml")),
                                     QSize(1024, 1024), {{QStringLiteral("viewModel"), QVariant::fromValue<QObject*>(&vm)}});
    ASSERT_NE(postcard, nullptr) << card.errors().toStdString();
    QmlHarness::settle(200);
    card.savePng(card.grab(), "starmap", "postcard-constellation");
}

TEST(StarMapScreen, ThePostcardIsA1024PointSquareWithoutGlow) {
    Screen screen(5);
    TableViewModel vm(screen.profile, screen.progress, screen.context, &screen.defaults, "en_US", screen.clock);
    // appeared() is called by hand here, since the postcard alone is loaded without the page.
    vm.appeared();
    QmlHarness harness;
    QObject* root = harness.loadUrl(QUrl(QStringLiteral("qrc:/Vornabel/Vornabel/Screens/StarMap/qml/StarMapPostcard.qml")),
                                    QSize(1024, 1024), {{QStringLiteral("viewModel"), QVariant::fromValue<QObject*>(&vm)}});
    ASSERT_NE(root, nullptr) << harness.errors().toStdString();
    auto* card = qobject_cast<QQuickItem*>(root);
    EXPECT_EQ(QSizeF(card->width(), card->height()), QSizeF(1024, 1024));
    auto* grid = root->findChild<QQuickItem*>(QStringLiteral("postcardGrid"));
    ASSERT_NE(grid, nullptr);
    EXPECT_EQ(QSizeF(grid->width(), grid->height()), QSizeF(320, 236));
    EXPECT_FALSE(grid->property("glows").toBool());
    QmlHarness::settle(200);
    // Grabbing at 2048 gives a doubled image of the 1024 card. savePostcard writes it at full
    // size, returns false for an empty image, and the copy uses the 1024 grab.
    const QImage doubled = grabItem(card, QSize(2048, 2048));
    EXPECT_EQ(doubled.size(), QSize(2048, 2048));
    const QImage picture = grabItem(card, QSize(1024, 1024));
    harness.savePng(picture, "starmap", "postcard");
    const QString file = QString::fromStdString((screen.dir / "StarMap.png").string());
    EXPECT_TRUE(vm.savePostcard(QVariant::fromValue(doubled), QUrl::fromLocalFile(file)));
    EXPECT_EQ(QImage(file).size(), QSize(2048, 2048));
    EXPECT_FALSE(vm.savePostcard(QVariant::fromValue(QImage()), QUrl::fromLocalFile(file)));
    EXPECT_TRUE(vm.copyPostcard(QVariant::fromValue(picture)));
}

// The window sides the game opens at, smallest to largest.
constexpr int kStarMapScreenSides[] = {400, 558, 870, 1024};

// An empty list joins to "", so a pass compares equal, and a failure prints each problem on its
// own line.
std::string starMapScreenProblemsOf(const QStringList& problems) { return problems.join('\n').toStdString(); }

// Each of the four sides runs with tables 12 and 20. The page and then the sheet are each checked
// while scrolling through their scroll areas, and the confirmation is checked where it opens.
TEST(StarMapScreen, EveryPartFitsEveryWindowSide) {
    for (const int side : kStarMapScreenSides) {
        for (const std::int64_t table : {12, 20}) {
            SCOPED_TRACE(testing::Message() << side << " table " << table);
            const QString name = QString::number(side) + "-" + QString::number(table);
            Screen screen(table);
            TableViewModel vm(screen.profile, screen.progress, screen.context, &screen.defaults, "en_US", screen.clock);
            QmlHarness harness;
            QObject* root = harness.loadUrl(kStarMapScreenPage, QSize(side, side),
                                            {{QStringLiteral("viewModel"), QVariant::fromValue<QObject*>(&vm)}});
            ASSERT_NE(root, nullptr) << harness.errors().toStdString();
            WindowReader w(harness.window());
            test::pump(200);
            auto* page = test::scrollingAreaOf(w.anyNamed(QStringLiteral("markKnownButton")));
            EXPECT_EQ(starMapScreenProblemsOf(test::layoutProblemsWhileScrolling(w, page, "starmap-sides", "map-" + name)), "");

            // The sheet and its confirmation.
            w.click(w.anyNamed(QStringLiteral("markKnownButton")));
            ASSERT_TRUE(waitUntil([&] { return w.named(QStringLiteral("adjustmentSheet")) != nullptr; }));
            test::pump(200);
            auto* sheet = test::scrollingAreaOf(w.anyNamed(QStringLiteral("sheetSaveButton")));
            EXPECT_EQ(starMapScreenProblemsOf(test::layoutProblemsWhileScrolling(w, sheet, "starmap-sides", "sheet-" + name)), "");
            w.click(w.anyNamed(QStringLiteral("sheetSaveButton")));
            ASSERT_TRUE(waitUntil([&] { return w.text(QStringLiteral("Mark Facts Complete?")) != nullptr; }));
            EXPECT_EQ(starMapScreenProblemsOf(w.layoutProblems()), "");
            w.shoot("starmap-sides", "confirm-" + name);
        }
    }
}

// The shared picture holds the whole map, header to address, whatever the table size.
TEST(StarMapScreen, EveryTableFitsThePostcard) {
    // For each table size, the site domain, "Not yet", the title and the number table × table (for
    // example 400 for 20) must be found and lie wholly inside the 1024-point card.
    for (const std::int64_t table : {5, 12, 20}) {
        SCOPED_TRACE(table);
        Screen screen(table);
        TableViewModel vm(screen.profile, screen.progress, screen.context, &screen.defaults, "en_US", screen.clock);
        vm.appeared();
        QmlHarness harness;
        QObject* root = harness.loadUrl(QUrl(QStringLiteral("qrc:/Vornabel/Vornabel/Screens/StarMap/qml/StarMapPostcard.qml")),
                                        QSize(1024, 1024), {{QStringLiteral("viewModel"), QVariant::fromValue<QObject*>(&vm)}});
        ASSERT_NE(root, nullptr) << harness.errors().toStdString();
        WindowReader w(harness.window());
        test::pump(200);
        EXPECT_EQ(starMapScreenProblemsOf(w.layoutProblems()), "");
        for (const QString& text : {vm.siteDomain(), QStringLiteral("Not yet"), QStringLiteral("Mia\u2019s Star Map"),
                                    QString::number(table * table)}) {
            QQuickItem* item = w.text(text);
            ASSERT_NE(item, nullptr) << text.toStdString();
            EXPECT_TRUE(QRectF(0, 0, 1024, 1024).contains(WindowReader::windowRect(item))) << text.toStdString();
        }
        w.shoot("starmap-sides", "postcard-" + QString::number(table));
    }
}

}  // namespace
}  // namespace vornabel
