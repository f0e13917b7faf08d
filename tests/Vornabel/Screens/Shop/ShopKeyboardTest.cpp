// The shop by keyboard, in the real game: Tab reaches the close button, every shelf
// chip and every card once, in reading order, each with its ring for the keys and
// none after a click, at a narrow and a wide window; so does the purchase question.
// With keys alone an explorer opens the shop from its launch pad, buys a thing,
// wears another and comes back; Return on the question's "Cancel" buys nothing. A card
// tried on by keys offers the preview's action one Tab after itself.
#include <gtest/gtest.h>

#include <QQuickItem>
#include <QQuickWindow>

#include "Vornabel/App/Shell/VornabelApp.hpp"
#include "Vornabel/Model/Store/VLProfile.hpp"
#include "Vornabel/Model/Store/VLRecords+WalletEntry.hpp"
#include "Vornabel/Model/Store/VLStore.hpp"
#include "support/core/TestEnvironment.hpp"
#include "support/quick/GameDriver.hpp"
#include "support/quick/KeyboardWalk.hpp"
#include "tests/Vornabel/Screens/ScreenKeys.hpp"

namespace vornabel::test {
namespace {

// Ada, with coins to spend, waiting on the chooser.
void storeShopExplorer(GameSession& game, std::int64_t coins) {
    StoreContext& store = game.app().store().mainContext();
    const Profile ada = storeKeysExplorer(store, "Ada");
    WalletEntry earned;
    earned.id = store.uuids().make();
    earned.profileId = ada.id;
    earned.kind = WalletEntry::Kind::earned;
    earned.coins = coins;
    earned.timestamp = store.clock().now();
    (void)earned.insert(store);
    store.save();
}

QString shopBalance(const WindowReader& w) {
    const QQuickItem* amount = w.named(QStringLiteral("shop.balance"));
    return amount ? amount->property("text").toString() : QString();
}

// From the chooser to Ada's launch pad and into the shop, with the keys.
void keysIntoShop(WindowReader& w) {
    openLaunchPadByKeys(w, "Ada");
    ASSERT_TRUE(tabToLaunchPadButton(w, "launchPad.shop", "Shop")) << keysOn(w);
    w.press(Qt::Key_Return);
    ASSERT_TRUE(waitUntil([&] { return w.named(QStringLiteral("shop.close")) != nullptr; }));
    // The shop opens with the keys on its first control.
    ASSERT_TRUE(keysReach(w, QStringLiteral("shop.close"))) << keysOn(w);
}

// The state line a card shows under its name.
bool shopCardSays(const WindowReader& w, const QString& item, const QString& text) {
    QQuickItem* card = w.anyNamed(QStringLiteral("shop.item.") + item);
    if (!card) return false;
    for (QQuickItem* shown : w.withText(text))
        if (card->isAncestorOf(shown)) return true;
    return false;
}

// The control with the keys stands whole inside the shelves' scrolling area.
bool focusWholeInShelves(const WindowReader& w) {
    const QQuickItem* shelves = w.anyNamed(QStringLiteral("shop.chips"));
    while (shelves && !shelves->inherits("QQuickFlickable")) shelves = shelves->parentItem();
    return shelves && focused(w) && WindowReader::windowRect(shelves).contains(WindowReader::windowRect(focused(w)));
}

class ShopKeyboard : public ::testing::TestWithParam<int> {};

TEST_P(ShopKeyboard, TabReachesEveryChipAndCardInReadingOrderWithItsRing) {
    TempDir dir;
    GameSession game({dir.path(), double(GetParam())});
    auto& w = game.reader();
    storeShopExplorer(game, 600);
    keysIntoShop(w);
    const auto shopControls = [&] {
        QStringList names = shownNamedUnder(
            game.window()->contentItem(),
            {"shop.chip.", "shop.item.", "shop.explorer.", "shop.title.", "shop.shine", "shop.buy", "shop.saveFor",
             "shop.stopSaving", "shop.wear", "shop.cardAction"});
        names << "shop.close";
        return names;
    };

    // The shelf the shop opens on: explorers, ring glows, titles and Shine.
    const QStringList first = shopControls();
    ASSERT_GE(first.filter("shop.chip.").size(), 10) << first.join(", ").toStdString();
    ASSERT_GE(first.filter("shop.explorer.").size(), 4) << first.join(", ").toStdString();
    EXPECT_EQ(walkProblems(w, first, shotAt("shop-explorers", GetParam())), "");

    // A shelf of look cards, shown by Return on its chip: the chip keeps the keys, and a
    // card chosen by Space brings in the preview's action, reached where it stands and
    // again right after the card.
    const QString cheers = QStringLiteral("shop.chip.") + QString::number(1);
    ASSERT_TRUE(tabTo(w, cheers)) << keysOn(w);
    w.press(Qt::Key_Return);
    ASSERT_TRUE(waitUntil([&] { return w.anyNamed(QStringLiteral("shop.item.cheers.pirate")) != nullptr; }));
    EXPECT_EQ(keysOn(w), cheers.toStdString());
    ASSERT_TRUE(tabTo(w, QStringLiteral("shop.item.cheers.pirate"))) << keysOn(w);
    w.press(Qt::Key_Space);
    ASSERT_TRUE(waitUntil([&] { return w.named(QStringLiteral("shop.buy")) != nullptr; }));
    EXPECT_EQ(keysOn(w), "shop.item.cheers.pirate") << "the card keeps the keys after its press";
    EXPECT_TRUE(waitUntil([&] { return focusWholeInShelves(w); })) << "the preview grew over the chosen card";
    EXPECT_EQ(walkProblems(w, shopControls(), shotAt("shop-cheers", GetParam())), "");

    // The purchase question: its two buttons, the keys on "Buy".
    ASSERT_TRUE(tabTo(w, QStringLiteral("shop.buy"), Qt::Key_Backtab)) << keysOn(w);
    w.press(Qt::Key_Return);
    ASSERT_TRUE(waitUntil([&] { return w.text(QStringLiteral("Buy Pirate cheers for 250 coins?")) != nullptr; }));
    EXPECT_TRUE(keysReach(w, QStringLiteral("Buy"))) << keysOn(w);
    EXPECT_EQ(walkProblems(w, {"Buy", "Cancel"}, shotAt("shop-question", GetParam())), "");
    w.press(Qt::Key_Escape);
    ASSERT_TRUE(waitUntil([&] { return w.text(QStringLiteral("Buy Pirate cheers for 250 coins?")) == nullptr; }));
    EXPECT_TRUE(keysReach(w, QStringLiteral("shop.buy"))) << "closing gives the keys back: " << keysOn(w);
    EXPECT_EQ(shopBalance(w), QStringLiteral("600 coins"));
}

INSTANTIATE_TEST_SUITE_P(Sides, ShopKeyboard, ::testing::Values(400, 1024));

TEST(ShopKeyboardPlay, BuyAndWearWithTheKeysAloneAndComeBack) {
    TempDir dir;
    GameSession game({dir.path(), 558});
    auto& w = game.reader();
    MouseEventCounter mouse(game.window());
    storeShopExplorer(game, 600);
    keysIntoShop(w);
    EXPECT_EQ(shopBalance(w), QStringLiteral("600 coins"));

    // Cheers, Pirate cheers, "Buy for 250", then the question's "Buy" by Return.
    ASSERT_TRUE(tabTo(w, QStringLiteral("shop.chip.1"))) << keysOn(w);
    w.press(Qt::Key_Return);
    ASSERT_TRUE(waitUntil([&] { return w.anyNamed(QStringLiteral("shop.item.cheers.pirate")) != nullptr; }));
    ASSERT_TRUE(tabTo(w, QStringLiteral("shop.item.cheers.pirate"))) << keysOn(w);
    w.press(Qt::Key_Return);
    ASSERT_TRUE(waitUntil([&] { return w.named(QStringLiteral("shop.buy")) != nullptr; }));
    ASSERT_TRUE(tabTo(w, QStringLiteral("shop.buy"), Qt::Key_Backtab)) << keysOn(w);
    w.press(Qt::Key_Return);
    ASSERT_TRUE(waitUntil([&] { return w.text(QStringLiteral("Buy Pirate cheers for 250 coins?")) != nullptr; }));
    ASSERT_TRUE(keysReach(w, QStringLiteral("Buy"))) << keysOn(w);

    // Return on the question's "Cancel" cancels: nothing is bought.
    w.press(Qt::Key_Tab);
    ASSERT_EQ(keysOn(w), "Cancel");
    w.press(Qt::Key_Return);
    ASSERT_TRUE(waitUntil([&] { return w.text(QStringLiteral("Buy Pirate cheers for 250 coins?")) == nullptr; }));
    ASSERT_TRUE(keysReach(w, QStringLiteral("shop.buy"))) << keysOn(w);
    EXPECT_EQ(shopBalance(w), QStringLiteral("600 coins"));
    EXPECT_FALSE(shopCardSays(w, QStringLiteral("cheers.pirate"), QStringLiteral("Wearing")));

    // Asked again and answered "Buy": bought and worn; the button is gone, and the keys go
    // back to the card it was for.
    w.press(Qt::Key_Return);
    ASSERT_TRUE(waitUntil([&] { return w.text(QStringLiteral("Buy Pirate cheers for 250 coins?")) != nullptr; }));
    ASSERT_TRUE(keysReach(w, QStringLiteral("Buy"))) << keysOn(w);
    w.press(Qt::Key_Return);
    ASSERT_TRUE(waitUntil([&] { return w.named(QStringLiteral("shop.actionLabel")) != nullptr; }));
    EXPECT_TRUE(eventually([&] { return shopBalance(w); }, QStringLiteral("350 coins")));
    EXPECT_TRUE(waitUntil([&] { return shopCardSays(w, QStringLiteral("cheers.pirate"), QStringLiteral("Wearing")); }));
    EXPECT_TRUE(keysReach(w, QStringLiteral("shop.item.cheers.pirate"))) << keysOn(w);

    // The default cheers worn again by its card and "Wear".
    ASSERT_TRUE(tabTo(w, QStringLiteral("shop.item.cheers.default"))) << keysOn(w);
    w.press(Qt::Key_Space);
    ASSERT_TRUE(waitUntil([&] { return w.named(QStringLiteral("shop.wear")) != nullptr; }));
    ASSERT_TRUE(tabTo(w, QStringLiteral("shop.wear"), Qt::Key_Backtab)) << keysOn(w);
    w.press(Qt::Key_Return);
    EXPECT_TRUE(waitUntil([&] { return shopCardSays(w, QStringLiteral("cheers.default"), QStringLiteral("Wearing")); }));
    EXPECT_TRUE(waitUntil([&] { return shopCardSays(w, QStringLiteral("cheers.pirate"), QStringLiteral("Wear")); }));
    EXPECT_EQ(shopBalance(w), QStringLiteral("350 coins"));
    EXPECT_TRUE(keysReach(w, QStringLiteral("shop.item.cheers.default"))) << keysOn(w);

    // Escape leaves the shop with the keys back on the launch pad's shop button.
    w.press(Qt::Key_Escape);
    ASSERT_TRUE(waitUntil([&] { return w.named(QStringLiteral("shop.close")) == nullptr; }));
    EXPECT_TRUE(waitUntil([&] { return keysOn(w) == "launchPad.shop" || keysOn(w) == "Shop"; })) << keysOn(w);
    EXPECT_EQ(mouse.count, 0) << "a mouse event reached the window";
}

// Tried on by keys, a card offers the preview's action right after itself: one Tab away
// on every kind of card (a look, an explorer, a title, a fun item), with Shift+Tab back
// to the card. Its press does what the preview's button does, the purchase question
// first; then the keys go back to the card, or stay on the action while one still shows.
// Before the keys try a card on, and after a click, the card offers nothing.
class ShopCardActionKeys : public ::testing::TestWithParam<int> {};

TEST_P(ShopCardActionKeys, TheActionOfWhatWasTriedOnIsOneTabFromItsCard) {
    TempDir dir;
    GameSession game({dir.path(), double(GetParam())});
    auto& w = game.reader();
    storeShopExplorer(game, 200);
    keysIntoShop(w);
    const auto offered = [&] { return shownNamedUnder(game.window()->contentItem(), "shop.cardAction"); };
    const auto actionText = [&] {
        const QQuickItem* action = w.named(QStringLiteral("shop.cardAction"));
        return action ? action->property("text").toString() : QString();
    };

    struct Case {
        const char* chip;
        const char* card;
        const char* action;
        const char* question;  // empty: no question, the action is done at once
        const char* balance;   // after the action
        const char* keysAfter; // where the keys are once it is done
        const char* actionAfter;  // the action the card offers then, if any
    };
    const std::vector<Case> cases = {
        {"shop.chip.0", "shop.title.title.space-cadet", "Buy for 80", "Buy Space Cadet", "120 coins",
         "shop.title.title.space-cadet", ""},
        {"shop.chip.0", "shop.explorer.lion", "Wear", "", "120 coins", "shop.explorer.lion", ""},
        {"shop.chip.1", "shop.item.cheers.pirate", "Save for this", "", "120 coins", "shop.cardAction", "Stop saving"},
        // An expendable can be bought again: the action stays, and so do the keys.
        {"shop.chip.4", "shop.item.fun.popper", "Buy for 40", "Buy Party Popper", "80 coins", "shop.cardAction",
         "Buy for 40"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.card);
        const QString card = QString::fromLatin1(c.card);
        ASSERT_TRUE(tabTo(w, QString::fromLatin1(c.chip))) << keysOn(w);
        w.press(Qt::Key_Return);
        ASSERT_TRUE(waitUntil([&] { return w.anyNamed(card) != nullptr; }));
        ASSERT_TRUE(tabTo(w, card)) << keysOn(w);
        EXPECT_TRUE(offered().isEmpty()) << "offered before the keys tried it on: " << offered().join(", ").toStdString();

        w.press(Qt::Key_Return);
        ASSERT_TRUE(waitUntil([&] { return actionText() == QString::fromLatin1(c.action); }))
            << actionText().toStdString();
        EXPECT_EQ(keysOn(w), c.card) << "trying on keeps the keys on the card";
        w.press(Qt::Key_Tab);
        ASSERT_TRUE(keysReach(w, QStringLiteral("shop.cardAction"))) << keysOn(w);
        const QList<QQuickItem*> around = {w.named(card), focused(w)};
        EXPECT_EQ(readingOrderProblems(around).join('\n').toStdString(), "");
        EXPECT_TRUE(w.isShown(focused(w)));
        w.shoot(QStringLiteral("shop-keys"), shotAt(QStringLiteral("card-action-") + card, GetParam()));
        w.press(Qt::Key_Backtab);
        EXPECT_TRUE(keysReach(w, card)) << keysOn(w);
        w.press(Qt::Key_Tab);
        ASSERT_TRUE(keysReach(w, QStringLiteral("shop.cardAction"))) << keysOn(w);

        w.press(Qt::Key_Return);
        if (*c.question) {
            ASSERT_TRUE(waitUntil([&] { return w.textStarting(QString::fromLatin1(c.question)) != nullptr; }));
            ASSERT_TRUE(keysReach(w, QStringLiteral("Buy"))) << keysOn(w);
            w.press(Qt::Key_Return);
            ASSERT_TRUE(waitUntil([&] { return w.textStarting(QString::fromLatin1(c.question)) == nullptr; }));
        }
        EXPECT_TRUE(eventually([&] { return shopBalance(w); }, QString::fromLatin1(c.balance)));
        EXPECT_TRUE(keysReach(w, QString::fromLatin1(c.keysAfter))) << keysOn(w);
        EXPECT_TRUE(eventually(actionText, QString::fromLatin1(c.actionAfter)));
    }

    // A card chosen by the mouse offers nothing: the mouse keeps the preview's button alone.
    ASSERT_TRUE(tabTo(w, QStringLiteral("shop.chip.1"))) << keysOn(w);
    w.press(Qt::Key_Return);
    ASSERT_TRUE(waitUntil([&] { return w.anyNamed(QStringLiteral("shop.item.cheers.mission-control")) != nullptr; }));
    ASSERT_TRUE(w.scrollTo(w.anyNamed(QStringLiteral("shop.item.cheers.mission-control"))));
    w.click(w.named(QStringLiteral("shop.item.cheers.mission-control")));
    ASSERT_TRUE(waitUntil([&] { return w.named(QStringLiteral("shop.saveFor")) != nullptr; }));
    EXPECT_TRUE(offered().isEmpty()) << offered().join(", ").toStdString();
}

INSTANTIATE_TEST_SUITE_P(Sides, ShopCardActionKeys, ::testing::Values(400, 558, 870, 1024));

}  // namespace
}  // namespace vornabel::test
