// The timing of the moving views, driven by a manual executor: bursts that come
// and go, celebration runs and their reduce-motion stand-in, and the fly-by's
// flights, trail runs and victory effects.
#include <gtest/gtest.h>

#include "QuorinCore/Platform/MainExecutor.hpp"
#include "QuorinCore/Platform/RandomSource.hpp"
#include "Vornabel/App/Motion/CelebrationRunner.hpp"
#include "Vornabel/App/Motion/FlybyRunner.hpp"
#include "Vornabel/App/Motion/StarBurstRunner.hpp"
#include "support/core/ArtItems.hpp"

using namespace vornabel;
using Move = AvatarFlyby::Move;

namespace {

// A one-colour burst look with the default style, used by every runner below.
BurstLook dots() {
    BurstLook look;
    look.colors = {ShopColor{1, 0.8, 0.3}};
    return look;
}

// A fly-by look with three everyday cheers, one victory cheer and one stroll cheer. The
// celebration has no colours, and the trail is visible unless trailVisible is false.
FlybyLook flybyLook(CelebrationLook::Style celebration, bool trailVisible = true) {
    FlybyLook look;
    look.cheers.everyday = {"Zoom!", "Nice!", "Wow!"};
    look.cheers.victory = {"Victory!"};
    look.cheers.stroll = {"Steady"};
    look.burst = dots();
    look.starCloud = dots();
    look.trail.colors = {ShopColor{1, 0, 0}};
    look.trail.isVisible = trailVisible;
    look.celebration = CelebrationLook::make(celebration, {});
    return look;
}

}  // namespace

TEST(StarBurstRunner, EachChangeFiresABurstThatLeavesOnItsOwnTimer) {
    quorin::ManualExecutor executor;
    quorin::ScriptedRandomSource random;
    StarBurstRunner runner(executor, random);
    runner.setLook(dots());
    int changes = 0;
    runner.setOnChange([&] { ++changes; });

    // The first value only records the starting point, and setting the same value again changes
    // nothing.
    runner.setTrigger(3);  // the value the view starts with
    EXPECT_TRUE(runner.bursts().empty());
    runner.setTrigger(3);
    EXPECT_TRUE(runner.bursts().empty());

    // A change at t = 0 and another at t = 0.2 fire two bursts, one at each time.
    runner.setTrigger(4);
    executor.advance(0.2);
    runner.setTrigger(5);
    struct Step {
        double advance;
        std::size_t alive;
    };
    // Times after the first change: 0.2 → 0.85, 0.95, 1.05, 1.15.
    for (const Step s : {Step{0.65, 2}, {0.1, 1}, {0.1, 1}, {0.1, 0}}) {
        // Each burst lives about 0.9 s. The one fired at 0 is still there at 0.85 and gone by
        // 0.95. The one fired at 0.2 is gone by 1.15.
        executor.advance(s.advance);
        EXPECT_EQ(runner.bursts().size(), s.alive) << "at " << executor.now();
    }
    EXPECT_EQ(changes, 4);  // two arrivals, two departures
    EXPECT_FALSE(runner.isRunning());

    // Under reduce motion a real change, 5 to 6, still fires no burst.
    runner.setReduceMotion(true);
    runner.setTrigger(6);
    EXPECT_TRUE(runner.bursts().empty());
}

TEST(StarBurstRunner, BurstsKeepTheirPiecesAndStyleAndOutliveNothing) {
    quorin::ManualExecutor executor;
    quorin::ScriptedRandomSource random;
    {
        // The runner lives only in this block, so it is destroyed while its removal timer is still
        // queued.
        StarBurstRunner runner(executor, random);
        BurstLook fireworks = dots();
        fireworks.style.kind = BurstLook::Kind::fireworks;
        runner.setLook(fireworks);
        runner.setTrigger(0);
        runner.setTrigger(1);
        ASSERT_EQ(runner.bursts().size(), 1u);
        // A fireworks burst carries 24 sparks and remembers its style and the executor time it was
        // fired at.
        EXPECT_EQ(runner.bursts()[0].sparks.size(), 24u);
        EXPECT_EQ(runner.bursts()[0].style.kind, BurstLook::Kind::fireworks);
        EXPECT_DOUBLE_EQ(runner.bursts()[0].firedAt, 0);
    }
    // The removal timer of a view that went away finds nothing to do.
    executor.advance(1);
    // The orphaned timer runs at t = 1 and leaves nothing queued behind it.
    EXPECT_EQ(executor.pending(), 0u);
}

TEST(CelebrationRunner, RunsLastTheirDurationAndRestartOnANewTrigger) {
    quorin::ManualExecutor executor;
    CelebrationRunner runner(executor);
    runner.setLook(CelebrationLook::make(CelebrationLook::Style::confetti, {}));
    // Trigger 7 is only the starting value. Appearing does not play either, because playsOnAppear
    // is off by default.
    runner.setTrigger(7);
    EXPECT_EQ(runner.content().kind, CelebrationRunner::Content::Kind::nothing);
    runner.appear();  // no play on appearing unless asked
    EXPECT_FALSE(runner.start());

    runner.setTrigger(8);
    executor.advance(1);
    EXPECT_EQ(runner.content().kind, CelebrationRunner::Content::Kind::frame);
    // The content's t is the number of seconds since the run started.
    EXPECT_DOUBLE_EQ(runner.content().t, 1);
    // A new trigger restarts the run at the current time, so t drops back to 0.
    runner.setTrigger(9);  // restarts from 0
    EXPECT_DOUBLE_EQ(runner.content().t, 0);
    executor.advance(1.5);  // the first run's end (2.3 s after it) finds a newer start
    ASSERT_TRUE(runner.start());
    // The run now started 1.5 s ago, from the restart at t = 1.
    EXPECT_DOUBLE_EQ(runner.content().t, 1.5);
    // At 2.25 s into the second run the frame is empty, but the runner stays running until 2.3 s.
    executor.advance(0.75);  // 2.25 into the second run: past D = 2.2, before D + 0.1
    EXPECT_EQ(runner.content().kind, CelebrationRunner::Content::Kind::nothing);
    EXPECT_TRUE(runner.isRunning());
    // At 2.31 s the run's end has passed, so it stops.
    executor.advance(0.06);
    EXPECT_FALSE(runner.start());
    EXPECT_FALSE(runner.isRunning());
}

TEST(CelebrationRunner, ReduceMotionShowsTheStillFrameThenFadesIt) {
    quorin::ManualExecutor executor;
    CelebrationRunner runner(executor);
    runner.setLook(CelebrationLook::make(CelebrationLook::Style::balloons, {}));
    runner.setReduceMotion(true);
    runner.setTrigger(0);
    runner.setTrigger(1);
    struct Step {
        double at, opacity;
    };
    // Steps give absolute times. The still frame is fully opaque until 0.9 s, fades out between
    // 0.9 and 1.7 s, and stays at zero after that.
    for (const Step s : {Step{0.0, 1}, {0.89, 1}, {0.9, 1}, {1.3, -1}, {1.7, 0}, {3.0, 0}}) {
        executor.advance(s.at - executor.now());
        if (s.opacity < 0) {
            EXPECT_GT(runner.stillOpacity(), 0.0);
            EXPECT_LT(runner.stillOpacity(), 0.5);  // ease-out: most of the fade is done half way
        } else {
            EXPECT_NEAR(runner.stillOpacity(), s.opacity, 1e-9) << "at " << s.at;
        }
    }
    // Reduce motion never starts a run; it only shows and fades the still frame.
    EXPECT_FALSE(runner.start());  // nothing moved
    EXPECT_EQ(runner.content().kind, CelebrationRunner::Content::Kind::nothing);
}

TEST(CelebrationRunner, StillAndHiddenStarcloudIgnoreTriggers) {
    quorin::ManualExecutor executor;
    CelebrationRunner still(executor);
    still.setLook(CelebrationLook::make(CelebrationLook::Style::disco, {}));
    // A still runner ignores triggers and keeps showing its still content.
    still.setIsStill(true);
    still.setTrigger(0);
    still.setTrigger(1);
    EXPECT_FALSE(still.start());
    EXPECT_EQ(still.content().kind, CelebrationRunner::Content::Kind::still);

    CelebrationRunner cloud(executor);
    cloud.setLook(CelebrationLook::make(CelebrationLook::Style::starcloud, {}));
    // A starcloud whose cloud is not drawn here starts nothing, neither on appearing nor on a
    // trigger.
    cloud.setDrawsStarCloud(false);
    cloud.setPlaysOnAppear(true);
    cloud.appear();
    cloud.setTrigger(0);
    cloud.setTrigger(1);
    EXPECT_FALSE(cloud.start());
    EXPECT_EQ(cloud.content().kind, CelebrationRunner::Content::Kind::nothing);
    // Once the cloud is drawn again, the next trigger change starts a run.
    cloud.setDrawsStarCloud(true);
    cloud.setTrigger(2);
    EXPECT_TRUE(cloud.start());

    CelebrationRunner onAppear(executor);
    onAppear.setLook(CelebrationLook::make(CelebrationLook::Style::meteors, {}));
    // With playsOnAppear set, appear() alone starts a run.
    onAppear.setPlaysOnAppear(true);
    onAppear.appear();
    EXPECT_TRUE(onAppear.start());
}

namespace {

struct FlybyFixture : ::testing::Test {
    quorin::ManualExecutor executor;
    // The source's first value becomes the runner's deck seed.
    quorin::ScriptedRandomSource random{{0x1234'5678'9ABC'DEF0ULL}};
    std::unique_ptr<FlybyRunner> runner;

    // Builds a fresh runner 800 wide with size 100 and sets trigger 0 as its starting value.
    // Calling it again replaces the previous runner.
    void make(const FlybyLook& look, bool reduceMotion = false) {
        runner = std::make_unique<FlybyRunner>(executor, random);
        runner->setLook(look);
        runner->setSize(100);
        runner->setWidth(800);
        runner->setReduceMotion(reduceMotion);
        runner->setTrigger(0);
    }
    // A trigger of the seed's deck that gives the wanted move without any rule.
    std::int64_t deckTriggerFor(Move wanted) const {
        for (std::int64_t t = 1; t <= 8; ++t)
            if (AvatarFlyby::move(t, 0, false, runner->deckSeed()) == wanted) return t;
        return -1;
    }
};

}  // namespace

TEST_F(FlybyFixture, TheFirstValueFliesNothingAndTheNextFliesTheDeck) {
    make(flybyLook(CelebrationLook::Style::starcloud));
    EXPECT_EQ(runner->deckSeed(), 0x1234'5678'9ABC'DEF0ULL);
    EXPECT_FALSE(runner->flight());
    EXPECT_EQ(runner->pose(), AvatarFlyby::rest);
    runner->setTrigger(1);
    ASSERT_TRUE(runner->flight());
    EXPECT_EQ(runner->move(), AvatarFlyby::deck(runner->deckSeed(), 0)[0]);
    executor.advance(0.3);
    // The shown pose is the flight's pose at 0.3 s, which is the time since the trigger.
    EXPECT_EQ(runner->pose(), runner->flight()->pose(0.3));
    EXPECT_GT(runner->pose().opacity, 0);
    EXPECT_TRUE(runner->isRunning());
    executor.advance(5);
    EXPECT_FALSE(runner->isRunning());
    // The same trigger and seed give the same cheer every time.
    EXPECT_EQ(runner->cheer(), cheerLine(runner->look().cheers, CheerList::everyday, 1, runner->deckSeed()));
}

// A starcloud victory fires one star-cloud burst every 0.45 s, at 0, 0.45 and 0.9. Each burst
// lasts 0.9 s, so the counts go 1, 2, 2, 1, 0.
TEST_F(FlybyFixture, AStarcloudVictoryFiresThreeBurstsAndNoCelebration) {
    make(flybyLook(CelebrationLook::Style::starcloud));
    runner->setStreak(5);
    runner->setTrigger(1);
    EXPECT_EQ(runner->move(), Move::victory);
    EXPECT_EQ(runner->cheer(), "Victory!");
    struct Step {
        double at;
        std::int64_t ticks;
        std::size_t bursts;
    };
    for (const Step s : {Step{0, 1, 1}, {0.44, 1, 1}, {0.45, 2, 2}, {0.9, 3, 2}, {1.35, 3, 1}, {1.8, 3, 0}}) {
        executor.advance(s.at - executor.now());
        EXPECT_EQ(runner->victoryTick(), s.ticks) << "at " << s.at;
        EXPECT_EQ(runner->starCloud().bursts().size(), s.bursts) << "at " << s.at;
    }
    // A starcloud victory never raises the celebration tick.
    EXPECT_EQ(runner->celebrationTick(), 0);
}

// A streak of 10 also makes a victory. For a rainbow look it raises one celebration tick and no
// victory ticks or bursts.
TEST_F(FlybyFixture, OtherCelebrationsRunOnceAlongTheLap) {
    make(flybyLook(CelebrationLook::Style::rainbow));
    runner->setStreak(10);
    runner->setTrigger(1);
    EXPECT_EQ(runner->celebrationTick(), 1);
    executor.advance(1);
    EXPECT_EQ(runner->victoryTick(), 0);
    EXPECT_TRUE(runner->starCloud().bursts().empty());
}

// Under reduce motion a victory still counts one celebration, but the avatar stays at rest with no
// trail. A starcloud look counts nothing at all.
TEST_F(FlybyFixture, ReduceMotionFliesNothingButStillCountsACelebration) {
    make(flybyLook(CelebrationLook::Style::confetti), true);
    runner->setStreak(5);
    runner->setTrigger(1);
    EXPECT_EQ(runner->celebrationTick(), 1);
    EXPECT_EQ(runner->pose(), AvatarFlyby::rest);
    EXPECT_FALSE(runner->trailRun());
    executor.advance(1);
    EXPECT_EQ(runner->victoryTick(), 0);
    EXPECT_FALSE(runner->isRunning());

    make(flybyLook(CelebrationLook::Style::starcloud), true);
    runner->setStreak(5);
    runner->setTrigger(1);
    executor.advance(1);
    EXPECT_EQ(runner->celebrationTick(), 0);
    EXPECT_EQ(runner->victoryTick(), 0);
}

TEST_F(FlybyFixture, TheTrailFollowsTheNewestFlightOnly) {
    make(flybyLook(CelebrationLook::Style::starcloud));
    runner->setTrigger(1);
    ASSERT_TRUE(runner->trailRun());
    executor.advance(0.5);
    EXPECT_FALSE(runner->trailSamples().empty());
    // At t = 0.5 the second answer replaces the trail run, which now starts at 0.5.
    runner->setTrigger(2);  // a second correct answer within 2.5 s
    ASSERT_TRUE(runner->trailRun());
    EXPECT_EQ(runner->trailRun()->trigger, 2);
    EXPECT_DOUBLE_EQ(runner->trailRun()->start, 0.5);
    executor.advance(2.0);  // the first run's clearing time: the newer run stays
    ASSERT_TRUE(runner->trailRun());
    EXPECT_DOUBLE_EQ(runner->trailRun()->start, 0.5);
    // Now t = 3.0, so the second run's 2.5 s are up and both the run and its samples are gone.
    executor.advance(0.5);  // 2.5 s after the second run began
    EXPECT_FALSE(runner->trailRun());
    EXPECT_TRUE(runner->trailSamples().empty());

    // A hidden trail never starts a run.
    make(flybyLook(CelebrationLook::Style::starcloud, false));
    runner->setTrigger(1);
    EXPECT_FALSE(runner->trailRun());
    EXPECT_TRUE(runner->trailSamples().empty());
}

TEST_F(FlybyFixture, TheTrailUsesTheFlightsKeyframesAndFadesAfterIt) {
    make(flybyLook(CelebrationLook::Style::starcloud));
    const std::int64_t trigger = deckTriggerFor(Move::zoom);
    ASSERT_GT(trigger, 0);
    runner->setTrigger(trigger);
    executor.advance(0.1);
    const auto samples = runner->trailSamples();
    ASSERT_EQ(samples.size(), 5u);  // a ribbon 0.1 s in: steps 4 … 0
    // The oldest sample is step 4 at 4 × 0.022 = 0.088 s, placed on an 800 × 220 band for size
    // 100.
    const auto place = AvatarFlybyBand::place(runner->flight()->pose(4 * 0.022), 800, 220, 100);
    EXPECT_EQ(samples.front().point, place.point);
    // This takes the time to 0.1 + 1.206 − 0.1 = 1.206 s, which is 0.9 + 0.396 + 0.01.
    executor.advance(0.9 + 0.396 - 0.1 + 0.01);  // one span after the zoom ended
    EXPECT_TRUE(runner->trailSamples().empty());
    EXPECT_FALSE(runner->isRunning());
}

TEST_F(FlybyFixture, StreakChangesRecomputeMoveAndCheerWithoutFlying) {
    make(flybyLook(CelebrationLook::Style::starcloud));
    runner->setStreak(5);
    runner->setTrigger(1);
    EXPECT_EQ(runner->move(), Move::victory);
    executor.advance(3);
    const auto flight = runner->flight();
    // The streak change re-chooses the move and the cheer for the same trigger, but it starts no
    // new flight.
    runner->setStreak(0);  // a wrong answer after it
    EXPECT_NE(runner->move(), Move::victory);
    EXPECT_EQ(runner->cheer(), cheerLine(runner->look().cheers, CheerList::everyday, 1, runner->deckSeed()));
    EXPECT_FALSE(runner->isRunning());
    // Asking for the flight's pose at 10 s, long after its end, gives the final pose the runner
    // keeps showing.
    EXPECT_EQ(runner->pose(), flight->pose(10));  // the pose of the last flight, kept
}
