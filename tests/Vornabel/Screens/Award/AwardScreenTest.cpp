// The award screen and its cards offscreen: layouts with and without news,
// grabbed to PNG for a person to look at, and the model's wiring.
#include <gtest/gtest.h>

#include <QQuickItem>
#include <QSignalSpy>
#include <QTest>

#include "QuorinCore/Platform/MainExecutor.hpp"
#include "Vornabel/App/Controls/FocusRoad.hpp"
#include "Vornabel/Art/Support/Palette.hpp"
#include "Vornabel/Model/Shell/AppRouter.hpp"
#include "Vornabel/Model/Award/AwardErrors.hpp"
#include "Vornabel/Model/Store/VLLoadout.hpp"
#include "Vornabel/Model/Store/VLRecords+WalletEntry.hpp"
#include "Vornabel/Model/Store/VLStore.hpp"
#include "Vornabel/Model/Trophies/VLTrophyInfo.hpp"
#include "Vornabel/Screens/Award/AwardPlatform.hpp"
#include "Vornabel/Screens/Award/AwardScreenModel.hpp"
#include "Vornabel/Screens/Mission/RocketItems.hpp"
#include "support/core/TestEnvironment.hpp"
#include "support/quick/GameDriver.hpp"
#include "support/quick/QmlHarness.hpp"
#include "support/quick/ScreenFixture.hpp"
#include "tests/Vornabel/Screens/ScreenKeys.hpp"

using namespace vornabel;
using test::QmlHarness;
using test::WindowReader;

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

class AwardScreen : public ::testing::Test, public test::ScreenFixture {
protected:
    AwardScreen() : ScreenFixture({.storeOnFixture = false}) {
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
    void buy(const std::string& id, std::int64_t coins, std::int64_t quantity, bool consumable) {
        WalletEntry e;
        e.kind = WalletEntry::Kind::bought;
        e.itemID = id;
        e.coins = coins;
        e.quantity = quantity;
        if (consumable) e.detail.consumable = true;
        bank(profile, e);
    }
    // Everything a mission can bring: a level, trophies, fun items and a wish it affords.
    // Crowded: a line of every kind and five trophies, the most a mission shows.
    void newsyMission(bool crowded = false) {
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
        bank(profile, before);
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
        if (crowded) {
            using K = CoinRules::Line::Kind;
            earned.coins = 440;
            earned.detail.lines = {{K::firstTry, 18, 90, {}},
                                   {K::comeback, 3, 30, {}},
                                   {K::retry, 2, 10, {}},
                                   {K::landing, 1, 30, {}},
                                   {K::newStars, 4, 40, {}},
                                   {K::planet, 3, 60, {"3@12", "5@12", "7@12"}},
                                   {K::table, 1, 100, {"table@12"}},
                                   {K::daily, 1, 25, {}},
                                   {K::trophy, 1, 50, {milestones.at(0).id}},
                                   {K::other, 1, 5, {}}};
            earned.detail.trophies.clear();
            for (std::size_t i = 0; i < 5; ++i) earned.detail.trophies.push_back({milestones.at(i).id, 50});
        }
        bank(profile, earned);
        Loadout l;
        l.id = quorin::Uuid::random();
        l.profileId = profile.id;
        l.wishItemID = wished->id;
        l.save(store(), true);
    }

    AwardScreenModel* makeModel(bool compact, bool failVideo) {
        if (failVideo) source.error = std::make_exception_ptr(TransferError(TransferError::cannotConnectToHost));
        AwardScreenModel::Services s;
        s.router = &router;
        s.store = &store();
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
        // The entrance plays 0.35 s after the screen shows, on the screen's own timer: late on a loaded machine.
        EXPECT_TRUE(test::waitUntil([&] { return model.entranceTick() > 0; })) << "the entrance never played";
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

    Profile profile;
    Mission mission;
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

// ---- the page in windows of the sides the game opens at ---------------------------

// The part of a text that has ink, in window coordinates.
QRectF inkOf(const QQuickItem* text) {
    const QRectF box = WindowReader::windowRect(text);
    const double w = std::min(box.width(), text->property("contentWidth").toDouble());
    const double h = std::min(box.height(), text->property("contentHeight").toDouble());
    const int align = text->property("effectiveHorizontalAlignment").toInt();
    double x = box.left();
    if (align & Qt::AlignHCenter) x += (box.width() - w) / 2;
    else if (align & Qt::AlignRight) x += box.width() - w;
    return {x, box.top(), w, h};
}

// The part of a rectangle of the item that no clipping parent hides.
QRectF seen(const QQuickItem* item, QRectF rect) {
    for (const QQuickItem* p = item->parentItem(); p; p = p->parentItem())
        if (p->clip()) rect = rect.intersected(WindowReader::windowRect(p));
    return rect;
}

bool isInside(const QQuickItem* item, const QQuickItem* ancestor) {
    for (const QQuickItem* p = item; p; p = p->parentItem())
        if (p == ancestor) return true;
    return false;
}

const QStringList waysOut{"Finish", "Mission Review", "Fly again"};
const QStringList videoFailure{QStringLiteral("Couldn’t load your award video."), "Could not connect to the server."};

class AwardWindow : public AwardScreen, public ::testing::WithParamInterface<int> {
protected:
    // The page at the side, reduced motion so every card stands still at once, the
    // video failed as it does offline.
    WindowReader open(const char* name) {
        model = makeModel(false, true);
        const int side = GetParam();
        QObject* root = harness.loadUrl(QUrl("qrc:/Vornabel/Vornabel/Screens/Award/qml/AwardPage.qml"),
                                        QSize(side, side), {{"viewModel", QVariant::fromValue<QObject*>(model)}});
        EXPECT_NE(root, nullptr) << harness.errors().toStdString();
        model->appeared();
        EXPECT_TRUE(test::waitUntil([&] { return model->entranceTick() > 0; })) << "the entrance never played";
        QmlHarness::settle(900);
        this->name = QStringLiteral("%1-%2").arg(QString::fromLatin1(name)).arg(side);
        return WindowReader(harness.window());
    }

    // Every text the page has, shown now or after scrolling.
    QList<QQuickItem*> contentTexts() {
        QList<QQuickItem*> out;
        for (QQuickItem* item : shown<QQuickItem>()) {
            if (!item->inherits("QQuickText") || item->property("text").toString().trimmed().isEmpty()) continue;
            bool faded = false;
            for (const QQuickItem* p = item; p; p = p->parentItem()) faded = faded || p->opacity() < 0.01;
            if (!faded) out << item;
        }
        return out;
    }

    // What a person checks: the three ways out stand free at the bottom, every text can be
    // scrolled into view clear of them and of the other texts, and the video's failure sits
    // on no card.
    void expectEverythingReachable(WindowReader& w) {
        QStringList found;  // what is wrong, where
        const auto note = [&](const QString& where, const QStringList& problems) {
            for (const QString& p : problems) found << where + QStringLiteral(": ") + p;
        };
        QList<QQuickItem*> buttons;
        for (const QString& label : waysOut) {
            QQuickItem* text = w.text(label);
            ASSERT_NE(text, nullptr) << label.toStdString();
            QQuickItem* target = w.clickTargetAt(WindowReader::windowRect(text).center());
            ASSERT_NE(target, nullptr) << label.toStdString();
            if (!isInside(text, target)) found << label + QStringLiteral(" is covered");
            buttons << target;
        }
        note(QStringLiteral("at first"), w.layoutProblems());
        w.shoot("award-window", name + "-top");
        for (QQuickItem* text : contentTexts()) {
            const QString value = text->property("text").toString();
            if (!w.scrollTo(text) || !w.isShown(text)) found << value + QStringLiteral(" cannot be scrolled into view");
            if (text->property("truncated").toBool()) found << value + QStringLiteral(" is cut short");
            const QRectF ink = seen(text, inkOf(text));
            for (QQuickItem* button : buttons) {
                if (!isInside(text, button) && ink.intersects(WindowReader::windowRect(button)))
                    found << value + QStringLiteral(" is under ") + button->property("text").toString();
            }
            if (videoFailure.contains(value)) {
                for (QQuickItem* card : w.ofType("AwardCardSurface")) {
                    if (ink.intersects(seen(card, WindowReader::windowRect(card))))
                        found << value + QStringLiteral(" is drawn on a card");
                }
            }
            note(QStringLiteral("scrolled to ") + value, w.layoutProblems());
            for (const QString& label : waysOut) {
                if (!w.text(label)) found << label + QStringLiteral(" is gone once scrolled to ") + value;
            }
        }
        // The end of the cards, as far as the wheel goes.
        if (!w.scrollTo(w.anyNamed("award.videoStage"))) found << QStringLiteral("the end cannot be scrolled to");
        w.wheel(WindowReader::windowRect(w.anyNamed("award.scroll")).center(), -10);
        note(QStringLiteral("at the end"), w.layoutProblems());
        w.shoot("award-window", name + "-end");
        found.removeDuplicates();
        EXPECT_TRUE(found.isEmpty()) << name.toStdString() << "\n" << found.join("\n").toStdString();
    }

    AwardScreenModel* model = nullptr;
    QString name;
};

TEST_P(AwardWindow, WithoutNewsEverythingIsReachable) {
    WindowReader w = open("plain");
    expectEverythingReachable(w);
    for (const QString& line : videoFailure) EXPECT_NE(w.anyText(line), nullptr) << line.toStdString();
}

TEST_P(AwardWindow, WithNewsAndAWishEverythingIsReachable) {
    newsyMission();
    WindowReader w = open("news");
    // The news cards come in on the screen's own clock, later on a busy machine.
    ASSERT_TRUE(test::waitUntil([&] { return w.anyText(model->canBuyText()) != nullptr; }));
    expectEverythingReachable(w);
}

TEST_P(AwardWindow, WithEveryCoinLineAndFiveTrophiesEverythingIsReachable) {
    newsyMission(true);
    WindowReader w = open("crowded");
    // The news cards come in on the screen's own clock, later on a busy machine.
    ASSERT_TRUE(test::waitUntil([&] { return w.anyText("Bonus") != nullptr; })) << w.texts().join(" | ").toStdString();
    ASSERT_TRUE(test::waitUntil([&] { return w.anyText("New trophies: First Flight, First Star, and 3 more") != nullptr; }))
        << w.texts().join(" | ").toStdString();
    expectEverythingReachable(w);
}

// The camera and the popper used with clicks: the flash and the confetti over the
// window let the clicks through, and the saved badge fits like the chips did.
TEST_P(AwardWindow, AfterThePostcardAndThePopperEverythingIsReachable) {
    newsyMission();
    WindowReader w = open("fun");
    ASSERT_TRUE(test::waitUntil([&] { return w.anyText("Take a postcard (1)") != nullptr; }));
    QQuickItem* camera = w.anyText("Take a postcard (1)");
    w.click(camera);
    ASSERT_TRUE(test::waitUntil([&] { return w.anyText("Postcard saved") != nullptr; }));
    QQuickItem* popper = w.anyText("Pop! (2)");
    ASSERT_NE(popper, nullptr);
    QQuickItem* chip = w.anyNamed("award.popper");
    ASSERT_NE(chip, nullptr);
    // The confetti runs for 2.2 s, which a loaded machine can spend before the click returns:
    // what happens while it runs is recorded as it happens, not read afterwards.
    bool popped = false;
    QList<bool> chipEnabled;  // each change of the popper chip's state, in order
    QObject watch;
    QObject::connect(model, &AwardScreenModel::newsChanged, &watch, [&] { popped = popped || model->isPopping(); });
    QObject::connect(chip, &QQuickItem::enabledChanged, &watch, [&] { chipEnabled << chip->isEnabled(); });
    w.click(popper);
    ASSERT_TRUE(test::waitUntil([&] { return w.anyText("Pop! (1)") != nullptr; }));
    EXPECT_TRUE(popped) << "the click started no popping";
    // The chip is off while the confetti runs, so a second click pops no second popper, and
    // comes back on for the one left.
    EXPECT_TRUE(test::waitUntil([&] { return chip->isEnabled(); }));
    EXPECT_EQ(chipEnabled, (QList<bool>{false, true}));
    expectEverythingReachable(w);
}

INSTANTIATE_TEST_SUITE_P(Sides, AwardWindow, ::testing::Values(400, 558, 870, 1024));

// The award by keyboard, at a narrow and a wide window: the chips and the ways out in
// reading order with their rings; a chip the keys press leaves them on a control.
class AwardKeys : public AwardWindow {};

TEST_P(AwardKeys, EveryControlInReadingOrderAndPressesKeepTheKeys) {
    newsyMission();
    WindowReader w = open("keys");
    ASSERT_TRUE(test::waitUntil([&] { return w.anyText(model->canBuyText()) != nullptr; }));
    ASSERT_TRUE(test::waitUntil([&] { return w.anyNamed("award.trophyCase") && w.anyNamed("award.postcard"); }));
    EXPECT_EQ(test::walkProblems(w, {"award.trophyCase", "award.popper", "award.postcard", "award.canBuy", "award.finish",
                            "award.missionReview", "award.flyAgain"}, test::shotAt("award", GetParam())), "");

    // The camera by Space: the saved badge takes its place and the keys go on to the next control.
    ASSERT_TRUE(test::tabTo(w, "award.postcard")) << test::keysOn(w);
    w.press(Qt::Key_Space);
    ASSERT_TRUE(test::waitUntil([&] { return w.anyText("Postcard saved") != nullptr; }));
    EXPECT_TRUE(test::keysReach(w, "award.canBuy")) << test::keysOn(w);
    // The popper by Return pops once; off while it pops, it keeps the keys, and on again
    // it has them; Tab goes on from it.
    ASSERT_TRUE(test::tabTo(w, "award.popper", Qt::Key_Backtab)) << test::keysOn(w);
    w.press(Qt::Key_Return);
    ASSERT_TRUE(test::waitUntil([&] { return w.anyText("Pop! (1)") != nullptr; }));
    EXPECT_TRUE(test::keysReach(w, "award.popper")) << test::keysOn(w);
    EXPECT_TRUE(test::waitUntil([&] { return !model->isPopping(); }));
    EXPECT_TRUE(test::waitUntil([&] {
        return harness.window()->activeFocusItem() == w.anyNamed("award.popper") && FocusRoad::isStop(test::focused(w));
    })) << test::keysOn(w);
    w.press(Qt::Key_Tab);
    EXPECT_TRUE(test::waitUntil([&] { return FocusRoad::isStop(test::focused(w)) && test::keysOn(w) != "award.popper"; }))
        << test::keysOn(w);
}

INSTANTIATE_TEST_SUITE_P(Sides, AwardKeys, ::testing::Values(400, 1024));

}  // namespace
