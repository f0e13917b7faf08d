// The main road end to end, offscreen, against a real store file: a family makes
// an explorer, picks its avatar, launches a mission, answers every question,
// lands on the award screen and comes back to the launch pad with the coins.
// Each route's page is built the way the root view builds it, with the mission
// and award screens given services that never reach the network.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QPointer>
#include <QQmlEngine>
#include <QQuickItem>
#include <QUrl>
#include <memory>
#include <vector>

#include "QuorinCore/Platform/Calendar.hpp"
#include "QuorinCore/Platform/Clock.hpp"
#include "QuorinCore/Platform/RandomSource.hpp"
#include "Vornabel/App/Platform/QtMainExecutor.hpp"
#include "Vornabel/App/Shell/ScreenContext.hpp"
#include "Vornabel/Model/Shell/AppRouter.hpp"
#include "Vornabel/Model/Award/VLAwardService.hpp"
#include "Vornabel/Model/Store/VLRecords+Mission.hpp"
#include "Vornabel/Model/Store/VLRecords+Profile.hpp"
#include "Vornabel/Model/Store/VLStore.hpp"
#include "Vornabel/Model/Rules/VLWallet.hpp"
#include "Vornabel/Model/Store/VLWalletEntry.hpp"
#include "Vornabel/Screens/Award/AwardScreenModel.hpp"
#include "Vornabel/Screens/LaunchPad/LaunchPadScreen.hpp"
#include "Vornabel/Screens/Mission/MathViewModel.hpp"
#include "Vornabel/Screens/Profiles/AvatarChooserScreen.hpp"
#include "Vornabel/Screens/Profiles/ProfileChooserScreen.hpp"
#include "support/core/TestEnvironment.hpp"
#include "support/quick/QmlHarness.hpp"
#include "support/quick/ScreenFixture.hpp"

namespace vornabel {
namespace {

using test::QmlHarness;

// No award video is to be had: the award screen shows its failure and goes on.
class NoAwardVideos final : public AwardVideoSource {
public:
    void fetchAwardVideoUrl(const Profile&, double, std::function<void(AwardOutcome<std::filesystem::path>)> done) override {
        done(AwardOutcome<std::filesystem::path>::failure(std::make_exception_ptr(std::runtime_error("offline"))));
    }
};

// A stack view that mirrors the router's path, as the root view's does.
const char* kStackQml = R"(
import QtQuick
import QtQuick.Controls.Basic
Item {
    property alias depth: stack.depth
    function applyPlan(keep, pages) {
        if (keep === 0) stack.clear(StackView.Immediate)
        while (stack.depth > keep) stack.pop(StackView.Immediate)
        for (let i = 0; i < pages.length; ++i)
            stack.push(pages[i].page, { viewModel: pages[i].viewModel }, StackView.Immediate)
    }
    StackView { id: stack; anchors.fill: parent }
}
)";

class MainRoad : public ::testing::Test, public test::ScreenFixture {
protected:
    MainRoad() : ScreenFixture({.storeOnFixture = false}) {}

    struct Page {
        AppRoute route;
        QPointer<QObject> viewModel;
    };

    quorin::ManualClock missionClock{quorin::systemNow()};
    NoAwardVideos awards;
    QmlHarness harness;
    QObject* stack = nullptr;
    std::vector<Page> pages;

    void SetUp() override {
        stack = harness.loadInline(kStackQml, QSize(695, 695));
        ASSERT_NE(stack, nullptr) << harness.errors().toStdString();
    }
    void TearDown() override {
        QMetaObject::invokeMethod(stack, "applyPlan", Q_ARG(QVariant, 0), Q_ARG(QVariant, QVariantList{}));
        // The pages go before their view models.
        QmlHarness::settle(30);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        for (auto& page : pages) delete page.viewModel.data();
        pages.clear();
    }

    MathViewModel::Environment missionEnvironment() {
        MathViewModel::Environment env;
        env.clock = &missionClock;
        env.executor = &QtMainExecutor::shared();
        env.random = &quorin::SystemRandomSource::shared();
        env.uuids = &quorin::RandomUuidSource::shared();
        env.calendar = quorin::IcuCalendar::current();
        env.trophyCalendar = quorin::IcuCalendar::iso8601Current();
        env.playSound = [](Sound) {};
        env.localeName = "en_US";
        return env;
    }

    // The screen of a route, as the root view makes it.
    std::pair<QUrl, QObject*> build(const AppRoute& route) {
        switch (route.kind()) {
            case AppRoute::Kind::profileChooser:
                return {QUrl("qrc:/Vornabel/Vornabel/Screens/Profiles/qml/ProfileChooserPage.qml"),
                        new ProfileChooserScreen(context)};
            case AppRoute::Kind::profile:
                return {QUrl("qrc:/Vornabel/Vornabel/Screens/LaunchPad/qml/LaunchPadPage.qml"),
                        new LaunchPadScreen(*route.profilePayload(), context)};
            case AppRoute::Kind::avatarChooser:
                return {QUrl("qrc:/Vornabel/Vornabel/Screens/Profiles/qml/AvatarChooserPage.qml"),
                        new AvatarChooserScreen(*route.profilePayload(), context)};
            case AppRoute::Kind::math:
                return {QUrl("qrc:/Vornabel/Vornabel/Screens/Mission/MathView.qml"),
                        new MathViewModel(*route.profilePayload(), context, missionEnvironment())};
            case AppRoute::Kind::award: {
                AwardScreenModel::Services services;
                services.router = &router;
                services.store = context.store;
                services.awards = &awards;
                services.executor = &QtMainExecutor::shared();
                services.playSound = [](Sound) {};
                return {QUrl("qrc:/Vornabel/Vornabel/Screens/Award/qml/AwardPage.qml"),
                        new AwardScreenModel(*route.profilePayload(), *route.missionPayload(), services)};
            }
            default:
                ADD_FAILURE() << "no screen for " << routeKindName(route.kind());
                return {QUrl(), nullptr};
        }
    }

    // Makes the stack follow the router's path, keeping the pages still on it.
    void sync() {
        QmlHarness::settle(20);
        const auto& path = router.path();
        std::size_t keep = 0;
        while (keep < pages.size() && keep < path.size() && pages[keep].route == path[keep]) ++keep;
        std::vector<QPointer<QObject>> leaving;
        for (std::size_t i = keep; i < pages.size(); ++i) leaving.push_back(pages[i].viewModel);
        pages.resize(keep, Page{AppRoute::profileChooser(), nullptr});
        QVariantList plan;
        for (std::size_t i = keep; i < path.size(); ++i) {
            auto [url, viewModel] = build(path[i]);
            QQmlEngine::setObjectOwnership(viewModel, QQmlEngine::CppOwnership);
            pages.push_back(Page{path[i], viewModel});
            plan << QVariantMap{{"page", url}, {"viewModel", QVariant::fromValue(viewModel)}};
        }
        QMetaObject::invokeMethod(stack, "applyPlan", Q_ARG(QVariant, static_cast<int>(keep)), Q_ARG(QVariant, plan));
        // Popped pages are let go first, then their view models.
        for (auto& viewModel : leaving)
            if (viewModel) viewModel->deleteLater();
        EXPECT_EQ(stack->property("depth").toInt(), static_cast<int>(path.size()));
        QmlHarness::settle(30);
    }

    template <class T>
    T* top() {
        return pages.empty() ? nullptr : qobject_cast<T*>(pages.back().viewModel.data());
    }
    void shoot(const char* name) { harness.savePng(harness.grab(), "main-road", name); }
};

TEST_F(MainRoad, ANewExplorerFliesAMissionAndComesBackWithCoins) {
    sync();
    auto* chooser = top<ProfileChooserScreen>();
    ASSERT_NE(chooser, nullptr);
    EXPECT_EQ(chooser->cards()->count(), 0);

    // A new explorer: named, given an avatar (which stores it), set to ten questions.
    chooser->createProfile();
    sync();
    auto* pad = top<LaunchPadScreen>();
    ASSERT_NE(pad, nullptr);
    ASSERT_TRUE(pad->isNewProfile());
    pad->setName("Ada");
    pad->tapAvatar();
    sync();
    auto* avatars = top<AvatarChooserScreen>();
    ASSERT_NE(avatars, nullptr);
    avatars->select("dragon");
    shoot("avatar-chooser");
    avatars->choose();
    sync();
    ASSERT_EQ(top<LaunchPadScreen>(), pad);
    EXPECT_FALSE(pad->isNewProfile());
    EXPECT_EQ(pad->look().explorer(), "dragon");
    pad->decrease(0);
    pad->decrease(0);
    EXPECT_EQ(pad->model().profile().setSize, 10);
    EXPECT_EQ(pad->balance(), 0);
    shoot("launch-pad-before");

    // The chooser behind already shows the explorer.
    EXPECT_EQ(chooser->cards()->count(), 1);

    pad->launch();
    sync();
    auto* mission = top<MathViewModel>();
    ASSERT_NE(mission, nullptr);
    int answered = 0;
    while (top<MathViewModel>() == mission && answered < 100) {
        const auto fact = mission->runner().factID();
        ASSERT_TRUE(fact);
        missionClock.advance(2.5);
        mission->setAnswerText(QString::number(fact->a * fact->b));
        if (answered == 5) shoot("mission");
        mission->submitAnswer();
        ++answered;
        QmlHarness::settle(5);
        if (router.path().back().kind() != AppRoute::Kind::math) break;
    }
    EXPECT_EQ(answered, 10);

    // The award screen of the finished mission.
    sync();
    auto* award = top<AwardScreenModel>();
    ASSERT_NE(award, nullptr);
    QmlHarness::settle(300);
    EXPECT_GT(award->coinTotal(), 0);
    shoot("award");
    const auto earned = award->coinTotal();

    // Back on the launch pad the coins are there.
    award->finish();
    sync();
    ASSERT_EQ(top<LaunchPadScreen>(), pad);
    EXPECT_EQ(pad->balance(), earned);
    EXPECT_TRUE(pad->lastMissionText().startsWith("Last mission "));
    shoot("launch-pad-after");

    // And all of it is in the store file.
    const auto profiles = ProfileRecord::fetchAll(*context.store);
    ASSERT_EQ(profiles.size(), 1u);
    EXPECT_EQ(profiles[0].name, "Ada");
    EXPECT_EQ(profiles[0].avatarSymbolName, "dragon");
    EXPECT_EQ(MissionRecord::fetch(profiles[0].id, *context.store).size(), 1u);
    EXPECT_EQ(Wallet(WalletEntry::entries(profiles[0].id, *context.store)).balance(), earned);
}

}  // namespace
}  // namespace vornabel
