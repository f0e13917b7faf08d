// The launch pad by keyboard, at a narrow and a wide window: an explorer with coins,
// every fun chip and a wish. Tab reaches each control once in reading order with its
// ring; a chip pressed by the keys keeps them near; every screen the launch pad opens
// gives the keys back to the control that opened it; Escape closes the launch pad, and
// cancels a new explorer's.
#include <gtest/gtest.h>

#include <QQuickItem>

#include "Vornabel/App/Controls/FocusRoad.hpp"
#include "Vornabel/App/Shell/VornabelApp.hpp"
#include "Vornabel/Model/Shop/VLShopCatalog.hpp"
#include "Vornabel/Model/Store/VLLoadout.hpp"
#include "Vornabel/Model/Store/VLRecords+WalletEntry.hpp"
#include "Vornabel/Model/Store/VLWalletEntry.hpp"
#include "support/core/TestEnvironment.hpp"
#include "tests/Vornabel/Screens/ScreenKeys.hpp"

namespace vornabel::test {
namespace {

// Ada, who has not flown yet, with two of each fun item the launch pad fires or arms,
// and a wish open at her level that she has half the coins for.
void storeSavingExplorer(StoreContext& store) {
    const Profile ada = storeKeysExplorer(store, "Ada");
    const ShopItem* wished = nullptr;
    for (const auto& item : ShopCatalog::shared().items())
        if (!item.isDefault && !item.isExpendable && item.levelGate < 1 && item.price > 1 &&
            (!wished || item.price < wished->price)) wished = &item;
    ASSERT_NE(wished, nullptr);
    const auto entry = [&](WalletEntry::Kind kind, const std::string& item, std::int64_t coins, std::int64_t quantity) {
        WalletEntry e;
        e.id = quorin::Uuid::random();
        e.profileId = ada.id;
        e.kind = kind;
        e.itemID = item;
        e.coins = coins;
        e.quantity = quantity;
        if (kind == WalletEntry::Kind::bought) e.detail.consumable = true;
        (void)e.insert(store);
    };
    entry(WalletEntry::Kind::earned, "", wished->price / 2, 1);
    for (const char* fun : {"fun.meteors", "fun.shield", "fun.golden"}) entry(WalletEntry::Kind::bought, fun, 0, 2);
    Loadout loadout;
    loadout.id = quorin::Uuid::random();
    loadout.profileId = ada.id;
    loadout.wishItemID = wished->id;
    loadout.save(store, true);
    store.save();
}

class LaunchPadKeys : public ::testing::TestWithParam<double> {
protected:
    LaunchPadKeys() : game({dir.path(), GetParam()}) {
        storeSavingExplorer(game.app().store().mainContext());
    }
    TempDir dir;
    GameSession game;
};

TEST_P(LaunchPadKeys, EveryControlInReadingOrderWithItsRing) {
    auto& w = game.reader();
    openLaunchPadByKeys(w, "Ada");
    ASSERT_NE(w.anyNamed("launchPad.wish"), nullptr) << "no wish card";
    // The launch pad opens with the keys on its first control.
    EXPECT_TRUE(keysReach(w, "launchPad.close")) << keysOn(w);
    EXPECT_EQ(walkProblems(w, {"launchPad.close", "launchPad.trophies", "launchPad.grownUps", "launchPad.avatar", "chip.fun.meteors",
                      "chip.fun.shield", "chip.fun.golden", "launchPad.wish", "setup.Questions.fewer",
                      "setup.Questions.more", "setup.Table.fewer", "setup.Table.more", "setup.Head start.more", "launchPad.starMap",
                      "launchPad.shop", "launchPad.launch"}, shotAt("launch-pad", GetParam())), "");
}

// A chip the keys press is made again with its new label (or is off while its shower
// plays): the keys stay on it, or move on to a control, and are never lost.
TEST_P(LaunchPadKeys, AChipPressedByTheKeysKeepsThem) {
    auto& w = game.reader();
    openLaunchPadByKeys(w, "Ada");
    const auto label = [&](const char* name) {
        const QQuickItem* chip = w.named(name);
        return chip ? chip->property("text").toString().toStdString() : std::string();
    };

    ASSERT_TRUE(tabTo(w, "chip.fun.shield")) << keysOn(w);
    w.press(Qt::Key_Space);
    EXPECT_TRUE(eventually([&] { return label("chip.fun.shield"); }, "Shield ready"));
    EXPECT_TRUE(keysReach(w, "chip.fun.shield")) << keysOn(w);
    w.press(Qt::Key_Return);
    EXPECT_TRUE(eventually([&] { return label("chip.fun.shield"); }, "Shield (2)"));
    EXPECT_TRUE(keysReach(w, "chip.fun.shield")) << keysOn(w);

    ASSERT_TRUE(tabTo(w, "chip.fun.meteors", Qt::Key_Backtab)) << keysOn(w);
    w.press(Qt::Key_Return);
    EXPECT_TRUE(eventually([&] { return label("chip.fun.meteors"); }, "Meteors (1)"));
    // Off while its shower plays: the keys rest on it, and Tab goes on from there.
    EXPECT_TRUE(keysReach(w, "chip.fun.meteors")) << keysOn(w);
    w.press(Qt::Key_Tab);
    EXPECT_TRUE(keysReach(w, "chip.fun.shield")) << keysOn(w);
}

// A stepper is one control for the keys. A button pressed to its limit turns off and
// keeps the keys and its ring, so the same key pressed again does nothing: six Spaces
// on "Fewer" from 30 questions end at 10 (they went back up to 50 when the keys moved
// on to "More"). Up and "+" raise the value, Down and "-" lower it, from either button,
// and never scroll the page; Tab goes on from an off button.
TEST_P(LaunchPadKeys, AStepperPressedToItsLimitKeepsTheKeys) {
    auto& w = game.reader();
    openLaunchPadByKeys(w, "Ada");
    FocusRoad* road = FocusRoad::of(game.window());
    const auto value = [&](const QString& row) {
        const QQuickItem* stepper = w.anyNamed("setup." + row);
        return stepper ? stepper->property("value").toString().toStdString() : std::string("(none)");
    };
    const auto restsOn = [&](const QString& name) {
        return waitUntil([&] { return road->parkedItem() && road->parkedItem() == w.anyNamed(name); });
    };
    ASSERT_TRUE(tabTo(w, "setup.Questions.fewer")) << keysOn(w);
    ASSERT_EQ(value("Questions"), "30");
    for (int i = 0; i < 6; ++i) w.press(Qt::Key_Space);
    EXPECT_TRUE(eventually([&] { return value("Questions"); }, "10"));
    EXPECT_TRUE(restsOn("setup.Questions.fewer")) << keysOn(w);
    EXPECT_EQ(road->keyboardItem(), w.anyNamed("setup.Questions.fewer")) << "its ring went";
    w.press(Qt::Key_Return);
    EXPECT_EQ(value("Questions"), "10");

    // The arrows from the off button: on again, it has the keys back.
    const QRectF where = WindowReader::windowRect(w.anyNamed("setup.Questions"));
    w.press(Qt::Key_Up);
    EXPECT_TRUE(eventually([&] { return value("Questions"); }, "20"));
    EXPECT_TRUE(waitUntil([&] { return game.window()->activeFocusItem() == w.anyNamed("setup.Questions.fewer"); }))
        << keysOn(w);
    for (const Qt::Key key : {Qt::Key_Down, Qt::Key_Minus, Qt::Key_Down}) w.press(key);
    EXPECT_TRUE(eventually([&] { return value("Questions"); }, "10"));
    EXPECT_TRUE(restsOn("setup.Questions.fewer")) << keysOn(w);
    EXPECT_EQ(WindowReader::windowRect(w.anyNamed("setup.Questions")).top(), where.top()) << "the arrows scrolled the page";

    // Tab goes on from it; "+" on "More" raises the value.
    w.press(Qt::Key_Tab);
    EXPECT_TRUE(keysReach(w, "setup.Questions.more")) << keysOn(w);
    w.press(Qt::Key_Plus, Qt::ShiftModifier);
    EXPECT_TRUE(eventually([&] { return value("Questions"); }, "20"));

    // "More" pressed to the largest table keeps the keys too; Tab goes on to the next row.
    ASSERT_TRUE(tabTo(w, "setup.Table.more")) << keysOn(w);
    for (int i = 0; i < 14; ++i) w.press(Qt::Key_Space);
    EXPECT_TRUE(eventually([&] { return value("Table"); }, "20 \u00D7 20"));
    EXPECT_TRUE(restsOn("setup.Table.more")) << keysOn(w);
    w.press(Qt::Key_Tab);
    EXPECT_TRUE(keysReach(w, "setup.Head start.more")) << keysOn(w);
}

// Each screen the launch pad opens, opened by Return and left by Escape, gives the keys
// back to the control that opened it; Escape on the launch pad goes back to the chooser
// with the keys on the explorer's card.
TEST_P(LaunchPadKeys, EveryScreenItOpensGivesTheKeysBack) {
    auto& w = game.reader();
    MouseEventCounter mouse(game.window());
    openLaunchPadByKeys(w, "Ada");
    struct Opens {
        const char* control;
        const char* marker;  // a control of the screen it opens
    };
    for (const Opens& opens : {Opens{"launchPad.trophies", "trophyCase.close"}, Opens{"launchPad.grownUps", "grownUps.back"},
                               Opens{"launchPad.avatar", "shop.close"}, Opens{"launchPad.wish", "shop.close"},
                               Opens{"launchPad.starMap", "starMap.close"}, Opens{"launchPad.shop", "shop.close"}}) {
        SCOPED_TRACE(opens.control);
        ASSERT_TRUE(tabTo(w, opens.control)) << keysOn(w);
        w.press(Qt::Key_Return);
        ASSERT_TRUE(waitUntil([&] { return w.named(opens.marker) != nullptr; })) << w.texts().join(" | ").toStdString();
        w.settle();
        w.press(Qt::Key_Escape);
        EXPECT_TRUE(waitUntil([&] { return !w.named(opens.marker) && controlName(focused(w)) == opens.control; }))
            << keysOn(w) << ": " << w.texts().join(" | ").toStdString();
    }
    w.press(Qt::Key_Escape);
    ASSERT_TRUE(waitUntil([&] { return w.text("Who's flying today?") != nullptr; }));
    EXPECT_TRUE(keysReach(w, "chooser.card.Ada")) << keysOn(w);
    EXPECT_EQ(mouse.count, 0) << "a mouse event reached the window";
}

// Escape on a new explorer's launch pad is its "Cancel": no explorer is made, and the
// keys are back on "New explorer".
TEST_P(LaunchPadKeys, EscapeCancelsANewExplorer) {
    auto& w = game.reader();
    ASSERT_TRUE(waitUntil([&] { return w.named("chooser.card.Ada") != nullptr; }));
    ASSERT_TRUE(tabTo(w, "chooser.newExplorer")) << keysOn(w);
    w.press(Qt::Key_Return);
    ASSERT_TRUE(keysReach(w, "launchPad.name")) << keysOn(w);
    w.type("Bo");
    w.press(Qt::Key_Escape);
    ASSERT_TRUE(waitUntil([&] { return w.text("Who's flying today?") != nullptr; }));
    EXPECT_TRUE(keysReach(w, "chooser.newExplorer")) << keysOn(w);
    EXPECT_EQ(w.anyNamed("chooser.card.Bo"), nullptr) << "Escape made the explorer";
}

INSTANTIATE_TEST_SUITE_P(Sides, LaunchPadKeys, ::testing::Values(400.0, 1024.0));

}  // namespace
}  // namespace vornabel::test
