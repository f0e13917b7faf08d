// The award screen and its cards offscreen: layouts with and without news,
// grabbed to PNG for a person to look at, and the model's wiring.
#include <gtest/gtest.h>

#include <QQuickItem>
#include <QSignalSpy>
#include <QTest>

#include "QuorinCore/MainExecutor.hpp"
#include "Vornabel/Art/Palette.hpp"
#include "Vornabel/Model/AppRouter.hpp"
#include "Vornabel/Model/Award/AwardErrors.hpp"
#include "Vornabel/Model/VLLoadout.hpp"
#include "Vornabel/Model/VLRecords+WalletEntry.hpp"
#include "Vornabel/Model/VLStore.hpp"
#include "Vornabel/Model/VLTrophyInfo.hpp"
#include "Vornabel/Screens/Award/AwardPlatform.hpp"
#include "Vornabel/Screens/Award/AwardScreenModel.hpp"
#include "Vornabel/Screens/Mission/RocketItems.hpp"
#include "support/core/TestEnvironment.hpp"
#include "support/quick/QmlHarness.hpp"

using namespace vornabel;
using test::QmlHarness;

namespace {

// Answers every fetch at once with the same outcome, on the calling thread.
class InstantSource final : public AwardVideoSource {
public:
    std::exception_ptr error;
    void fetchAwardVideoUrl(const Profile&, double, std::function<void(AwardOutcome<std::filesystem::path>)> done) override {
        if (error) done(AwardOutcome<std::filesystem::path>::failure(error));
        // Without an error the award stays loading.
    }
};

class AwardScreen : public ::testing::Test {
protected:
    AwardScreen() {
        container = std::make_unique<ModelContainer>(dir / "default.store");
        profile.id = quorin::Uuid::random();
        profile.name = "Ada";
        profile.avatarSymbolName = "lion";
        mission.id = quorin::Uuid::random();
        mission.profileId = profile.id;
        mission.operation = "*";
        mission.problems = 20;
        mission.accuracy = 0.96;
        router.openProfile(profile);
        router.startMission(profile);
        router.finishMission(profile, mission);
    }
    StoreContext& ctx() { return container->mainContext(); }

    void bank(WalletEntry e) {
        e.profileId = profile.id;
        if (e.id == quorin::Uuid()) e.id = quorin::Uuid::random();
        (void)e.insert(ctx());
        ctx().save();
    }
    void buy(const std::string& id, std::int64_t coins, std::int64_t quantity, bool consumable) {
        WalletEntry e;
        e.kind = WalletEntry::Kind::bought;
        e.itemID = id;
        e.coins = coins;
        e.quantity = quantity;
        if (consumable) e.detail.consumable = true;
        bank(e);
    }
    // Everything a mission can bring: a level, trophies, fun items and a wish it affords.
    void newsyMission() {
        // The wish: the cheapest priced look open at level 2, which this mission makes affordable.
        const ShopItem* wished = nullptr;
        for (const auto& item : ShopCatalog::shared().items()) {
            if (item.isDefault || item.isExpendable || item.price < 1 || item.levelGate > 2) continue;
            if (!wished || item.price < wished->price) wished = &item;
        }
        ASSERT_NE(wished, nullptr);
        WalletEntry before;
        before.kind = WalletEntry::Kind::earned;
        before.missionId = quorin::Uuid::random();
        before.coins = wished->price + 50;  // less the 100 spent below: 50 short before this mission
        before.detail.lines = {CoinRules::Line{CoinRules::Line::Kind::firstTry, 140, before.coins, {}}};
        bank(before);
        buy("fun.popper", 40, 2, true);
        buy("fun.postcard", 60, 1, true);
        WalletEntry earned;
        earned.kind = WalletEntry::Kind::earned;
        earned.missionId = mission.id;
        earned.coins = 150;
        earned.detail.lines = {{CoinRules::Line::Kind::firstTry, 19, 95, {}},
                               {CoinRules::Line::Kind::planet, 2, 30, {"3@12", "5@12"}},
                               {CoinRules::Line::Kind::daily, 1, 25, {}}};
        const auto milestones = TrophyInfo::milestones();
        earned.detail.trophies = {{milestones.at(0).id, 50}, {milestones.at(1).id, 50}};
        bank(earned);
        Loadout l;
        l.id = quorin::Uuid::random();
        l.profileId = profile.id;
        l.wishItemID = wished->id;
        l.save(ctx(), true);
    }

    AwardScreenModel* makeModel(bool compact, bool failVideo) {
        if (failVideo) source.error = std::make_exception_ptr(TransferError(TransferError::cannotConnectToHost));
        AwardScreenModel::Services s;
        s.router = &router;
        s.store = &ctx();
        s.awards = &source;
        s.announcer = &Announcements::shared();
        s.playSound = [](Sound) {};
        models.push_back(std::make_unique<AwardScreenModel>(profile, mission, s));
        AwardScreenModel* model = models.back().get();
        model->setCompact(compact);
        model->setReduceMotion(true);
        return model;
    }

    QImage show(AwardScreenModel& model, QSize size, const char* name) {
        QObject* root = harness.loadUrl(QUrl("qrc:/Vornabel/Vornabel/Screens/Award/qml/AwardPage.qml"), size,
                                        {{"viewModel", QVariant::fromValue<QObject*>(&model)}});
        EXPECT_NE(root, nullptr) << harness.errors().toStdString();
        model.appeared();
        QmlHarness::settle(900);
        QImage image = harness.grab();
        harness.savePng(image, "award", name);
        return image;
    }

    // The visible items of a type, walked through the item tree (loaded items have no QObject parent there).
    template <typename T>
    std::vector<T*> shown() {
        std::vector<T*> out;
        std::vector<QQuickItem*> todo{harness.window()->contentItem()};
        while (!todo.empty()) {
            QQuickItem* item = todo.back();
            todo.pop_back();
            if (!item->isVisible()) continue;
            if (auto* match = qobject_cast<T*>(item)) out.push_back(match);
            for (QQuickItem* child : item->childItems()) todo.push_back(child);
        }
        return out;
    }
    // The greeting's star row and the rocket of the one "Fly again" the layout shows.
    void expectStarsAndRocket(double starSize) {
        const auto stars = shown<StarRowItem>();
        ASSERT_EQ(stars.size(), 1u);
        EXPECT_EQ(stars[0]->count(), 3);  // accuracy 0.96
        EXPECT_EQ(stars[0]->total(), 3);
        EXPECT_DOUBLE_EQ(stars[0]->starSize(), starSize);
        const auto rockets = shown<RocketGlyphItem>();
        ASSERT_EQ(rockets.size(), 1u);
        EXPECT_EQ(rockets[0]->bodyColor(), Palette::onGold);
        EXPECT_EQ(rockets[0]->windowColor(), Palette::gold);
        EXPECT_EQ(QSizeF(rockets[0]->width(), rockets[0]->height()), QSizeF(24, 24));
    }

    test::TempDir dir;
    std::unique_ptr<ModelContainer> container;
    Profile profile;
    Mission mission;
    AppRouter router;
    InstantSource source;
    std::vector<std::unique_ptr<AwardScreenModel>> models;  // outlive the pages that show them
    QmlHarness harness;
};

TEST_F(AwardScreen, RegularWithNews) {
    newsyMission();
    auto model = makeModel(false, true);
    const QImage image = show(*model, QSize(1000, 900), "award-regular-news");
    EXPECT_TRUE(model->showsCoinTally());
    EXPECT_TRUE(model->showsNewsCard());
    EXPECT_TRUE(model->hasFun());
    EXPECT_TRUE(model->hasWish());
    EXPECT_FALSE(model->canBuyText().isEmpty());
    EXPECT_TRUE(model->isCanBuyShown());  // reduced motion: at once
    EXPECT_EQ(model->videoState(), 3);
    EXPECT_EQ(model->failureMessage(), "Could not connect to the server.");
    EXPECT_EQ(model->entranceTick(), 1);  // played 0.35 s after the screen showed
    EXPECT_FALSE(image.isNull());
    expectStarsAndRocket(32);
}

TEST_F(AwardScreen, RegularWithoutNews) {
    auto model = makeModel(false, false);
    show(*model, QSize(1000, 900), "award-regular-plain");
    EXPECT_FALSE(model->hasNews());
    EXPECT_FALSE(model->showsCoinTally());
    EXPECT_EQ(model->videoState(), 1);  // still loading
    EXPECT_DOUBLE_EQ(model->cardsDelay(), 0.3);
}

TEST_F(AwardScreen, CompactWithNewsScrollsToIt) {
    newsyMission();
    auto model = makeModel(true, true);
    QSignalSpy scrolls(model, &AwardScreenModel::scrollToNews);
    show(*model, QSize(430, 860), "award-compact-news");
    ASSERT_GE(scrolls.count(), 1);
    EXPECT_EQ(scrolls.first().first().toBool(), false);  // reduced motion: at once
}

TEST_F(AwardScreen, CompactWithoutNews) {
    auto model = makeModel(true, true);
    QSignalSpy scrolls(model, &AwardScreenModel::scrollToNews);
    show(*model, QSize(430, 860), "award-compact-plain");
    EXPECT_EQ(scrolls.count(), 0);
    expectStarsAndRocket(26);
}

TEST_F(AwardScreen, PoppingAndThePostcardGoThroughTheStore) {
    newsyMission();
    auto model = makeModel(false, true);
    show(*model, QSize(1000, 900), "award-before-uses");
    QSignalSpy flashes(model, &AwardScreenModel::postcardTickChanged);
    const int said = Announcements::shared().count();
    model->pop();
    model->takePostcard();
    EXPECT_EQ(model->popTick(), 1);
    EXPECT_EQ(model->poppers(), 1);
    EXPECT_TRUE(model->isPostcardTaken());
    EXPECT_EQ(flashes.count(), 1);
    EXPECT_EQ(Announcements::shared().lastText(), "Postcard saved to your Album.");
    EXPECT_EQ(Announcements::shared().count(), said + 1);
    QmlHarness::settle(200);
    harness.savePng(harness.grab(), "award", "award-after-uses");
}

TEST_F(AwardScreen, FlyAgainLeavesNoAwardRoute) {
    auto model = makeModel(false, true);
    model->flyAgain();
    for (const auto& route : router.path()) EXPECT_NE(route.kind(), AppRoute::Kind::award);
    EXPECT_EQ(router.path().back().kind(), AppRoute::Kind::math);
}

}  // namespace
