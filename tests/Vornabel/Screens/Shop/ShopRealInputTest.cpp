// The shop in the real game, by mouse and keyboard: an explorer made on the
// chooser, coins booked into its store file between two sessions, then things
// bought by clicks and by Return, and the shop left by its close button and Escape.
#include <gtest/gtest.h>

#include <QPointer>

#include "Vornabel/Model/Store/VLRecords+Profile.hpp"
#include "Vornabel/Model/Store/VLRecords+WalletEntry.hpp"
#include "Vornabel/Model/Store/VLStore.hpp"
#include "support/core/TestEnvironment.hpp"
#include "support/quick/GameDriver.hpp"
#include "support/quick/LayoutSweep.hpp"
#include "tests/Vornabel/App/RealInput/Play.hpp"

namespace vornabel::test {
namespace {

// Books coins for the named explorer as a finished mission would.
void earn(const std::filesystem::path& storeFile, const std::string& name, std::int64_t coins) {
    ModelContainer container(storeFile);
    StoreContext& store = container.mainContext();
    for (const ProfileRecord& profile : ProfileRecord::fetchAll(store)) {
        if (profile.name != name) continue;
        WalletEntry earned;
        earned.profileId = profile.id;
        earned.kind = WalletEntry::Kind::earned;
        earned.coins = coins;
        earned.timestamp = 700000000;
        (void)earned.insert(store);
        store.save();
        return;
    }
    ADD_FAILURE() << "no explorer " << name;
}

// The launch pad is on top (perhaps scrolled, so its close button may be out of sight).
bool onLaunchPad(const WindowReader& w) {
    const QQuickItem* close = w.anyNamed(QStringLiteral("launchPad.close"));
    return close && close->isVisible() && !w.named(QStringLiteral("shop.close"));
}

QString balance(const WindowReader& w) {
    const QQuickItem* amount = w.named(QStringLiteral("shop.balance"));
    return amount ? amount->property("text").toString() : QString();
}

void openShop(WindowReader& w) {
    w.click(w.anyNamed(QStringLiteral("launchPad.shop")));
    ASSERT_TRUE(waitUntil([&] { return w.named(QStringLiteral("shop.close")) != nullptr; }))
        << w.texts().join(" | ").toStdString();
}

// Shows a shelf by its chip and picks a card on it.
void pick(WindowReader& w, const QString& shelf, const QString& item) {
    QQuickItem* chip = w.anyText(shelf);
    ASSERT_NE(chip, nullptr);
    w.scrollTo(chip);
    w.click(chip);
    // The shelf's cards are laid out a moment after its chip is clicked.
    QQuickItem* card = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (card = w.anyNamed(QStringLiteral("shop.item.") + item)) != nullptr; })) << item.toStdString();
    w.scrollTo(card);
    w.click(card);
}

// The state line a card on the shelf shows under its name.
bool cardSays(const WindowReader& w, const QString& item, const QString& text) {
    QQuickItem* card = w.anyNamed(QStringLiteral("shop.item.") + item);
    if (!card) return false;
    for (QQuickItem* shown : w.withText(text))
        if (card->isAncestorOf(shown)) return true;
    return false;
}

TEST(ShopRealInput, ThingsAreBoughtByClicksAndKeysAndStayWorn) {
    TempDir dir;
    {
        GameSession game({dir.path()});
        makeExplorer(game.reader(), "Ada");
    }
    earn(dir / "default.store", "Ada", 600);

    GameSession game({dir.path()});
    auto& w = game.reader();
    ASSERT_TRUE(waitUntil([&] { return w.text(QStringLiteral("Ada")) != nullptr; }));
    ASSERT_TRUE(w.clickText(QStringLiteral("Ada")));
    ASSERT_TRUE(waitUntil([&] { return onLaunchPad(w); }));
    openShop(w);
    EXPECT_EQ(balance(w), QStringLiteral("600 coins"));

    // Clicks: the card, "Buy for 250", then the question's "Buy".
    pick(w, QStringLiteral("Cheers"), QStringLiteral("cheers.pirate"));
    ASSERT_TRUE(waitUntil([&] { return w.named(QStringLiteral("shop.buy")) != nullptr; }));
    EXPECT_NE(w.text(QStringLiteral("Buy for 250")), nullptr);
    w.click(w.named(QStringLiteral("shop.buy")));
    ASSERT_TRUE(waitUntil([&] { return w.text(QStringLiteral("Buy Pirate cheers for 250 coins?")) != nullptr; }));
    EXPECT_NE(w.text(QStringLiteral("You\u2019ll have 350 coins left.")), nullptr);
    w.shoot("shop-real", "question");
    // Escape answers "Cancel": nothing is booked.
    w.press(Qt::Key_Escape);
    ASSERT_TRUE(waitUntil([&] { return w.named(QStringLiteral("shop.buy")) != nullptr; }));
    EXPECT_EQ(balance(w), QStringLiteral("600 coins"));
    w.click(w.named(QStringLiteral("shop.buy")));
    ASSERT_TRUE(waitUntil([&] { return w.text(QStringLiteral("Buy Pirate cheers for 250 coins?")) != nullptr; }));
    ASSERT_TRUE(w.clickText(QStringLiteral("Buy")));
    ASSERT_TRUE(waitUntil([&] { return w.named(QStringLiteral("shop.actionLabel")) != nullptr; }));
    EXPECT_EQ(balance(w), QStringLiteral("350 coins"));
    EXPECT_NE(w.text(QStringLiteral("Wearing")), nullptr);
    EXPECT_TRUE(cardSays(w, QStringLiteral("cheers.pirate"), QStringLiteral("Wearing")));
    w.shoot("shop-real", "bought-by-clicks");

    // Keys: Return answers "Buy".
    pick(w, QStringLiteral("Cheers"), QStringLiteral("cheers.mission-control"));
    ASSERT_TRUE(waitUntil([&] { return w.named(QStringLiteral("shop.buy")) != nullptr; }));
    w.click(w.named(QStringLiteral("shop.buy")));
    ASSERT_TRUE(waitUntil([&] { return w.text(QStringLiteral("Buy Mission Control cheers for 150 coins?")) != nullptr; }))
        << w.texts().join(" | ").toStdString();
    w.press(Qt::Key_Return);
    ASSERT_TRUE(waitUntil([&] { return w.named(QStringLiteral("shop.actionLabel")) != nullptr; }));
    EXPECT_EQ(balance(w), QStringLiteral("200 coins"));
    EXPECT_TRUE(cardSays(w, QStringLiteral("cheers.mission-control"), QStringLiteral("Wearing")));
    EXPECT_FALSE(cardSays(w, QStringLiteral("cheers.pirate"), QStringLiteral("Wearing")));

    // The close button leaves; back in, the last bought is what the explorer wears.
    w.click(w.named(QStringLiteral("shop.close")));
    ASSERT_TRUE(waitUntil([&] { return onLaunchPad(w); }));
    openShop(w);
    EXPECT_EQ(balance(w), QStringLiteral("200 coins"));
    QQuickItem* chip = w.anyText(QStringLiteral("Cheers"));
    w.scrollTo(chip);
    w.click(chip);
    EXPECT_TRUE(waitUntil([&] { return cardSays(w, QStringLiteral("cheers.mission-control"), QStringLiteral("Wearing")); }));
    w.shoot("shop-real", "worn-after-reopening");

    // Escape leaves the shop.
    w.press(Qt::Key_Escape);
    EXPECT_TRUE(waitUntil([&] { return onLaunchPad(w); }));
}

// A purchase and a wear change the cards where they stand: the shelves stay
// scrolled where they were and each card (the same item, not a new one) shows
// its new state, the bought one and the ones whose price is now out of reach.
TEST(ShopRealInput, BuyingAndWearingUpdateTheCardsInPlace) {
    TempDir dir;
    {
        GameSession game({dir.path(), 558});
        makeExplorer(game.reader(), "Ada");
    }
    earn(dir / "default.store", "Ada", 300);

    GameSession game({dir.path(), 558});
    auto& w = game.reader();
    ASSERT_TRUE(waitUntil([&] { return w.text(QStringLiteral("Ada")) != nullptr; }));
    ASSERT_TRUE(w.clickText(QStringLiteral("Ada")));
    ASSERT_TRUE(waitUntil([&] { return onLaunchPad(w); }));
    openShop(w);

    QQuickItem* chip = w.anyText(QStringLiteral("Cheers"));
    ASSERT_NE(chip, nullptr);
    w.scrollTo(chip);
    w.click(chip);
    const QString bought = QStringLiteral("shop.item.cheers.mission-control");
    ASSERT_TRUE(waitUntil([&] { return w.anyNamed(bought) != nullptr; }));
    auto* shelves = qobject_cast<QQuickItem*>(scrollingAreaOf(w.anyNamed(QStringLiteral("shop.chips"))));
    ASSERT_NE(shelves, nullptr);
    // Down to the last card, so the shelves stand scrolled.
    QQuickItem* last = w.anyNamed(QStringLiteral("shop.item.cheers.royal"));
    ASSERT_TRUE(w.scrollTo(last));
    w.settle();
    const qreal scrolled = shelves->property("contentY").toReal();
    ASSERT_GT(scrolled, 0.0);

    const QPointer<QQuickItem> card = w.named(bought);
    const QPointer<QQuickItem> dearer = w.named(QStringLiteral("shop.item.cheers.pirate"));
    const QPointer<QQuickItem> worn = w.named(QStringLiteral("shop.item.cheers.default"));
    const QPointer<QQuickItem> chipText = w.anyText(QStringLiteral("Cheers"));
    ASSERT_TRUE(card && dearer && worn && chipText);
    EXPECT_TRUE(cardSays(w, QStringLiteral("cheers.pirate"), QStringLiteral("250")));
    EXPECT_TRUE(cardSays(w, QStringLiteral("cheers.default"), QStringLiteral("Wearing")));

    // Bought by a click on the card and on "Buy for 150", confirmed by Return.
    w.click(card);
    ASSERT_TRUE(waitUntil([&] { return w.named(QStringLiteral("shop.buy")) != nullptr; }));
    w.click(w.named(QStringLiteral("shop.buy")));
    ASSERT_TRUE(waitUntil([&] { return w.text(QStringLiteral("Buy Mission Control cheers for 150 coins?")) != nullptr; }));
    w.press(Qt::Key_Return);
    ASSERT_TRUE(waitUntil([&] { return w.named(QStringLiteral("shop.actionLabel")) != nullptr; }));
    w.settle();
    EXPECT_EQ(balance(w), QStringLiteral("150 coins"));
    EXPECT_EQ(shelves->property("contentY").toReal(), scrolled);
    ASSERT_TRUE(card && dearer && worn);
    EXPECT_EQ(w.anyNamed(bought), card.data());
    EXPECT_EQ(w.anyNamed(QStringLiteral("shop.item.cheers.pirate")), dearer.data());
    EXPECT_TRUE(cardSays(w, QStringLiteral("cheers.mission-control"), QStringLiteral("Wearing")));
    EXPECT_TRUE(cardSays(w, QStringLiteral("cheers.pirate"), QStringLiteral("Need 100 more")));
    EXPECT_TRUE(cardSays(w, QStringLiteral("cheers.default"), QStringLiteral("Wear")));
    EXPECT_TRUE(chipText) << "the shelf chips were made again";
    w.shoot("shop-real", "bought-in-place");

    // Back to the default cheers by its card and "Wear".
    w.click(worn);
    ASSERT_TRUE(waitUntil([&] { return w.named(QStringLiteral("shop.wear")) != nullptr; }));
    w.click(w.named(QStringLiteral("shop.wear")));
    ASSERT_TRUE(waitUntil([&] { return cardSays(w, QStringLiteral("cheers.default"), QStringLiteral("Wearing")); }));
    w.settle();
    EXPECT_EQ(shelves->property("contentY").toReal(), scrolled);
    ASSERT_TRUE(card && worn);
    EXPECT_EQ(w.anyNamed(QStringLiteral("shop.item.cheers.default")), worn.data());
    EXPECT_TRUE(cardSays(w, QStringLiteral("cheers.mission-control"), QStringLiteral("Wear")));
    EXPECT_TRUE(chipText) << "the shelf chips were made again";
    w.shoot("shop-real", "worn-in-place");
}

}  // namespace
}  // namespace vornabel::test
