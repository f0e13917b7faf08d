// The mission setup card through the window at every side the game opens, on the new
// explorer's form and on the launch pad of one who has not flown yet, with its values as
// they come and at their widest: each row's
// label shows whole, each value fits its column, the buttons keep their 52 points and
// the rows' buttons stand in two straight columns.
#include <gtest/gtest.h>

#include <QQuickItem>
#include <cmath>
#include <optional>

#include "support/core/TestEnvironment.hpp"
#include "support/quick/GameDriver.hpp"
#include "tests/Vornabel/Screens/ScreenKeys.hpp"

namespace vornabel::test {
namespace {

const QStringList kSetupRows = {"Questions", "Table", "Head start"};

// The shown text item under `item` that reads `text`, or null.
QQuickItem* setupTextUnder(QQuickItem* item, const QString& text) {
    if (!item || !item->isVisible()) return nullptr;
    if (item->inherits("QQuickText") && item->property("text").toString() == text) return item;
    for (QQuickItem* child : item->childItems())
        if (QQuickItem* found = setupTextUnder(child, text)) return found;
    return nullptr;
}

// The item with this name on the page that shows (the launch pad keeps the card of its
// other layout hidden), on screen or scrolled away.
QQuickItem* setupNamed(const WindowReader& w, const QString& name) { return w.visibleNamed(name); }

QString setupValue(const WindowReader& w, const QString& row) {
    QQuickItem* stepper = setupNamed(w, "setup." + row);
    return stepper ? stepper->property("value").toString() : QString();
}

// "More" clicked until it turns off; the value the row ends on. The rows are made again
// with each change, so each click finds its button anew.
QString raiseSetupRow(WindowReader& w, const QString& row) {
    for (int click = 0; click < 40; ++click) {
        QQuickItem* more = setupNamed(w, "setup." + row + ".more");
        if (!more || !more->isEnabled()) break;
        if (!w.scrollTo(more)) return "out of reach";
        const QString before = setupValue(w, row);
        w.click(more);
        if (!waitUntil([&] { return setupValue(w, row) != before; })) return "a click did not land";
    }
    return setupValue(w, row);
}

// What is wrong with the card's rows as they stand; empty when nothing is.
QStringList setupRowProblems(WindowReader& w) {
    QStringList problems;
    std::optional<double> fewerX;
    std::optional<double> moreX;
    for (const QString& row : kSetupRows) {
        QQuickItem* stepper = setupNamed(w, "setup." + row);
        if (!stepper) {
            problems << row + ": not shown";
            continue;
        }
        const QRectF rowBox = WindowReader::windowRect(stepper);
        QQuickItem* label = setupTextUnder(stepper, row);
        if (!label) problems << row + ": no label";
        else if (label->property("truncated").toBool()) problems << row + ": the label is cut short";
        else if (label->property("contentWidth").toReal() > label->width() + 0.5) problems << row + ": the label runs over";
        const QString value = stepper->property("value").toString();
        QQuickItem* shown = setupTextUnder(stepper, value);
        if (!shown) problems << row + ": no value";
        else if (shown->property("contentWidth").toReal() > shown->width() + 0.5)
            problems << row + ": the value " + value + " is wider than its column";
        QQuickItem* fewer = setupNamed(w, "setup." + row + ".fewer");
        QQuickItem* more = setupNamed(w, "setup." + row + ".more");
        if (!fewer || !more) {
            problems << row + ": a button is missing";
            continue;
        }
        for (QQuickItem* button : {fewer, more})
            if (button->width() != 52 || button->height() != 52)
                problems << row + ": a button is " + QString::number(button->width()) + " wide";
        if (label && WindowReader::windowRect(label).right() > WindowReader::windowRect(fewer).left())
            problems << row + ": the label reaches under \"Fewer\"";
        if (!rowBox.contains(WindowReader::windowRect(more))) problems << row + ": \"More\" stands outside the row";
        const double atFewer = WindowReader::windowRect(fewer).left();
        const double atMore = WindowReader::windowRect(more).left();
        if (fewerX && (std::abs(*fewerX - atFewer) > 0.5 || std::abs(*moreX - atMore) > 0.5))
            problems << row + ": its buttons are out of line with the rows above";
        fewerX = atFewer;
        moreX = atMore;
    }
    return problems;
}

// The card brought into view, its rows and the window checked, and a picture.
void expectSetupCardWhole(WindowReader& w, const QString& shot) {
    ASSERT_TRUE(w.scrollTo(setupNamed(w, "setup.Head start")));
    ASSERT_TRUE(w.waitStill());
    EXPECT_EQ(setupRowProblems(w).join("\n").toStdString(), "") << shot.toStdString();
    EXPECT_EQ(w.layoutProblems().join("\n").toStdString(), "") << shot.toStdString();
    w.shoot("launchpad", shot);
}

class LaunchPadWindow : public ::testing::TestWithParam<int> {};

TEST_P(LaunchPadWindow, TheSetupRowsShowWhole) {
    const int side = GetParam();
    TempDir dir;
    GameSession game({dir.path(), static_cast<double>(side)});
    auto& w = game.reader();
    storeKeysExplorer(game.app().store().mainContext(), "Ada", 100, 20);
    ASSERT_TRUE(waitUntil([&] { return w.anyText("Ada") != nullptr; }));

    ASSERT_TRUE(w.clickText("New explorer"));
    ASSERT_TRUE(waitUntil([&] { return w.named("launchPad.name") != nullptr; }));
    ASSERT_TRUE(w.waitStill());
    // The values as they come, then at their widest.
    expectSetupCardWhole(w, QStringLiteral("setup-new-explorer-first-%1").arg(side));
    EXPECT_EQ(raiseSetupRow(w, "Questions").toStdString(), "100");
    EXPECT_EQ(raiseSetupRow(w, "Table").toStdString(), "20 \u00D7 20");
    EXPECT_EQ(raiseSetupRow(w, "Head start").toStdString(), "20 \u00D7 20");
    expectSetupCardWhole(w, QStringLiteral("setup-new-explorer-%1").arg(side));

    // The launch pad of an explorer who has not flown yet, on the largest table.
    w.press(Qt::Key_Escape);
    ASSERT_TRUE(waitUntil([&] { return w.anyText("Who's flying today?") != nullptr; }));
    ASSERT_TRUE(w.clickText("Ada"));
    ASSERT_TRUE(waitUntil([&] { return w.named("launchPad.close") != nullptr; }));
    ASSERT_TRUE(w.waitStill());
    EXPECT_EQ(setupValue(w, "Questions").toStdString(), "100");
    EXPECT_EQ(setupValue(w, "Table").toStdString(), "20 \u00D7 20");
    EXPECT_EQ(raiseSetupRow(w, "Head start").toStdString(), "20 \u00D7 20");
    expectSetupCardWhole(w, QStringLiteral("setup-launch-pad-%1").arg(side));
}

INSTANTIATE_TEST_SUITE_P(Sides, LaunchPadWindow, ::testing::Values(400, 558, 870, 1024));

}  // namespace
}  // namespace vornabel::test
