// The star map in the real game, by mouse and keyboard: from the launch pad, the
// grown-ups' sheet opened, answered and dismissed every way, and back again.
#include <gtest/gtest.h>

#include <QPointer>
#include <QQuickItem>

#include "support/core/TestEnvironment.hpp"
#include "support/quick/GameDriver.hpp"
#include "tests/Vornabel/App/RealInput/Play.hpp"

namespace vornabel::test {
namespace {

// The launch pad is on top (perhaps scrolled, so its close button may be out of sight).
bool starMapRealInputOnLaunchPad(const WindowReader& w) {
    const QQuickItem* close = w.anyNamed(QStringLiteral("launchPad.close"));
    return close && close->isVisible() && !w.text(QStringLiteral("Ada\u2019s Star Map"));
}
bool sheetOpen(const WindowReader& w) { return w.text(QStringLiteral("Mark Complete Through")) != nullptr; }
bool confirming(const WindowReader& w) { return w.text(QStringLiteral("Mark Facts Complete?")) != nullptr; }

void openStarMap(WindowReader& w) {
    w.click(w.anyNamed(QStringLiteral("launchPad.starMap")));
    ASSERT_TRUE(waitUntil([&] { return w.text(QStringLiteral("Ada\u2019s Star Map")) != nullptr; }))
        << w.texts().join(" | ").toStdString();
}

void openSheet(WindowReader& w) {
    w.click(w.anyNamed(QStringLiteral("markKnownButton")));
    ASSERT_TRUE(waitUntil([&] { return sheetOpen(w); }));
}

// The number a cell shows, with the colour it is written in.
QQuickItem* numberOf(QQuickItem* cell) {
    for (auto* child : cell->childItems()) {
        if (!child->isVisible()) continue;
        if (child->property("textFormat").isValid()) return child;
        if (auto* found = numberOf(child)) return found;
    }
    return nullptr;
}

// Marking facts known while the map is open changes its cells in place: the same cell
// items show the new state, and the page stays where it was scrolled.
TEST(StarMapRealInput, MarkingFactsKnownUpdatesTheShownCellsInPlace) {
    TempDir dir;
    GameSession game({dir.path(), 400});
    auto& w = game.reader();
    makeExplorer(w, "Ada");
    openStarMap(w);
    auto* scroller = w.anyNamed(QStringLiteral("starMapScroller"));
    ASSERT_NE(scroller, nullptr);
    QPointer<QQuickItem> marked = w.anyNamed(QStringLiteral("starCell.2x3"));
    QPointer<QQuickItem> beyond = w.anyNamed(QStringLiteral("starCell.5x4"));
    ASSERT_TRUE(marked && beyond);
    ASSERT_NE(numberOf(marked), nullptr);
    const QColor notYet = numberOf(marked)->property("color").value<QColor>();
    EXPECT_EQ(numberOf(marked)->property("text").toString(), QStringLiteral("6"));

    openSheet(w);
    const qreal scrolled = scroller->property("contentY").toReal();
    EXPECT_GT(scrolled, 0) << "the page is scrolled to reach the button";
    w.click(w.named(QStringLiteral("adjustmentSlider"))->property("handle").value<QQuickItem*>());
    for (int i = 0; i < 3; ++i) w.press(Qt::Key_Right);
    w.click(w.named(QStringLiteral("sheetSaveButton")));
    ASSERT_TRUE(waitUntil([&] { return confirming(w); }));
    ASSERT_TRUE(w.clickText(QStringLiteral("Save")));
    ASSERT_TRUE(waitUntil([&] { return !sheetOpen(w); }));
    ASSERT_TRUE(waitUntil([&] { return w.textStarting(QStringLiteral("16 of 36 stars")) != nullptr; }))
        << w.texts().join(" | ").toStdString();

    EXPECT_EQ(scroller->property("contentY").toReal(), scrolled);
    ASSERT_FALSE(marked.isNull()) << "the marked cell kept its item";
    ASSERT_FALSE(beyond.isNull()) << "an unchanged cell kept its item";
    EXPECT_EQ(w.anyNamed(QStringLiteral("starCell.2x3")), marked.data());
    EXPECT_EQ(numberOf(marked)->property("text").toString(), QStringLiteral("6"));
    EXPECT_EQ(numberOf(marked)->property("color").value<QColor>(), QColor(6, 40, 31));
    EXPECT_EQ(numberOf(beyond)->property("color").value<QColor>(), notYet);
    ASSERT_TRUE(w.scrollTo(marked));
    w.shoot("starmap-real", "marked-in-place");
}

TEST(StarMapRealInput, TheMarkKnownSheetAnswersClicksAndKeys) {
    TempDir dir;
    GameSession game({dir.path()});
    auto& w = game.reader();
    makeExplorer(w, "Ada");
    openStarMap(w);
    ASSERT_NE(w.textStarting(QStringLiteral("0 of 36 stars")), nullptr) << w.texts().join(" | ").toStdString();

    // Escape, the sheet's close button, its "Cancel" and its dimmed edge each close it.
    openSheet(w);
    EXPECT_NE(w.text(QStringLiteral("No starting block is complete yet")), nullptr);
    w.shoot("starmap-real", "sheet");
    w.press(Qt::Key_Escape);
    EXPECT_TRUE(waitUntil([&] { return !sheetOpen(w); }));
    EXPECT_NE(w.text(QStringLiteral("Ada\u2019s Star Map")), nullptr) << "Escape closes only the sheet";
    openSheet(w);
    w.click(w.named(QStringLiteral("adjustmentClose")));
    EXPECT_TRUE(waitUntil([&] { return !sheetOpen(w); }));
    openSheet(w);
    ASSERT_TRUE(w.clickText(QStringLiteral("Cancel")));
    EXPECT_TRUE(waitUntil([&] { return !sheetOpen(w); }));
    openSheet(w);
    // A click on the sheet itself keeps it; one on the dimmed edge beside it closes it.
    w.click(w.text(QStringLiteral("Mark Complete Through")));
    EXPECT_TRUE(sheetOpen(w));
    w.clickAt(QPointF(4, game.window()->height() / 2.0));
    EXPECT_TRUE(waitUntil([&] { return !sheetOpen(w); }));

    // The slider takes the arrow keys once clicked.
    openSheet(w);
    auto* slider = w.named(QStringLiteral("adjustmentSlider"));
    ASSERT_NE(slider, nullptr);
    w.click(slider->property("handle").value<QQuickItem*>());
    for (int i = 0; i < 3; ++i) w.press(Qt::Key_Right);
    EXPECT_NE(w.text(QStringLiteral("3 x 3")), nullptr) << w.texts().join(" | ").toStdString();

    // "Save" only asks; the question's "Cancel" and Escape go back to the sheet.
    w.click(w.named(QStringLiteral("sheetSaveButton")));
    ASSERT_TRUE(waitUntil([&] { return confirming(w); }));
    EXPECT_NE(w.text(QStringLiteral("Mark facts from 0 x 0 through 3 x 3 complete. Existing progress will not be lowered.")),
              nullptr);
    w.shoot("starmap-real", "confirmation");
    ASSERT_TRUE(w.clickText(QStringLiteral("Cancel")));
    EXPECT_TRUE(waitUntil([&] { return !confirming(w) && sheetOpen(w); }));
    w.press(Qt::Key_Return);
    ASSERT_TRUE(waitUntil([&] { return confirming(w); }));
    w.press(Qt::Key_Escape);
    EXPECT_TRUE(waitUntil([&] { return !confirming(w) && sheetOpen(w); }));
    EXPECT_NE(w.text(QStringLiteral("3 x 3")), nullptr) << "the choice is kept";
    EXPECT_NE(w.text(QStringLiteral("No starting block is complete yet")), nullptr) << "nothing was saved";

    // Return asks, Return saves: the map shows the sixteen facts known.
    w.press(Qt::Key_Return);
    ASSERT_TRUE(waitUntil([&] { return confirming(w); }));
    w.press(Qt::Key_Return);
    EXPECT_TRUE(waitUntil([&] { return !confirming(w) && !sheetOpen(w); }));
    EXPECT_TRUE(waitUntil([&] { return w.textStarting(QStringLiteral("16 of 36 stars")) != nullptr; }))
        << w.texts().join(" | ").toStdString();
    w.shoot("starmap-real", "after-marking");

    // Saving by clicks: through 4 x 4.
    openSheet(w);
    EXPECT_NE(w.text(QStringLiteral("Complete through 3 x 3")), nullptr);
    w.click(w.named(QStringLiteral("adjustmentSlider"))->property("handle").value<QQuickItem*>());
    w.press(Qt::Key_Right);
    w.click(w.named(QStringLiteral("sheetSaveButton")));
    ASSERT_TRUE(waitUntil([&] { return confirming(w); }));
    ASSERT_TRUE(w.clickText(QStringLiteral("Save")));
    EXPECT_TRUE(waitUntil([&] { return !sheetOpen(w); }));
    EXPECT_TRUE(waitUntil([&] { return w.textStarting(QStringLiteral("25 of 36 stars")) != nullptr; }))
        << w.texts().join(" | ").toStdString();

    // Escape leaves the star map; so does its close button.
    w.press(Qt::Key_Escape);
    EXPECT_TRUE(waitUntil([&] { return starMapRealInputOnLaunchPad(w); }));
    openStarMap(w);
    w.click(w.named(QStringLiteral("starMap.close")));
    EXPECT_TRUE(waitUntil([&] { return starMapRealInputOnLaunchPad(w); }));
}

}  // namespace
}  // namespace vornabel::test
