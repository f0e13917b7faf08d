// The launch pad model on a real store: loads, upkeep, saving before every
// navigation, the expendables, the head start, and the setup card's steppers.
#include <gtest/gtest.h>

#include "ExplorerStoreFixture.hpp"
#include "support/core/LogCapture.hpp"
#include "Vornabel/Model/Shell/AppRouter.hpp"
#include "Vornabel/Model/Shop/VLExpendables.hpp"
#include "Vornabel/Model/Trainer/VLJourney.hpp"
#include "Vornabel/Model/Profiles/VLMissionSetupCard.hpp"
#include "Vornabel/Model/Profiles/VLPlanetRow.hpp"
#include "Vornabel/Model/Profiles/VLProfileView.hpp"
#include "Vornabel/Model/Profiles/VLProfileViewModel.hpp"
#include "Vornabel/Model/Shop/VLShopKeeper.hpp"

namespace vornabel::test {
namespace {

// Scans the newest 500 entries of the process-wide logger for a message containing the text,
// optionally of one level. Entries written by earlier tests in the same run are among them, so a
// message that is expected to be absent must be unique to the case being checked.
bool profileViewModelLogged(const std::string& text, std::optional<quorin::QuorinLogger::Level> level = std::nullopt) {
    for (const auto& e : quorin::QuorinLogger::recentEntries(500))
        if (e.message.find(text) != std::string::npos && (!level || e.level == *level)) return true;
    return false;
}

// Unlike the logger scan, this sees only the lines gathered while the given capture object was
// alive, so it ties a message to the test that created the capture.
bool captured(const LogCapture& capture, const std::string& text) {
    for (const auto& line : capture.lines())
        if (line.text.find(text) != std::string::npos) return true;
    return false;
}

// Builds a fact state on either side of the mastery line: a mastered fact has 8 of 8 correct,
// streak 5 and score 0.9, and an unmastered one has 2 of 2, streak 1 and score 0.3. The tests rely
// on the default trainer config treating only the first as mastered.
FactTrainer::FactState stateOf(std::int64_t a, std::int64_t b, bool mastered) {
    FactTrainer::FactState s(FactTrainer::FactID{a, b});
    s.attempts = mastered ? 8 : 2;
    s.correct = s.attempts;
    s.streak = mastered ? 5 : 1;
    s.masteryScore = mastered ? 0.9 : 0.3;
    return s;
}

// Each test gets a fresh router, a manual executor whose timers fire only when the test advances
// it, and a list of every sound the model asked to play, in order.
class LaunchPadModel : public ExplorerStoreTest {
protected:
    AppRouter router;
    quorin::ManualExecutor executor;
    std::vector<Sound> sounds;

    // Passing false hands the model a null router, which the navigation test uses to check that
    // saving still happens when there is nowhere to navigate.
    std::shared_ptr<ProfileViewModel> model(const Profile& p, bool withRouter = true) {
        LaunchPadServices services;
        services.executor = &executor;
        services.playSound = [this](Sound s) { sounds.push_back(s); };
        return ProfileViewModel::make(p, withRouter ? &router : nullptr, services);
    }
    // Most tests want the profile, progress, missions and wallet already read, so this runs
    // loadAll before returning.
    std::shared_ptr<ProfileViewModel> loaded(const Profile& p) {
        auto m = model(p);
        m->loadAll(ctx());
        return m;
    }
    // Reads the last route, so it must only be called when the path is non-empty.
    AppRoute::Kind top() const { return router.path().back().kind(); }
};

// A profile that exists only in memory is new and has no facts until it is saved. After the save,
// 36 is 6 squared, which is the 0 to 5 table by the same rule that gives 169 for 12 and 441 for 20
// below.
TEST_F(LaunchPadModel, AnExplorerWithoutARecordIsNew) {
    Profile p;
    p.id = ids.make();
    p.name = "New Player";
    auto m = model(p);
    m->loadProfile(ctx());
    EXPECT_TRUE(m->isNewProfile());
    EXPECT_EQ(m->profile(), p);
    EXPECT_EQ(m->totalFacts(), 0);

    p.save(ctx());
    m->loadProfile(ctx());
    EXPECT_FALSE(m->isNewProfile());
    EXPECT_EQ(m->totalFacts(), 36);
}

// Of the five stored facts, {9,3} lies outside the 8 table and {4,4} is mastered. The remaining
// three come back sorted by first factor, which is not their insertion order.
TEST_F(LaunchPadModel, LearningListsUnmasteredFactsOfTheTableInOrder) {
    const Profile p = explorer("Lea", 8);
    Progress pr;
    pr.id = ids.make();
    pr.profileId = p.id;
    for (const auto& s : {stateOf(3, 1, false), stateOf(2, 7, false), stateOf(9, 3, false), stateOf(4, 4, true),
                          stateOf(0, 8, false)})
        pr.trainerState.introducedFacts[s.id] = s;
    pr.save(ctx());

    auto m = loaded(p);
    std::vector<FactTrainer::FactID> ids;
    for (const auto& s : m->learning()) ids.push_back(s.id);
    EXPECT_EQ(ids, (std::vector<FactTrainer::FactID>{{0, 8}, {2, 7}, {3, 1}}));
    EXPECT_TRUE(m->isProgressLoaded());
}

// Both 50 and 53 stored missions end with exactly 50 rows. For 53 the three oldest are deleted, so
// the oldest survivor is all[3], while the newest, all[52], stays first.
TEST_F(LaunchPadModel, PruningKeepsTheFiftyNewestOnceProgressCountsMissions) {
    for (int count : {50, 53}) {
        SCOPED_TRACE(count);
        const Profile p = explorer("P" + std::to_string(count));
        progress(p, count, count * 10, 0.9);
        std::vector<Mission> all;
        for (int i = 0; i < count; ++i) all.push_back(mission(p));
        auto m = loaded(p);
        m->updateProgressIfNeeded(ctx());
        ASSERT_EQ(m->missions().size(), 50u);
        EXPECT_EQ(rowsOf(p.id, "MissionRecord"), 50);
        // The oldest went; the newest is still first.
        EXPECT_EQ(m->missions().front().id, all.back().id);
        EXPECT_EQ(m->missions().back().id, all[static_cast<std::size_t>(count - 50)].id);
    }
}

// The first deletion commits, leaving 52 rows. After the failed save the model keeps its in-memory
// list of 53 and rolls the context back rather than leaving changes pending.
TEST_F(LaunchPadModel, APruningFailureStopsAtOnceWithoutReloading) {
    const Profile p = explorer("Pia");
    progress(p, 53, 530, 0.9);
    for (int i = 0; i < 53; ++i) mission(p);
    auto m = loaded(p);
    // Each deletion fetches once and saves once; the second deletion's save fails.
    ctx().failSave(2);
    m->updateProgressIfNeeded(ctx());
    EXPECT_EQ(rowsOf(p.id, "MissionRecord"), 52);
    EXPECT_EQ(m->missions().size(), 53u);
    EXPECT_TRUE(profileViewModelLogged("Failed to prune missions"));
    EXPECT_FALSE(ctx().hasChanges());
}

// The arguments read as duration, problems and accuracy, going by the sums below. The
// zero-duration mission is skipped, so 40+60 gives 100 seconds and 10+30 gives 40 problems.
// Accuracy is weighted by problems: (0.5·10 + 1.0·30) / 40 = 0.875.
TEST_F(LaunchPadModel, BackfillFoldsOnlyMissionsThatTookTime) {
    LogCapture capture;
    const Profile p = explorer("Bea");
    progress(p, 0);
    mission(p, 0, 10, 1.0);
    mission(p, 40, 10, 0.5);
    mission(p, 60, 30, 1.0);
    auto m = loaded(p);
    m->updateProgressIfNeeded(ctx());
    EXPECT_EQ(m->progress().missions, 2);
    EXPECT_DOUBLE_EQ(m->progress().duration, 100);
    EXPECT_EQ(m->progress().problems, 40);
    EXPECT_DOUBLE_EQ(m->progress().accuracy, (0.5 * 10 + 1.0 * 30) / 40);
    const auto stored = Progress::fromRecord(*ProgressRecord::fetch(p.id, ctx()));
    EXPECT_EQ(stored, m->progress());
    // The capture proves that the stored progress was logged with its id during the backfill.
    EXPECT_TRUE(captured(capture, "progress = Progress(id: " + stored.id.uuidString()));
}

// With zero problems the weighted accuracy has no denominator. The expected result is that the
// mission counts while accuracy stays 0, and no failure is logged.
TEST_F(LaunchPadModel, BackfillOfAMissionWithoutProblemsKeepsTheAccuracy) {
    const Profile p = explorer("Zero");
    progress(p, 0);
    mission(p, 30, 0, 0.7);
    auto m = loaded(p);
    m->updateProgressIfNeeded(ctx());
    EXPECT_EQ(m->progress().missions, 1);
    EXPECT_EQ(m->progress().accuracy, 0);
    EXPECT_FALSE(profileViewModelLogged("Failed to update progress"));
}

TEST_F(LaunchPadModel, NothingOverwritesAProgressThatFailedToLoad) {
    const Profile p = explorer("Ida");
    for (int i = 0; i < 53; ++i) mission(p);
    // Inserts a progress row directly whose trainer data the model fails to decode, as the logged
    // failure below confirms.
    raw("INSERT INTO ProgressRecord (id, profileId, progress, trainerData, problems, duration, missions, accuracy) "
        "VALUES (" + blobLiteral(ids.make()) + ", " + blobLiteral(p.id) + ", 0.5, x'5B5D', 530, 900, 0, 0.9)");
    const auto before = ProgressRecord::fetchAll(p.id, ctx());

    auto m = loaded(p);
    EXPECT_FALSE(m->isProgressLoaded());
    EXPECT_TRUE(profileViewModelLogged("Failed to load progress for profile " + p.id.uuidString()));
    // Pruning, a head start and a launch all run against the unloaded progress. Afterwards the row
    // must be byte-for-byte unchanged, the 53 missions must not be pruned, and the launch must
    // still navigate.
    m->updateProgressIfNeeded(ctx());
    m->setStartingFactor(3);
    m->launchMission(ctx());

    const auto after = ProgressRecord::fetchAll(p.id, ctx());
    ASSERT_EQ(after.size(), 1u);
    EXPECT_EQ(after[0].trainerData, before[0].trainerData);
    EXPECT_EQ(after[0].missions, 0);
    EXPECT_EQ(rowsOf(p.id, "MissionRecord"), 53);
    EXPECT_EQ(top(), AppRoute::Kind::math);
}

TEST_F(LaunchPadModel, EveryNavigationSavesTheProfileFirst) {
    struct Case {
        const char* what;
        std::function<void(ProfileViewModel&, StoreContext&)> act;
        std::optional<AppRoute::Kind> route;
    };
    const Mission someMission;
    // One entry per navigating action, each paired with the route kind it must push.
    const Case cases[] = {
        {"mission review", [&](auto& m, auto& c) { m.showMissionReview(someMission, c); }, AppRoute::Kind::missionReview},
        {"fact", [](auto& m, auto& c) { m.showFact(stateOf(2, 3, false), c); }, AppRoute::Kind::fact},
        {"star map", [](auto& m, auto& c) { m.showTable(c); }, AppRoute::Kind::table},
        {"grown-ups", [](auto& m, auto& c) { m.showGrownUps(c); }, AppRoute::Kind::grownUps},
        {"trophies", [](auto& m, auto& c) { m.showTrophyCase(c); }, AppRoute::Kind::trophyCase},
        {"shop", [](auto& m, auto& c) { m.showShop(ShopShelf::fun, "fun.golden", c); }, AppRoute::Kind::shop},
        {"launch", [](auto& m, auto& c) { m.launchMission(c); }, AppRoute::Kind::math},
        {"avatar", [](auto& m, auto& c) { m.chooseAvatar(c); }, AppRoute::Kind::avatarChooser},
    };
    for (bool withRouter : {true, false}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.what) + (withRouter ? " with router" : " without router"));
            // Clears the path between cases so that each case can assert exactly one pushed route.
            router.setPath({});
            const Profile p = explorer("Old");
            auto m = model(p, withRouter);
            m->loadAll(ctx());
            // The rename exists only in memory, so finding it in the stored record proves that the
            // action saved before leaving.
            m->setName(std::string("Renamed ") + c.what);
            c.act(*m, ctx());
            EXPECT_EQ(ProfileRecord::fetch(p.id, ctx())->name, std::string("Renamed ") + c.what);
            if (withRouter) {
                ASSERT_EQ(router.path().size(), 1u);
                EXPECT_EQ(top(), *c.route);
                // The pushed route carries the renamed profile, not the one the model was created
                // with.
                EXPECT_EQ(router.path().back().profilePayload()->name, std::string("Renamed ") + c.what);
            } else {
                EXPECT_TRUE(router.path().empty());
            }
        }
    }
}

TEST_F(LaunchPadModel, TheAccountScreenSavesNothingAndWaitsForAConfirmedStatus) {
    const Profile p = explorer("Acc");
    // When the prerelease check returns true the account route is held back. In both branches
    // showing the account must not save the unsaved rename.
    for (bool prerelease : {true, false}) {
        router.setPath({});
        LaunchPadServices services;
        services.isConfirmedPrerelease = [prerelease] { return prerelease; };
        auto m = ProfileViewModel::make(p, &router, services);
        m->setName("Unsaved");
        const auto saves = ctx().saveCount();
        m->showAccount();
        EXPECT_EQ(ctx().saveCount(), saves);
        EXPECT_EQ(router.path().empty(), prerelease);
    }
}

// Covers the starting-point label, the table size as (maxFactor+1)², and the head start being
// pulled down to 7 when the table shrinks below it. It also checks that there are no stars before
// any mission.
TEST_F(LaunchPadModel, DerivedValues) {
    const Profile p = explorer("Dee", 8);
    auto m = model(p);
    EXPECT_EQ(m->startingPointLabel(), "None");
    m->setStartingFactor(10);
    EXPECT_EQ(m->startingPointLabel(), "10 \u00D7 10");
    m->setMaxFactor(12);
    EXPECT_EQ(m->totalFacts(), 169);
    EXPECT_EQ(m->startingFactor(), 10);
    m->setMaxFactor(7);
    EXPECT_EQ(m->startingFactor(), 7);
    EXPECT_EQ(m->masteredShare(), 0);
    EXPECT_FALSE(m->lastMissionStars());

    struct Stars {
        double accuracy;
        std::int64_t stars;
    };
    // The boundaries under test are that 0.95 earns three stars, 0.94 and 0.8 earn two, and 0.79
    // earns one.
    for (const auto& c : {Stars{0.95, 3}, Stars{0.94, 2}, Stars{0.8, 2}, Stars{0.79, 1}}) {
        const Profile q = explorer("Q");
        mission(q, 10, 10, 0.2);
        mission(q, 10, 10, c.accuracy);  // the newest decides
        auto mq = loaded(q);
        EXPECT_EQ(mq->lastMissionStars(), c.stars) << c.accuracy;
        // Builds one star character per expected star so the text matches the count.
        EXPECT_EQ(LaunchPad::lastMissionText(*mq), "Last mission " + [&] {
            std::string s;
            for (int i = 0; i < c.stars; ++i) s += "\u2605";
            return s;
        }());
    }
}

// Asking for a head start of 12 on an 8 table masters 81 facts, which is 9², the 0 to 8 table. No
// mastered fact lies outside it, even though the log line still reports the requested 12x12.
TEST_F(LaunchPadModel, HeadStartIsAppliedOnceAndStaysInsideTheTable) {
    LogCapture capture;
    const Profile p = explorer("Hal", 8);
    auto m = loaded(p);
    m->setStartingFactor(12);
    m->applyStartingPointIfNeeded(ctx());
    const auto config = FactTrainer::Config{};
    EXPECT_EQ(FactTrainer::masteredCount(8, config, m->progress().trainerState.introducedFacts), 81);
    for (const auto& [id, state] : m->progress().trainerState.introducedFacts) {
        if (config.isMastered(state)) {
            EXPECT_TRUE(id.a <= 8 && id.b <= 8);
        }
    }
    EXPECT_DOUBLE_EQ(m->progress().progress, 1.0);
    EXPECT_EQ(Progress::fromRecord(*ProgressRecord::fetch(p.id, ctx())), m->progress());
    EXPECT_TRUE(captured(capture, "TRAINER startingPoint profile=" + p.id.shortID() + " through=12x12 mastered=81"));

    // A second call with a different factor must leave progress identical, because the head start
    // is applied only once.
    const auto applied = m->progress();
    m->setStartingFactor(3);
    m->applyStartingPointIfNeeded(ctx());
    EXPECT_EQ(m->progress(), applied);
}

TEST_F(LaunchPadModel, HeadStartOfFiveOnTableTenAndItsRefusals) {
    LogCapture capture;
    const Profile p = explorer("Ten", 10);
    auto m = loaded(p);
    m->setStartingFactor(5);
    // The first attempt's save fails, so nothing is mastered and nothing is pending. The retry
    // then succeeds and masters 36 facts, which is 6² for 0 to 5.
    ctx().failSave(1);
    m->applyStartingPointIfNeeded(ctx());
    EXPECT_TRUE(profileViewModelLogged("Failed to apply starting point"));
    EXPECT_TRUE(m->progress().trainerState.introducedFacts.empty());
    EXPECT_FALSE(ctx().hasChanges());
    m->applyStartingPointIfNeeded(ctx());
    EXPECT_TRUE(captured(capture, "TRAINER startingPoint profile=" + p.id.shortID() + " through=5x5 mastered=36"));

    // Nothing happens with no head start or after a mission.
    for (int variant : {0, 1}) {
        const Profile q = explorer("Q", 10);
        if (variant == 1) mission(q);
        auto mq = loaded(q);
        mq->setStartingFactor(variant == 0 ? 0 : 4);
        const auto saves = ctx().saveCount();
        mq->applyStartingPointIfNeeded(ctx());
        EXPECT_EQ(ctx().saveCount(), saves);
        EXPECT_TRUE(mq->progress().trainerState.introducedFacts.empty());
    }
}

TEST_F(LaunchPadModel, MeteorsTwiceWithinTheShowerFireOnce) {
    const Profile p = explorer("Met");
    buy(p, "fun.meteors", 2);
    auto m = loaded(p);
    EXPECT_EQ(m->held("fun.meteors"), 2);

    // The first fire uses one meteor, advances the tick to 1 and starts the shower. A second fire
    // one second later is ignored and uses nothing.
    m->fireMeteors(ctx());
    EXPECT_EQ(m->meteorTick(), 1);
    EXPECT_TRUE(m->isMeteorShowerOn());
    EXPECT_EQ(m->held("fun.meteors"), 1);
    executor.advance(1.0);
    m->fireMeteors(ctx());
    EXPECT_EQ(m->meteorTick(), 1);
    EXPECT_EQ(m->held("fun.meteors"), 1);
    // By now 2.49 seconds have passed since the fire and the shower is still on. At 2.51 it has
    // ended, which pins the timer between those two values.
    executor.advance(1.49);
    EXPECT_TRUE(m->isMeteorShowerOn());
    executor.advance(0.02);
    EXPECT_FALSE(m->isMeteorShowerOn());

    // A fire after the shower ends is accepted again. It uses the last meteor and brings the
    // whoosh count to two.
    m->fireMeteors(ctx());
    EXPECT_EQ(m->meteorTick(), 2);
    EXPECT_EQ(m->held("fun.meteors"), 0);
    EXPECT_EQ(sounds, (std::vector<Sound>{Sound::whoosh, Sound::whoosh}));

    // Using a meteor is booked as a wallet entry of kind used, with no coins, quantity 1 and no
    // mission attached.
    const auto used = WalletEntry::entries(p.id, ctx()).back();
    EXPECT_EQ(used.kind, WalletEntry::Kind::used);
    EXPECT_EQ(used.itemID, "fun.meteors");
    EXPECT_EQ(used.coins, 0);
    EXPECT_EQ(used.quantity, 1);
    EXPECT_FALSE(used.missionId);

    // None left: nothing at all happens.
    executor.advance(3);
    const auto saves = ctx().saveCount();
    m->fireMeteors(ctx());
    EXPECT_EQ(ctx().saveCount(), saves);
    EXPECT_EQ(m->meteorTick(), 2);
    EXPECT_EQ(sounds.size(), 2u);
}

TEST_F(LaunchPadModel, AFailedMeteorSaveLeavesNothingPending) {
    const Profile p = explorer("Fail");
    buy(p, "fun.meteors", 1);
    auto m = loaded(p);
    // The wallet booking's save fails, so the model leaves tick, shower and sound untouched and
    // rolls the context back.
    ctx().failSave(1);
    m->fireMeteors(ctx());
    EXPECT_TRUE(profileViewModelLogged("Failed to use a meteor shower"));
    EXPECT_EQ(m->meteorTick(), 0);
    EXPECT_FALSE(m->isMeteorShowerOn());
    EXPECT_TRUE(sounds.empty());
    EXPECT_FALSE(ctx().hasChanges());
    // A later, unrelated save commits nothing of it.
    m->saveProfile(ctx());
    EXPECT_EQ(Wallet(WalletEntry::entries(p.id, ctx())).held("fun.meteors"), 1);
}

TEST_F(LaunchPadModel, AShowerEndingAfterTheLaunchPadClosedTouchesNothing) {
    const Profile p = explorer("Gone");
    buy(p, "fun.meteors", 1);
    {
        // The fire schedules one timer on the executor. Leaving the block releases the test's
        // pointer to the model.
        auto m = loaded(p);
        m->fireMeteors(ctx());
        EXPECT_EQ(executor.pending(), 1u);
    }
    // The timer still runs after the model is gone. It must not touch the model, and the queue
    // ends empty.
    executor.advance(3);  // runs the timer of a model that no longer exists
    EXPECT_EQ(executor.pending(), 0u);
}

TEST_F(LaunchPadModel, ArmingAndDisarming) {
    const Profile p = explorer("Arm");
    buy(p, "fun.golden", 1);
    auto m = loaded(p);

    // Arming an unheld item is refused before any loadout is written, so there is no sound and no
    // loadout.
    m->toggleArmed("fun.shield", ctx());  // none held: refused
    EXPECT_TRUE(sounds.empty());
    EXPECT_FALSE(m->loadout());

    // Each accepted toggle flips membership in the armed set and plays one equip sound.
    m->toggleArmed("fun.golden", ctx());
    EXPECT_EQ(m->currentlyArmed(), (std::set<std::string>{"fun.golden"}));
    m->toggleArmed("fun.golden", ctx());
    EXPECT_TRUE(m->currentlyArmed().empty());
    m->toggleArmed("fun.golden", ctx());
    EXPECT_EQ(m->currentlyArmed(), (std::set<std::string>{"fun.golden"}));
    EXPECT_EQ(sounds, (std::vector<Sound>{Sound::equip, Sound::equip, Sound::equip}));

    // Armed in the loadout but no longer held: not armed, and arming is refused.
    const Profile q = explorer("Stale");
    loadout(q, {{"armed", "fun.shield"}});
    auto mq = loaded(q);
    EXPECT_TRUE(mq->currentlyArmed().empty());
    sounds.clear();
    mq->toggleArmed("fun.shield", ctx());
    EXPECT_TRUE(sounds.empty());

    // A failing loadout save is logged; the wallet is still reloaded.
    ctx().failSave(1);
    m->toggleArmed("fun.golden", ctx());
    EXPECT_TRUE(profileViewModelLogged("Failed to arm fun.golden"));
    EXPECT_EQ(m->currentlyArmed(), (std::set<std::string>{"fun.golden"}));
    EXPECT_FALSE(ctx().hasChanges());
}

TEST_F(LaunchPadModel, FunChipsFollowHoldingsAndArming) {
    const Profile p = explorer("Chip");
    buy(p, "fun.golden", 1);
    auto m = loaded(p);
    // A chip shows the count until the item is armed, then reads ready with a filled symbol and
    // switches its accessibility texts to match.
    auto chips = LaunchPad::funChips(*m);
    ASSERT_EQ(chips.size(), 1u);
    EXPECT_EQ(chips[0].label, "Golden (1)");
    EXPECT_EQ(chips[0].symbol, "star");
    EXPECT_FALSE(chips[0].isOn);
    EXPECT_EQ(chips[0].accessibilityValue, "off");
    EXPECT_EQ(chips[0].accessibilityHint, "Tap to make your next mission golden.");
    LaunchPad::tapFunChip("fun.golden", *m, ctx());
    chips = LaunchPad::funChips(*m);
    EXPECT_EQ(chips[0].label, "Golden ready");
    EXPECT_EQ(chips[0].symbol, "star.fill");
    EXPECT_TRUE(chips[0].isOn);
    EXPECT_EQ(chips[0].accessibilityValue, "ready for your next mission");
    EXPECT_EQ(chips[0].accessibilityLabel, "Golden Mission, 1 held");

    // After reloading the wallet, the chips come in the order meteors, shield, golden, regardless
    // of purchase order.
    buy(p, "fun.meteors", 3);
    buy(p, "fun.shield", 1);
    m->loadWallet(ctx());
    chips = LaunchPad::funChips(*m);
    ASSERT_EQ(chips.size(), 3u);
    EXPECT_EQ(chips[0].label, "Meteors (3)");
    EXPECT_EQ(chips[1].label, "Shield (1)");
    EXPECT_EQ(chips[2].itemID, "fun.golden");
    // Tapping meteors fires a shower. The count drops to 2 and the chip is disabled while the
    // shower runs.
    LaunchPad::tapFunChip("fun.meteors", *m, ctx());
    chips = LaunchPad::funChips(*m);
    EXPECT_EQ(chips[0].label, "Meteors (2)");
    EXPECT_FALSE(chips[0].isEnabled);
}

TEST_F(LaunchPadModel, CancellingANewExplorerDiscardsItsGatheringsAndLeaves) {
    // The false pass checks full cleanup. The true pass checks that each failed discard is logged
    // and that leaving still happens.
    for (bool failEverything : {false, true}) {
        router.setPath({});
        Profile p = explorer("Gone");
        progress(p, 0);
        mission(p);
        buy(p, "fun.shield");
        loadout(p, {});
        router.openProfile(p);
        auto m = loaded(p);
        if (failEverything) {
            // The first save is the progress deletion and the second fetch is the wallet-entry
            // read, going by the two log messages asserted below. The loadout row survives too in
            // this pass.
            ctx().failSave(1);   // the progress deletion
            ctx().failFetch(2);  // the wallet entries
        }
        m->cancelProfile(ctx());
        // Faults are cleared so the row counts below read the real store.
        ctx().clearFaults();
        EXPECT_TRUE(router.path().empty());
        // The profile and mission rows are never deleted by cancelling; only progress, wallet
        // entries and loadout are.
        EXPECT_EQ(rowsOf(p.id, "ProfileRecord"), 1);
        EXPECT_EQ(rowsOf(p.id, "MissionRecord"), 1);
        EXPECT_EQ(rowsOf(p.id, "ProgressRecord"), failEverything ? 1 : 0);
        EXPECT_EQ(rowsOf(p.id, "WalletEntryRecord"), failEverything ? 1 : 0);
        EXPECT_EQ(rowsOf(p.id, "LoadoutRecord"), failEverything ? 1 : 0);
        EXPECT_EQ(profileViewModelLogged("Failed to discard progress for cancelled profile"), failEverything);
        EXPECT_EQ(profileViewModelLogged("Failed to discard coins for cancelled profile"), failEverything);
    }
}

TEST_F(LaunchPadModel, TheAvatarChoiceIsSavedThroughTheRoutersCallback) {
    Profile p;
    p.id = ids.make();
    p.name = "New Player";
    p.avatarSymbolName = "lion";
    router.setPath({});
    router.openProfile(p);
    {
        auto m = model(p);
        m->loadAll(ctx());
        ASSERT_TRUE(m->isNewProfile());
        LaunchPad::tapAvatar(*m, ctx());
        EXPECT_EQ(top(), AppRoute::Kind::avatarChooser);
        EXPECT_TRUE(ProfileRecord::fetch(p.id, ctx()));  // saved before leaving
    }
    // The router's callback keeps the model alive until the choice is made.
    router.finishAvatarChoice(AvatarKind::kitten);
    EXPECT_EQ(top(), AppRoute::Kind::profile);
    EXPECT_EQ(ProfileRecord::fetch(p.id, ctx())->avatarSymbolName, "kitten");
    EXPECT_FALSE(router.avatarChooserCallback());
}

// A loadout naming a wish makes the wish card open the explorer shelf of the shop with that item
// selected.
TEST_F(LaunchPadModel, TheWishCardOpensTheShopAtTheWish) {
    const Profile p = explorer("Wish");
    loadout(p, {}, "shine.lion");
    book(p, WalletEntry::Kind::earned, "", 50000);  // enough answers for the Shine gate
    progress(p, 10, 5000, 1.0);
    auto m = loaded(p);
    ASSERT_TRUE(m->wish());
    LaunchPad::openWish(*m, ctx());
    EXPECT_EQ(top(), AppRoute::Kind::shop);
    EXPECT_EQ(router.path().back().shelfPayload(), ShopShelf::explorer);
    EXPECT_EQ(router.path().back().itemIDPayload(), "shine.lion");
}

// ---- the mission setup card -------------------------------------------------

TEST_F(LaunchPadModel, QuestionStepperBounds) {
    // Holds the starting set size and the size each arrow should produce, or nullopt when that
    // arrow is disabled.
    struct Case {
        std::int64_t size;
        std::optional<std::int64_t> minus;
        std::optional<std::int64_t> plus;
    };
    // Steps are ten. Sizes of 10 or less cannot go down, sizes of 100 or more cannot go up, 15
    // lands on 10, and the off-grid 5 and 105 still step up or down once.
    const Case cases[] = {{10, std::nullopt, 20}, {100, 90, std::nullopt}, {15, 10, 25},
                          {5, std::nullopt, 15},  {105, 95, std::nullopt}, {30, 20, 40}};
    for (const auto& c : cases) {
        Profile p = explorer("S");
        p.setSize = c.size;
        p.save(ctx());
        for (bool minus : {true, false}) {
            // A fresh model per direction, since the profile was saved before the loop, so the
            // second step does not start from the first step's result.
            auto m = loaded(p);
            const auto row = MissionSetupCard::rows(*m)[0];
            EXPECT_EQ(row.label, "Questions");
            EXPECT_EQ(row.value, std::to_string(c.size));
            EXPECT_EQ(row.canDecrease, c.minus.has_value()) << c.size;
            EXPECT_EQ(row.canIncrease, c.plus.has_value()) << c.size;
            if (minus) MissionSetupCard::decrease(MissionSetupCard::Row::questions, *m);
            else MissionSetupCard::increase(MissionSetupCard::Row::questions, *m);
            const auto expected = minus ? c.minus : c.plus;
            // A disabled arrow must leave the size unchanged.
            EXPECT_EQ(m->profile().setSize, expected.value_or(c.size)) << c.size << (minus ? " minus" : " plus");
        }
    }
}

TEST_F(LaunchPadModel, TableAndHeadStartSteppers) {
    // The 5 table cannot go lower, and the head start row starts at None, which cannot go lower
    // either.
    Profile p = explorer("T", 5);
    auto m = loaded(p);
    auto rows = MissionSetupCard::rows(*m);
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[1].value, "5 \u00D7 5");
    EXPECT_FALSE(rows[1].canDecrease);
    EXPECT_EQ(rows[2].value, "None");
    EXPECT_FALSE(rows[2].canDecrease);
    MissionSetupCard::decrease(MissionSetupCard::Row::table, *m);
    EXPECT_EQ(m->profile().maxFactor, 5);
    // Twenty presses overshoot and stop at 20, which gives 21² = 441 facts.
    for (int i = 0; i < 20; ++i) MissionSetupCard::increase(MissionSetupCard::Row::table, *m);
    rows = MissionSetupCard::rows(*m);
    EXPECT_EQ(rows[1].value, "20 \u00D7 20");
    EXPECT_FALSE(rows[1].canIncrease);
    EXPECT_EQ(m->totalFacts(), 441);

    while (m->profile().maxFactor > 7) MissionSetupCard::decrease(MissionSetupCard::Row::table, *m);
    // Nine presses are capped by the 7 table. Shrinking the table to 6 then drags the head start
    // down with it.
    for (int i = 0; i < 9; ++i) MissionSetupCard::increase(MissionSetupCard::Row::headStart, *m);
    EXPECT_EQ(m->startingFactor(), 7);
    EXPECT_FALSE(MissionSetupCard::rows(*m)[2].canIncrease);
    MissionSetupCard::decrease(MissionSetupCard::Row::table, *m);
    EXPECT_EQ(m->startingFactor(), 6);
    EXPECT_EQ(MissionSetupCard::rows(*m)[2].value, "6 \u00D7 6");
    EXPECT_FALSE(MissionSetupCard::rows(*m)[2].canIncrease);

    // A flown explorer has no head start row.
    mission(p);
    m->loadMissions(ctx());
    EXPECT_EQ(MissionSetupCard::rows(*m).size(), 2u);
    const auto before = m->startingFactor();
    MissionSetupCard::increase(MissionSetupCard::Row::headStart, *m);
    EXPECT_EQ(m->startingFactor(), before);
}

TEST(PlanetRow, StatesAndLabels) {
    FactTrainer::State state = FactTrainer::State::empty();
    Journey journey(state, 5, FactTrainer::Config{}, false);
    // There is one planet per factor from 0 through maxFactor, so a table of 5 has 6 planets and a
    // table of 20 has 21.
    EXPECT_EQ(planetCells(journey).size(), 6u);
    journey.maxFactor = 20;
    EXPECT_EQ(planetCells(journey).size(), 21u);

    journey.maxFactor = 8;
    // 30 is outside the 8 table and is ignored. 7 is both completed and being worked on, and the
    // working state wins.
    journey.completedFactors = {0, 1, 7, 30};
    journey.workingOnFactor = 7;
    const auto cells = planetCells(journey);
    ASSERT_EQ(cells.size(), 9u);
    EXPECT_EQ(cells[0].state, PlanetCell::State::done);
    EXPECT_EQ(cells[7].state, PlanetCell::State::working);
    EXPECT_EQ(cells[2].state, PlanetCell::State::plain);
    EXPECT_EQ(cells[7].accessibilityLabel(), "The 7s, working on it");
    EXPECT_EQ(cells[1].accessibilityLabel(), "The 1s, done");
    EXPECT_EQ(cells[2].accessibilityLabel(), "The 2s");
}

}  // namespace
}  // namespace vornabel::test

namespace vornabel::test {
namespace {

TEST(LaunchPadTexts, MissionsToGoUnderTheWish) {
    // Both no estimate and zero missions give an empty text. One mission is singular and more than
    // one is plural.
    EXPECT_EQ(LaunchPad::missionsToGoText(std::nullopt), "");
    EXPECT_EQ(LaunchPad::missionsToGoText(0), "");
    EXPECT_EQ(LaunchPad::missionsToGoText(1), "About 1 more mission");
    EXPECT_EQ(LaunchPad::missionsToGoText(4), "About 4 more missions");
    // A default, unnamed profile is shown as Explorer until it is given a name.
    Profile unnamed;
    EXPECT_EQ(LaunchPad::shownName(unnamed), "Explorer");
    unnamed.name = "Ida";
    EXPECT_EQ(LaunchPad::shownName(unnamed), "Ida");
}

}  // namespace
}  // namespace vornabel::test
