// The shop as a QML page over its view model and a real store, offscreen:
// browsing a shelf, trying on, the purchase question and the compact layout.
// Each grab is saved for a person to look at.
#include <gtest/gtest.h>

#include <QAbstractItemModelTester>
#include <QMap>
#include <QQuickItem>
#include <QSet>
#include <QSignalSpy>
#include <QUrl>

#include "Vornabel/App/Controls/RowListModel.hpp"
#include "Vornabel/App/Shell/RouteDestination.hpp"
#include "Vornabel/App/Shell/ScreenContext.hpp"
#include "Vornabel/Model/Shell/AppRouter.hpp"
#include "Vornabel/Model/Looks/CelebrationLook.hpp"
#include "Vornabel/Model/Store/VLRecords+Loadout.hpp"
#include "Vornabel/Model/Store/VLRecords+Profile.hpp"
#include "Vornabel/Model/Store/VLStore.hpp"
#include "Vornabel/Model/Store/VLProgress.hpp"
#include "Vornabel/Model/Store/VLRecords+WalletEntry.hpp"
#include "Vornabel/Model/Store/VLWalletEntry.hpp"
#include "Vornabel/Screens/Shop/ShopScreen.hpp"
#include "support/core/TestEnvironment.hpp"
#include "support/quick/GameDriver.hpp"
#include "support/quick/LayoutSweep.hpp"
#include "support/quick/QmlHarness.hpp"
#include "support/quick/ScreenFixture.hpp"

namespace vornabel {
namespace {

using test::QmlHarness;
using test::waitUntil;

// The page every harness test loads; the route test checks that a shop destination points at the
// same file by its ending.
const QUrl kShopPage("qrc:/Vornabel/Vornabel/Screens/Shop/qml/ShopPage.qml");

// Fixture for the offscreen page tests: the store, router, context, book, saveProgress and
// explorer helpers it leans on come from ScreenFixture, and each test builds its own ShopScreen
// over them.
class ShopPageTest : public ::testing::Test, public test::ScreenFixture {
protected:
    // Every sound the screen asked to play, in order, so a purchase can be checked to have played
    // exactly one purchase sound.
    std::vector<Sound> sounds;
    ScreenContext context() const { return ScreenFixture::context; }
    // Services whose only change from the defaults is playSound, which records into sounds; the
    // lambda holds this, so the screen must not outlive the fixture, and in each test it is a
    // local of the test body.
    ShopServices silent() {
        ShopServices services;
        services.playSound = [this](Sound s) { sounds.push_back(s); };
        return services;
    }

    // An explorer at pilot level 3 with coins to spend.
    Profile explorer(const std::string& name, const std::string& avatar, std::int64_t coins) {
        // The explorer is saved with the given name and avatar, then given progress and a single
        // earned wallet entry with no item id, so its balance starts at exactly coins.
        const Profile p = ScreenFixture::explorer(name, avatar, Profile{}.maxFactor);
        saveProgress(p, 20, 400, 1.0);
        book(p, WalletEntry::Kind::earned, "", coins);
        return p;
    }
    // Builds the page's initial properties: the view model under "viewModel" plus any extra flags
    // such as reduceMotion or compact; a "viewModel" key in more would be overwritten.
    static QVariantMap with(QObject* viewModel, QVariantMap more = {}) {
        more.insert("viewModel", QVariant::fromValue(viewModel));
        return more;
    }
    // Set by each test from loadUrl; textOf and isVisible dereference it, so they may only be
    // called after a load that succeeded.
    QObject* root = nullptr;
    // A missing object yields "<missing name>" instead of an empty string, so a failed EXPECT_EQ
    // shows which object name was not found.
    QString textOf(const char* name) const {
        auto* item = root->findChild<QQuickItem*>(name);
        return item ? item->property("text").toString() : QStringLiteral("<missing %1>").arg(name);
    }
    // False both when the item is absent and when it exists but is hidden.
    bool isVisible(const char* name) const {
        auto* item = root->findChild<QQuickItem*>(name);
        return item && item->isVisible();
    }
};

// Walks one purchase through the view model's own calls rather than clicks: try on, ask, confirm,
// then a cancelled question and two animated previews.
TEST_F(ShopPageTest, BrowseTryOnConfirmAndBuy) {
    const Profile p = explorer("Mira", "lion", 1200);
    // Opened on the cheers shelf with nothing to focus, so no item is selected until selectItem.
    ShopScreen screen(p, ShopShelf::cheers, std::nullopt, context(), silent());
    QmlHarness harness;
    // Motion stays reduced until the burst step turns it off on the root item.
    ASSERT_NE(root = harness.loadUrl(kShopPage, QSize(900, 900), with(&screen, {{"reduceMotion", true}})), nullptr)
        << harness.errors().toStdString();
    QmlHarness::settle(100);
    EXPECT_TRUE(harness.errors().isEmpty()) << harness.errors().toStdString();
    EXPECT_EQ(textOf("shop.name"), "Mira");
    EXPECT_TRUE(isVisible("shop.hint"));
    EXPECT_EQ(screen.previewSlot(), "cheers");
    EXPECT_EQ(screen.sections().size(), 1);
    harness.savePng(harness.grab(), "shop", "shop-cheers-shelf");

    // Trying on selects the card without booking anything; the action text then offers the price.
    screen.selectItem("cheers.pirate");
    QmlHarness::settle(100);
    EXPECT_EQ(textOf("shop.selectionName"), "Pirate cheers");
    EXPECT_TRUE(isVisible("shop.buy"));
    EXPECT_EQ(screen.actionText(), "Buy for 250");
    harness.savePng(harness.grab(), "shop", "shop-cheers-tried-on");

    // On an affordable priced item the primary action only opens the question; the message counts
    // down from the balance, 1200 − 250 = 950.
    screen.performPrimaryAction();
    QmlHarness::settle(100);
    EXPECT_TRUE(isVisible("shop.alert"));
    EXPECT_EQ(screen.alertTitle(), "Buy Pirate cheers for 250 coins?");
    EXPECT_EQ(screen.alertMessage(), "You’ll have 950 coins left.");
    harness.savePng(harness.grab(), "shop", "shop-purchase-question");

    // Confirming books the purchase: the balance drops to 950, one purchase sound plays, the item
    // is worn, and a purchase counts as success feedback rather than selection feedback.
    screen.confirmPurchase();
    QmlHarness::settle(100);
    EXPECT_FALSE(isVisible("shop.alert"));
    EXPECT_EQ(screen.balance(), 950);
    EXPECT_EQ(screen.purchaseCount(), 1);
    EXPECT_EQ(screen.status(), "wearing");
    EXPECT_EQ(sounds, std::vector<Sound>{Sound::purchase});
    EXPECT_EQ(screen.successFeedbacks(), 1);
    EXPECT_EQ(screen.selectionFeedbacks(), 0);
    EXPECT_TRUE(isVisible("shop.actionLabel"));
    harness.savePng(harness.grab(), "shop", "shop-after-purchase");

    // "Cancel" books nothing.
    screen.showShelf(static_cast<int>(ShopShelf::planets));
    screen.selectItem("planet.saturn");
    screen.performPrimaryAction();
    screen.cancelPurchase();
    QmlHarness::settle(50);
    EXPECT_FALSE(screen.isConfirmingPurchase());
    EXPECT_FALSE(screen.model().pendingPurchase());
    EXPECT_EQ(screen.balance(), 950);
    harness.savePng(harness.grab(), "shop", "shop-planet-tried-on");

    // With motion: a burst goes off over the ring, a trail follows the explorer.
    root->setProperty("reduceMotion", false);
    screen.showShelf(static_cast<int>(ShopShelf::bursts));
    // The burst is chosen by its place in the shared catalog, the last burst item, not by a fixed
    // id.
    screen.selectItem(QString::fromStdString(ShopCatalog::shared().items(ShopSlot::burst).back().id));
    QmlHarness::settle(1600);
    harness.savePng(harness.grab(), "shop", "shop-burst-tried-on");
    screen.showShelf(static_cast<int>(ShopShelf::trails));
    screen.selectItem("trail-style.stars");
    QmlHarness::settle(400);
    // A trail style is previewed in the "trailStyle" slot, whereas a ring, in the compact test,
    // leaves previewSlot empty.
    EXPECT_EQ(screen.previewSlot(), "trailStyle");
    harness.savePng(harness.grab(), "shop", "shop-trail-tried-on");
}

// Opens straight on an item: the explorer shelf with the kitten's shine focused, as a route from
// the chooser would ask.
TEST_F(ShopPageTest, TheExplorerShelfOpensOnTheShineAndWearsExplorers) {
    const Profile p = explorer("", "kitten", 200);
    // The router holds chooser then shop, so close() at the end can be checked to pop back to a
    // path of one.
    router.setPath({AppRoute::profileChooser(), AppRoute::shop(p, ShopShelf::explorer, "shine.kitten")});
    ShopScreen screen(p, ShopShelf::explorer, std::string("shine.kitten"), context(), silent());
    // The focus target is known from the constructor alone, before any page is loaded.
    EXPECT_EQ(screen.focusTarget(), "shop.shine");
    QmlHarness harness;
    ASSERT_NE(root = harness.loadUrl(kShopPage, QSize(900, 1000), with(&screen, {{"reduceMotion", true}})), nullptr)
        << harness.errors().toStdString();
    QmlHarness::settle(500);  // the focus scroll waits a quarter second
    EXPECT_EQ(textOf("shop.name"), "Explorer");
    EXPECT_EQ(screen.selectionName(), "Shine ★ 1");
    // With 200 coins the shine is out of reach, so the status is needMore and the page offers to
    // save for it.
    EXPECT_EQ(screen.status(), "needMore");
    EXPECT_TRUE(isVisible("shop.saveFor"));
    QVariantList kinds;
    for (const auto& s : screen.sections()) kinds << s.toMap().value("kind");
    // The explorer shelf is built from four section kinds in this order; the first holds the
    // tiles, one row per explorer.
    EXPECT_EQ(kinds, (QVariantList{"explorers", "slot", "titles", "shine"}));
    EXPECT_EQ(screen.sections()[0].toMap().value("tiles").value<RowListModel*>()->count(), 38);
    harness.savePng(harness.grab(), "shop", "shop-explorer-shine-focus");

    screen.performPrimaryAction();  // save for it
    QmlHarness::settle(50);
    // Saving is a state of its own: the state line keeps the shortfall and a stop-saving control
    // appears.
    EXPECT_EQ(screen.status(), "saving");
    EXPECT_EQ(screen.stateLine().value("text").toString(), "Saving for this · need 100 more");
    EXPECT_TRUE(isVisible("shop.stopSaving"));

    // On the explorer shelf the primary action wears the chosen explorer: it is written to the
    // stored profile and counts as selection feedback, not success feedback.
    screen.selectExplorer("robot");
    screen.performPrimaryAction();  // wear
    QmlHarness::settle(50);
    EXPECT_EQ(ProfileRecord::fetch(p.id, store())->avatarSymbolName, "robot");
    EXPECT_EQ(screen.wornExplorer(), "robot");
    EXPECT_EQ(screen.wearCount(), 1);
    EXPECT_EQ(screen.selectionFeedbacks(), 1);
    EXPECT_EQ(screen.successFeedbacks(), 0);

    // Closing pops the shop route, leaving the chooser alone on the path.
    screen.close();
    EXPECT_EQ(router.path().size(), 1u);
}

// The profile is made by hand with no saved progress; after the fun purchase the state line reads
// its price and held count, booked here as 40 and 9.
TEST_F(ShopPageTest, CompactLayoutWithAFunItemAndALockedShelf) {
    Profile p;
    p.id = quorin::Uuid::random();
    p.name = "Theodora the Brave";
    p.avatarSymbolName = "owl";
    p.save(store());
    book(p, WalletEntry::Kind::earned, "", 300);
    book(p, WalletEntry::Kind::bought, "fun.popper", 40, 9);
    ShopScreen screen(p, ShopShelf::fun, std::string("fun.popper"), context(), silent());
    QmlHarness harness;
    ASSERT_NE(root = harness.loadUrl(kShopPage, QSize(430, 900), with(&screen, {{"compact", true}, {"reduceMotion", true}})),
              nullptr)
        << harness.errors().toStdString();
    QmlHarness::settle(500);
    // "full" means no more of this item can be held, so the action text says so instead of
    // offering a price.
    EXPECT_EQ(screen.status(), "full");
    EXPECT_EQ(screen.stateLine().value("text").toString(), "40 coins · 9 held");
    EXPECT_EQ(screen.actionText(), "That’s the most!");
    harness.savePng(harness.grab(), "shop", "shop-compact-fun-full");

    screen.showShelf(static_cast<int>(ShopShelf::backdrops));
    screen.selectItem("backdrop.spiral-galaxy");
    QmlHarness::settle(600);
    // The gated backdrop is still tried on: backdropItemId follows the selection even though the
    // status is locked.
    EXPECT_EQ(screen.status(), "locked");
    EXPECT_EQ(screen.actionText(), "Opens at Level 3");
    EXPECT_EQ(screen.backdropItemId(), "backdrop.spiral-galaxy");
    harness.savePng(harness.grab(), "shop", "shop-compact-backdrop-locked");
}

// In the compact layout a ring tried on is named in the preview label while previewSlot stays
// empty.
TEST_F(ShopPageTest, CompactExplorerShelfAndACelebrationTriedOn) {
    const Profile p = explorer("Ada", "penguin", 500);
    ShopScreen screen(p, ShopShelf::explorer, std::nullopt, context(), silent());
    QmlHarness harness;
    ASSERT_NE(root = harness.loadUrl(kShopPage, QSize(430, 900), with(&screen, {{"compact", true}, {"reduceMotion", true}})),
              nullptr)
        << harness.errors().toStdString();
    screen.selectItem("ring.sunny");
    QmlHarness::settle(300);
    EXPECT_EQ(screen.previewSlot(), "") << "a ring shows on the ring itself";
    EXPECT_TRUE(screen.previewLabel().contains("Sunny ring"));
    harness.savePng(harness.grab(), "shop", "shop-compact-explorer-ring-tried-on");

    screen.showShelf(static_cast<int>(ShopShelf::celebrations));
    // The first and last celebration items of the shared catalog are compared: celebrationItemId
    // is empty exactly when CelebrationLook::from finds no look for the item, and the last is
    // selected again before the grab.
    const auto& items = ShopCatalog::shared().items(ShopSlot::celebration);
    screen.selectItem(QString::fromStdString(items.back().id));
    QmlHarness::settle(300);
    EXPECT_EQ(screen.celebrationItemId().toStdString(), items.back().id);
    screen.selectItem(QString::fromStdString(items.front().id));
    EXPECT_EQ(screen.celebrationItemId().isEmpty(), !CelebrationLook::from(items.front()).has_value());
    screen.selectItem(QString::fromStdString(items.back().id));
    QmlHarness::settle(300);
    harness.savePng(harness.grab(), "shop", "shop-compact-celebration-tried-on");
}

// Runs on a small catalog of its own, passed through services, so the gates are known: trail gates
// 3 and 2, ring gold 6 and a shine rule carrying 4; the profile has no progress.
TEST_F(ShopPageTest, OnlyTheFirstSectionOfAClosedShelfCarriesTheLockedNote) {
    // Builds a bare item whose display name is its id.
    const auto item = [](std::string id, ShopSlot slot, std::int64_t price, std::int64_t gate, bool isDefault) {
        ShopItem i;
        i.id = std::move(id);
        i.slot = slot;
        i.name = i.id;
        i.price = price;
        i.levelGate = gate;
        i.isDefault = isDefault;
        return i;
    };
    const ShopCatalog catalog(1, ShineRules{300, 4, {}},
                              {item("trail-color.default", ShopSlot::trailColor, 0, 0, true),
                               item("trail-style.default", ShopSlot::trailStyle, 0, 0, true),
                               item("trail-color.red", ShopSlot::trailColor, 50, 3, false),
                               item("trail-style.zig", ShopSlot::trailStyle, 50, 2, false),
                               item("ring.default", ShopSlot::ring, 0, 0, true),
                               item("ring.gold", ShopSlot::ring, 50, 6, false)});
    Profile p;
    p.id = quorin::Uuid::random();
    p.avatarSymbolName = "owl";
    p.save(store());
    ShopServices services = silent();
    services.catalog = &catalog;
    ShopScreen screen(p, ShopShelf::trails, std::nullopt, context(), services);
    // No page is loaded; appeared() is called by hand so the screen builds its sections as it
    // would on screen.
    screen.appeared();
    // Collects lockedLevel from slot sections only, in order; other section kinds are ignored.
    const auto lockedLevels = [&] {
        QVariantList out;
        for (const auto& s : screen.sections())
            if (s.toMap().value("kind") == "slot") out << s.toMap().value("lockedLevel");
        return out;
    };
    // Only the first slot section carries the note, with the lower of the two trail gates, min(3,
    // 2) = 2; the trail-style section reads 0.
    EXPECT_EQ(lockedLevels(), (QVariantList{2, 0})) << "under Trail colors only";
    screen.showShelf(static_cast<int>(ShopShelf::explorer));
    // The explorer shelf note reads 4, the shine rule's value, not the ring's gate of 6.
    EXPECT_EQ(lockedLevels(), (QVariantList{4})) << "under Ring glows, opening with the Shine";
    // The shelf chips carry the same note: 2 for trails, 0 for cheers, which has no items in this
    // catalog.
    EXPECT_EQ(screen.shelves()->get(static_cast<int>(ShopShelf::trails)).value("lockedLevel"), 2);
    EXPECT_EQ(screen.shelves()->get(static_cast<int>(ShopShelf::cheers)).value("lockedLevel"), 0);
}

// Watches a list model through one action: the rows before it, the roles each
// dataChanged named, and whether a row came, went or moved.
class RowWatch {
public:
    // Snapshots the rows at construction, and QAbstractItemModelTester in Warning mode reports
    // contract breaches as warnings instead of aborting; connections go through guard_, so they
    // end when the watcher is destroyed and the lambdas never touch a dead this.
    explicit RowWatch(RowListModel* model)
        : model_(model), tester_(model, QAbstractItemModelTester::FailureReportingMode::Warning), before_(model->rows()) {
        const auto names = model->roleNames();
        // Role ids are mapped to names once; a dataChanged with an empty roles list records
        // nothing here, but differences() would still show the change, so the equality check
        // catches it.
        QObject::connect(model, &QAbstractItemModel::dataChanged, &guard_,
                         [this, names](const QModelIndex& first, const QModelIndex& last, const QList<int>& roles) {
                             for (int row = first.row(); row <= last.row(); ++row)
                                 for (const int role : roles) signalled_[row] << QString::fromUtf8(names.value(role));
                         });
        // Any insert, remove, move, reset or layout change counts, since the tests require cards
        // to change in place.
        const auto structural = [this] { ++structural_; };
        QObject::connect(model, &QAbstractItemModel::rowsInserted, &guard_, structural);
        QObject::connect(model, &QAbstractItemModel::rowsRemoved, &guard_, structural);
        QObject::connect(model, &QAbstractItemModel::rowsMoved, &guard_, structural);
        QObject::connect(model, &QAbstractItemModel::modelReset, &guard_, structural);
        QObject::connect(model, &QAbstractItemModel::layoutChanged, &guard_, structural);
    }
    [[nodiscard]] int structural() const { return structural_; }
    [[nodiscard]] QMap<int, QSet<QString>> signalled() const { return signalled_; }
    // Per row, the roles whose values now differ from before.
    [[nodiscard]] QMap<int, QSet<QString>> differences() const {
        QMap<int, QSet<QString>> out;
        const auto& after = model_->rows();
        for (int row = 0; row < after.size() && row < before_.size(); ++row)
            for (const auto& role : model_->roleNames())
                if (before_[row].value(role) != after[row].value(role)) out[row] << QString::fromUtf8(role);
        return out;
    }

private:
    RowListModel* model_;
    QAbstractItemModelTester tester_;
    QList<QVariantMap> before_;
    QObject guard_;
    QMap<int, QSet<QString>> signalled_;
    int structural_ = 0;
};

// One string per row, in row order, so an equal list means no row was added, dropped or reordered.
QStringList keysOf(const RowListModel& model, const QString& key) {
    QStringList keys;
    for (const auto& row : model.rows()) keys << row.value(key).toString();
    return keys;
}

// Each card: stateKind (0 wearing, 1 owned, 2 price, 3 need more, 4 locked), stateValue.
QMap<QString, QPair<int, qint64>> cardStates(const RowListModel& cards) {
    QMap<QString, QPair<int, qint64>> out;
    for (const auto& row : cards.rows())
        out.insert(row.value("itemId").toString(), {row.value("stateKind").toInt(), row.value("stateValue").toLongLong()});
    return out;
}

// Checks that each step changes cards in place: no structural signals, no chip signals, no rebuilt
// sections, and dataChanged naming exactly the roles that changed.
TEST_F(ShopPageTest, APurchaseAndAWearChangeOnlyTheCardRowsWhoseStateChanged) {
    const Profile p = explorer("Mira", "lion", 300);
    ShopScreen screen(p, ShopShelf::cheers, std::nullopt, context(), silent());
    screen.appeared();
    // Must stay at zero: a rebuilt section list would replace the card model being watched.
    QSignalSpy sectionsChanged(&screen, &ShopScreen::sectionsChanged);
    ASSERT_EQ(screen.sections().size(), 1);
    auto* cards = screen.sections()[0].toMap().value("cards").value<RowListModel*>();
    ASSERT_NE(cards, nullptr);
    const QStringList ids = keysOf(*cards, "itemId");
    EXPECT_EQ(ids, (QStringList{"cheers.default", "cheers.mission-control", "cheers.pirate", "cheers.robot",
                                "cheers.dinosaur", "cheers.silly", "cheers.royal"}));
    const auto before = cardStates(*cards);

    // Each step has a trace name, the action, and the card ids expected to be selected afterwards.
    struct Step {
        const char* name;
        std::function<void()> act;
        QStringList selected;
    };
    const std::vector<Step> steps{
        {"try on", [&] { screen.selectItem("cheers.mission-control"); }, {"cheers.mission-control"}},
        {"ask", [&] { screen.performPrimaryAction(); }, {"cheers.mission-control"}},
        {"buy", [&] { screen.confirmPurchase(); }, {"cheers.mission-control"}},
        {"try on the old one", [&] { screen.selectItem("cheers.default"); }, {"cheers.default"}},
        {"wear", [&] { screen.performPrimaryAction(); }, {"cheers.default"}},
    };
    std::map<std::string, QMap<QString, QPair<int, qint64>>> after;
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        // Fresh watchers per step, so signalled and differences are measured against the state
        // just before that step.
        RowWatch watch(cards);
        RowWatch chips(screen.shelves());
        step.act();
        EXPECT_EQ(watch.structural(), 0);
        EXPECT_EQ(keysOf(*cards, "itemId"), ids);
        // Every role signalled must really differ, and every changed role must have been
        // signalled.
        EXPECT_EQ(watch.signalled(), watch.differences());
        EXPECT_TRUE(chips.signalled().isEmpty());
        EXPECT_EQ(chips.structural(), 0);
        QStringList selected;
        for (const auto& row : cards->rows())
            if (row.value("isSelected").toBool()) selected << row.value("itemId").toString();
        EXPECT_EQ(selected, step.selected);
        after[step.name] = cardStates(*cards);
    }
    EXPECT_EQ(sectionsChanged.count(), 0);
    EXPECT_EQ(screen.balance(), 150);

    // The bought card is worn, the old one is owned and every price now out of reach asks for more.
    auto bought = before;
    bought["cheers.default"] = {1, 0};
    bought["cheers.mission-control"] = {0, 0};
    bought["cheers.pirate"] = {3, 100};
    for (const char* dearer : {"cheers.robot", "cheers.dinosaur", "cheers.silly"})
        bought[dearer].second += 150;
    EXPECT_EQ(after["buy"], bought);
    auto worn = bought;
    worn["cheers.default"] = {0, 0};
    worn["cheers.mission-control"] = {1, 0};
    EXPECT_EQ(after["wear"], worn);
    // Trying on changes no card state; only isSelected moves.
    EXPECT_EQ(after["try on"], before);

    // On the explorer shelf a wear moves the check from one tile to the other.
    screen.showShelf(static_cast<int>(ShopShelf::explorer));
    auto* tiles = screen.sections()[0].toMap().value("tiles").value<RowListModel*>();
    ASSERT_NE(tiles, nullptr);
    const QStringList explorers = keysOf(*tiles, "explorer");
    RowWatch watch(tiles);
    screen.selectExplorer("robot");
    screen.performPrimaryAction();
    EXPECT_EQ(watch.structural(), 0);
    EXPECT_EQ(keysOf(*tiles, "explorer"), explorers);
    const int lion = static_cast<int>(explorers.indexOf("lion"));
    const int robot = static_cast<int>(explorers.indexOf("robot"));
    EXPECT_EQ(watch.signalled(), (QMap<int, QSet<QString>>{{lion, {"isWorn"}}, {robot, {"isWorn", "isSelected"}}}));
    EXPECT_EQ(watch.differences(), watch.signalled());
}

// A shop route asked for the explorer shelf with a trail item opens on the trails shelf, the
// item's own shelf, with that item selected.
TEST_F(ShopPageTest, TheShopRouteBuildsTheShopAtItsShelfAndItem) {
    const Profile p = explorer("Mira", "lion", 100);
    const auto dest = destination(AppRoute::shop(p, ShopShelf::explorer, "trail-style.stars"), context());
    // destination hands back an unowned view model; owner deletes it at the end of the test.
    std::unique_ptr<QObject> owner(dest.viewModel);
    EXPECT_TRUE(dest.page.toString().endsWith("Shop/qml/ShopPage.qml"));
    auto* screen = qobject_cast<ShopScreen*>(dest.viewModel);
    ASSERT_NE(screen, nullptr);
    screen->appeared();
    EXPECT_EQ(screen->model().router(), &router);
    EXPECT_EQ(screen->shelf(), static_cast<int>(ShopShelf::trails));
    EXPECT_EQ(screen->selectionName(), QString::fromStdString(ShopCatalog::shared().item("trail-style.stars")->displayName()));
}

// The window sides the game opens at, smallest to largest.
constexpr int kSides[] = {400, 558, 870, 1024};

// Joins problems one per line, so an empty string means a clean layout and a failure prints each
// problem.
std::string problemsOf(const QStringList& problems) { return problems.join('\n').toStdString(); }

// One window side each, so the sides run side by side.
class ShopAtEverySide : public ShopPageTest, public testing::WithParamInterface<int> {};

// At each window side, every shelf is opened by its chip and checked for layout problems, then a
// card is tried on and the question checked.
TEST_P(ShopAtEverySide, EveryShelfAndThePurchaseQuestionFit) {
    const Profile p = explorer("Mira", "lion", 1200);
    const int side = GetParam();
    const QString s = QString::number(side);
    ShopScreen screen(p, ShopShelf::explorer, std::nullopt, context(), silent());
    QmlHarness harness;
    ASSERT_NE(root = harness.loadUrl(kShopPage, QSize(side, side), with(&screen, {{"reduceMotion", true}})), nullptr)
        << harness.errors().toStdString();
    // The reader drives the harness window with real clicks and scrolls, as a player would.
    test::WindowReader w(harness.window());
    test::pump(300);
    // Each kind of card read from top to bottom; the other shelves, whose cards are
    // these with other swatches, each with its stage and first cards.
    const QStringList read{"Explorer", "Cheers", "Trails", "Fun"};
    // The four read shelves are swept while scrolling; the other six get one layout check and one
    // grab each.
    for (const QString& shelf : read + QStringList{"Bursts", "Keypad", "Planets", "Backdrops", "Star Map", "Celebrations"}) {
        SCOPED_TRACE(shelf.toStdString());
        QQuickItem* chip = w.anyText(shelf);
        ASSERT_NE(chip, nullptr) << w.texts().join(" | ").toStdString();
        w.scrollTo(chip);
        w.click(chip);
        test::pump(200);
        // Grab names join side and shelf, for example 558 and "Star Map" give "558-starmap".
        const QString name = s + "-" + shelf.toLower().remove(' ');
        if (read.contains(shelf)) {
            auto* shelves = test::scrollingAreaOf(w.anyNamed(QStringLiteral("shop.chips")));
            EXPECT_EQ(problemsOf(test::layoutProblemsWhileScrolling(w, shelves, "shop-sides", name)), "");
        } else {
            EXPECT_EQ(problemsOf(w.layoutProblems()), "");
            w.shoot("shop-sides", name);
        }
    }
    // A card tried on, then the purchase question.
    QQuickItem* chip = w.anyText(QStringLiteral("Cheers"));
    w.scrollTo(chip);
    w.click(chip);
    // The shelf's cards are laid out a moment after its chip is clicked.
    QQuickItem* card = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (card = w.anyNamed(QStringLiteral("shop.item.cheers.pirate"))) != nullptr; }));
    w.scrollTo(card);
    w.click(card);
    ASSERT_TRUE(waitUntil([&] { return w.named(QStringLiteral("shop.buy")) != nullptr; }));
    EXPECT_EQ(problemsOf(w.layoutProblems()), "");
    w.shoot("shop-sides", s + "-tried-on");
    w.click(w.named(QStringLiteral("shop.buy")));
    ASSERT_TRUE(waitUntil([&] { return w.text(QStringLiteral("Buy Pirate cheers for 250 coins?")) != nullptr; }));
    EXPECT_EQ(problemsOf(w.layoutProblems()), "");
    w.shoot("shop-sides", s + "-question");
    // Cancel must return to the selected card with its buy button, leaving nothing booked.
    ASSERT_TRUE(w.clickText(QStringLiteral("Cancel")));
    EXPECT_TRUE(waitUntil([&] { return w.named(QStringLiteral("shop.buy")) != nullptr; }));
}

// One instance per window side, 400, 558, 870 and 1024, each its own test.
INSTANTIATE_TEST_SUITE_P(WindowSides, ShopAtEverySide, testing::ValuesIn(kSides));

}  // namespace
}  // namespace vornabel
