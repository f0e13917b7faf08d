// The star map in the real game, by mouse and keyboard: from the launch pad, the
// grown-ups' sheet opened, answered and dismissed every way, and back again.
#include <gtest/gtest.h>

#include "support/core/TestEnvironment.hpp"
#include "support/quick/GameDriver.hpp"
#include "tests/Vornabel/App/RealInput/Play.hpp"

namespace vornabel::test {
namespace {

// The launch pad is on top (perhaps scrolled, so its close button may be out of sight).
bool onLaunchPad(const WindowReader& w) {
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
    EXPECT_NE(w.textStarting(QStringLiteral("16 of 36 stars")), nullptr) << w.texts().join(" | ").toStdString();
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
    EXPECT_NE(w.textStarting(QStringLiteral("25 of 36 stars")), nullptr) << w.texts().join(" | ").toStdString();

    // Escape leaves the star map; so does its close button.
    w.press(Qt::Key_Escape);
    EXPECT_TRUE(waitUntil([&] { return onLaunchPad(w); }));
    openStarMap(w);
    w.click(w.named(QStringLiteral("starMap.close")));
    EXPECT_TRUE(waitUntil([&] { return onLaunchPad(w); }));
}

}  // namespace
}  // namespace vornabel::test
