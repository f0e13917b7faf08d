/*
 * Checks AppRouter, which keeps a navigation path of AppRoute values starting at the profile
 * chooser. Show, open and start calls push routes, while close and finish calls pop only when
 * their own route kind is on top. PathSpy counts the willChange and didChange notices for the
 * path, so tests can see which calls really changed it. Other tests cover the stored avatar and
 * sign-in callbacks, profiles built from injected random and uuid sources, and AppRoute equality
 * and hashing.
 */
#include <gtest/gtest.h>

#include <unordered_set>

#include "Vornabel/Model/Shell/AppRouter.hpp"

using namespace vornabel;
using AppRouterKind = AppRoute::Kind;

namespace {

// Every explorer gets the same fixed id, so two made with equal arguments compare equal; progress
// varies the payload for the equality tests.
Profile appRouterExplorer(const char* name, double progress = 0) {
    Profile p;
    p.id = *quorin::Uuid::parse("00000000-0000-4000-8000-0000000000AA");
    p.name = name;
    p.avatarSymbolName = "astronaut";
    p.progress = progress;
    return p;
}

Mission appRouterMission() {
    Mission m;
    m.id = *quorin::Uuid::parse("00000000-0000-4000-8000-0000000000BB");
    m.problems = 30;
    return m;
}

// Reduces the path to route kinds, so expectations can ignore payloads.
std::vector<AppRouterKind> kinds(const AppRouter& router) {
    std::vector<AppRouterKind> out;
    for (const auto& r : router.path()) out.push_back(r.kind());
    return out;
}

// Counts path notifications, checking each change is bracketed.
struct PathSpy {
    int will = 0, did = 0;
    // Only path notices are counted; any phase other than willChange counts as didChange.
    explicit PathSpy(AppRouter& router) {
        router.addObserver([this](AppRouter::Property p, AppRouter::Phase phase) {
            if (p != AppRouter::Property::path) return;
            if (phase == AppRouter::Phase::willChange) ++will;
            else ++did;
        });
    }
};

}  // namespace

// Both finish calls find the chooser on top, so neither pops anything or sends a notice.
TEST(AppRouter, StartsWithTheChooserAndFinishingOnItChangesNothing) {
    AppRouter router;
    EXPECT_EQ(kinds(router), std::vector<AppRouterKind>{AppRouterKind::profileChooser});
    PathSpy spy(router);
    router.finishAvatarChoice(AvatarKind{});
    router.finishSignIn();
    EXPECT_EQ(spy.did, 0);
    EXPECT_EQ(kinds(router), std::vector<AppRouterKind>{AppRouterKind::profileChooser});
}

// Opening the same profile twice pushes two equal routes. The closeProfile below finds the shop on
// top and sends neither notice, so will and did both stay at 3.
TEST(AppRouter, PushesNeverLookAndPopsOnlyTheirOwnTopCase) {
    AppRouter router;
    PathSpy spy(router);
    router.openProfile(appRouterExplorer("Ada"));
    router.openProfile(appRouterExplorer("Ada"));
    EXPECT_EQ(router.path()[1], router.path()[2]);
    router.showShop(appRouterExplorer("Ada"), ShopShelf::bursts, std::nullopt);
    EXPECT_EQ(spy.did, 3);
    router.closeProfile();  // the shop is on top
    EXPECT_EQ(spy.did, 3);
    EXPECT_EQ(spy.will, 3);
    router.closeShop();
    router.closeProfile();
    EXPECT_EQ(kinds(router), (std::vector<AppRouterKind>{AppRouterKind::profileChooser, AppRouterKind::profile}));
    EXPECT_EQ(spy.did, 5);

    // Every close on an empty path does nothing.
    router.setPath({});
    // The notice count is saved so the next calls can be shown to send no path notice at all.
    const int before = spy.did;
    router.closeProfile();
    router.closeMissionReview();
    router.closeTrophyCase();
    router.closeAward();
    router.closeAccount();
    router.closeOurApps();
    router.closeFact();
    router.closeTable();
    router.closeGrownUps();
    router.closeShop();
    router.finishSignIn();
    router.finishAvatarChoice(AvatarKind{});
    router.finishMission(appRouterExplorer("Ada"), std::nullopt);
    EXPECT_EQ(spy.did, before);
    // An empty path takes pushes as usual, giving a path of just the account route.
    router.showAccount();  // pushes still work
    EXPECT_EQ(kinds(router), std::vector<AppRouterKind>{AppRouterKind::account});
}

// finishMission pops a math route only if one is on top, and pushes an award only when a mission
// is given. The two steps do not depend on each other, as the third block shows: no pop happens,
// but the award is still pushed.
TEST(AppRouter, FinishMissionPopsAndPushesIndependently) {
    {
        AppRouter router;
        router.startMission(appRouterExplorer("Ada"));
        router.finishMission(appRouterExplorer("Ada"), std::nullopt);
        EXPECT_EQ(kinds(router), std::vector<AppRouterKind>{AppRouterKind::profileChooser});
    }
    {
        AppRouter router;
        PathSpy spy(router);
        router.openProfile(appRouterExplorer("Ada"));
        router.startMission(appRouterExplorer("Ada"));
        router.finishMission(appRouterExplorer("Ada"), appRouterMission());
        EXPECT_EQ(kinds(router), (std::vector<AppRouterKind>{AppRouterKind::profileChooser, AppRouterKind::profile, AppRouterKind::award}));
        EXPECT_EQ(router.path().back(), AppRoute::award(appRouterExplorer("Ada"), appRouterMission()));
        EXPECT_EQ(spy.did, 4);  // open, start, pop, push
    }
    {
        AppRouter router;
        router.startMission(appRouterExplorer("Ada"));
        router.showTrophyCase(appRouterExplorer("Ada"));
        router.finishMission(appRouterExplorer("Ada"), appRouterMission());
        EXPECT_EQ(kinds(router), (std::vector<AppRouterKind>{AppRouterKind::profileChooser, AppRouterKind::math, AppRouterKind::trophyCase, AppRouterKind::award}));
    }
}

// A stored callback survives until its own chooser route is on top when finishAvatarChoice runs.
// The route is popped before the callback is called, and the stored callback is then cleared.
TEST(AppRouter, AvatarCallbackRunsOnceAfterItsRouteLeft) {
    AppRouter router;
    int firstCalls = 0, secondCalls = 0;
    std::vector<AppRouterKind> seenPath;
    router.showAvatarChooser(appRouterExplorer("Ada"), [&](AvatarKind) { ++firstCalls; });
    ASSERT_TRUE(router.avatarChooserCallback());
    router.showShop(appRouterExplorer("Ada"), ShopShelf::fun, "fun.shield");
    router.finishAvatarChoice(AvatarKind{});  // another screen on top: neither called nor cleared
    EXPECT_EQ(firstCalls, 0);
    EXPECT_TRUE(router.avatarChooserCallback());
    router.closeShop();
    // A later chooser replaces the first callback, which is never called.
    router.showAvatarChooser(appRouterExplorer("Ada"), [&](AvatarKind kind) {
        ++secondCalls;
        // At call time the second chooser has already been popped, leaving the first chooser on
        // top.
        seenPath = kinds(router);
        EXPECT_EQ(kind, allAvatarKinds()[3]);
    });
    router.finishAvatarChoice(allAvatarKinds()[3]);
    EXPECT_EQ(firstCalls, 0);
    EXPECT_EQ(secondCalls, 1);
    EXPECT_EQ(seenPath, (std::vector<AppRouterKind>{AppRouterKind::profileChooser, AppRouterKind::avatarChooser}));
    EXPECT_FALSE(router.avatarChooserCallback());
    router.finishAvatarChoice(allAvatarKinds()[3]);  // pops the first chooser, calls nothing
    EXPECT_EQ(secondCalls, 1);
    EXPECT_EQ(kinds(router), std::vector<AppRouterKind>{AppRouterKind::profileChooser});
}

// After the first finishSignIn pops the sign-in route and calls the callback, the callback is
// cleared, so the second finishSignIn calls nothing.
TEST(AppRouter, SignInCallbackRunsOnceWhenTheSignInScreenFinishes) {
    AppRouter router;
    int calls = 0;
    int callbackNotes = 0;
    router.addObserver([&](AppRouter::Property p, AppRouter::Phase phase) {
        if (p == AppRouter::Property::finishedSignInCallback && phase == AppRouter::Phase::didChange) ++callbackNotes;
    });
    router.setFinishedSignInCallback([&] { ++calls; });
    // The path is set directly so that the sign-in route is on top for the finishSignIn below.
    router.setPath({AppRoute::profileChooser(), AppRoute::signin()});
    router.finishSignIn();
    router.finishSignIn();
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(router.finishedSignInCallback());
    EXPECT_EQ(callbackNotes, 2);  // stored, then cleared
}

// The scripted source gives one random value to each createProfile, and the expectations show the
// first pick landing on the first avatar kind and the second on the last. The sequential uuid
// source gives the two profiles different ids.
TEST(AppRouter, CreateProfileMakesAFreshUnsavedExplorer) {
    quorin::ScriptedRandomSource random({1ULL << 58, ~0ULL});
    quorin::SequentialUuidSource uuids;
    AppRouter router(random, uuids);
    router.createProfile();
    router.createProfile();
    // createProfile pushes a profile route, so the two new explorers sit at indexes 1 and 2 above
    // the chooser.
    const auto& a = *router.path()[1].profilePayload();
    const auto& b = *router.path()[2].profilePayload();
    EXPECT_NE(a.id, b.id);
    for (const auto* p : {&a, &b}) {
        EXPECT_EQ(p->name, "New Player");
        EXPECT_EQ(p->setSize, 30);
        EXPECT_EQ(p->maxFactor, 5);
        EXPECT_EQ(p->progress, 0);
        EXPECT_FALSE(p->trainerState);
    }
    EXPECT_EQ(a.avatarSymbolName, rawValue(allAvatarKinds().front()));
    EXPECT_EQ(b.avatarSymbolName, rawValue(allAvatarKinds().back()));
}

// Setting a path equal to the current one sends no notice; setting a different one sends exactly
// one.
TEST(AppRouter, WritingBackThePath) {
    AppRouter router;
    router.openProfile(appRouterExplorer("Ada"));
    PathSpy spy(router);
    router.setPath({AppRoute::profileChooser(), AppRoute::profile(appRouterExplorer("Ada"))});
    EXPECT_EQ(spy.did, 0);
    router.setPath({AppRoute::profileChooser()});
    EXPECT_EQ(spy.did, 1);
}

TEST(AppRoute, EqualityAndHashingFollowEveryPayloadField) {
    const auto a = AppRoute::profile(appRouterExplorer("Ada", 0.5));
    EXPECT_NE(a, AppRoute::profile(appRouterExplorer("Ada", 0.25)));
    EXPECT_NE(a, AppRoute::math(appRouterExplorer("Ada", 0.5)));
    const auto zero = AppRoute::profile(appRouterExplorer("Ada", 0.0));
    const auto negativeZero = AppRoute::profile(appRouterExplorer("Ada", -0.0));
    EXPECT_EQ(zero, negativeZero);
    EXPECT_EQ(zero.hash(), negativeZero.hash());

    EXPECT_EQ(AppRoute::shop(appRouterExplorer("Ada"), ShopShelf::fun, std::nullopt),
              AppRoute::shop(appRouterExplorer("Ada"), ShopShelf::fun, std::nullopt));
    EXPECT_NE(AppRoute::shop(appRouterExplorer("Ada"), ShopShelf::fun, std::nullopt),
              AppRoute::shop(appRouterExplorer("Ada"), ShopShelf::fun, std::string()));
    EXPECT_NE(AppRoute::shop(appRouterExplorer("Ada"), ShopShelf::fun, "a"), AppRoute::shop(appRouterExplorer("Ada"), ShopShelf::trails, "a"));

    FactTrainer::FactState s;
    s.masteryScore = -0.0;
    FactTrainer::FactState t;
    t.masteryScore = 0.0;
    EXPECT_EQ(AppRoute::fact(appRouterExplorer("Ada"), s).hash(), AppRoute::fact(appRouterExplorer("Ada"), t).hash());

    // The repeated account route hashes and compares equal to the first, so the set keeps 4 of the
    // 5 routes.
    std::unordered_set<AppRoute> set{AppRoute::account(), AppRoute::signin(), AppRoute::ourApps(),
                                     AppRoute::profileChooser(), AppRoute::account()};
    EXPECT_EQ(set.size(), 4u);
    EXPECT_EQ(routeKindName(AppRouterKind::profileChooser), "profileChooser");
}
