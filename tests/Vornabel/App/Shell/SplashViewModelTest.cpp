/*
 * Tests for SplashViewModel, which picks one of its clips, plays it, and ends the splash either
 * when the clip ends or when the executor reaches the time limit. The rig builds the model over a
 * temporary folder that may hold the clip files. A ManualExecutor stands in for the clock and a
 * scripted random source makes the draw. A factory hands out FakePlayer objects and counts them.
 * Each test calls start(), then advances the executor or ends the player, and checks how many
 * times the finish callback ran.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QPointer>
#include <fstream>

#include "Vornabel/App/Shell/SplashViewModel.hpp"
#include "support/core/TestEnvironment.hpp"

using namespace vornabel;

namespace {

// Records what the model asks of it; end() emits reachedEnd when the test chooses, so a clip's end
// is fully under the test's control.
struct FakePlayer final : VideoPlayer {
    QUrl played;
    QObject* output = nullptr;
    void playMuted(const QUrl& file) override { played = file; }
    void setVideoOutput(QObject* to) override { output = to; }
    void end() { emit reachedEnd(); }
};

struct SplashViewModelRig {
    test::TempDir dir;
    quorin::ManualExecutor executor;
    quorin::ScriptedRandomSource random{{1}};  // the first clip
    int finished = 0;
    int made = 0;
    // Becomes null once the model's player is destroyed, which the release test relies on.
    QPointer<FakePlayer> player;
    std::unique_ptr<SplashViewModel> model;

    explicit SplashViewModelRig(bool withClips) {
        if (withClips)
            for (const char* name : SplashMedia::kVideoNames) std::ofstream(dir / (std::string(name) + ".mp4")) << "x";
        model = std::make_unique<SplashViewModel>([this] { ++finished; }, SplashMedia{dir.path()}, executor, random,
                                                  [this] {
                                                      // Counts players made: 0 without clips, and 1 even
                                                      // after two starts.
                                                      ++made;
                                                      auto p = std::make_unique<FakePlayer>();
                                                      player = p.get();
                                                      return p;
                                                  });
    }
    // The tests check the result of a player's end only after this, so pending events must be
    // processed first.
    static void deliverQueued() { QCoreApplication::processEvents(); }
};

}  // namespace

TEST(SplashViewModel, AShortClipEndsTheSplashOnceAndTheTimerDoesNothing) {
    SplashViewModelRig rig(true);
    rig.model->start();
    ASSERT_NE(rig.player, nullptr);
    EXPECT_TRUE(rig.player->played.toLocalFile().endsWith("SplashScreen-001.mp4"));
    EXPECT_TRUE(rig.model->hasPlayer());
    // 3 seconds in, the clip ends; the later advance(5) passes 8 seconds in total, beyond the
    // limit, and must not finish again.
    rig.executor.advance(3);
    rig.player->end();
    SplashViewModelRig::deliverQueued();
    EXPECT_EQ(rig.finished, 1);
    EXPECT_TRUE(rig.model->hasFinished());
    rig.executor.advance(5);
    EXPECT_EQ(rig.finished, 1);
}

TEST(SplashViewModel, ALongClipIsCutAtSevenSeconds) {
    SplashViewModelRig rig(true);
    rig.model->start();
    // 6.9 + 0.1 reaches exactly the seven-second limit.
    rig.executor.advance(6.9);
    EXPECT_EQ(rig.finished, 0);
    rig.executor.advance(0.1);
    EXPECT_EQ(rig.finished, 1);
    // The player may already be gone once the splash has ended.
    if (rig.player) rig.player->end();  // its end, if it still comes, does nothing
    SplashViewModelRig::deliverQueued();
    EXPECT_EQ(rig.finished, 1);
}

// The splash's decoder and its frames are let go when the splash ends, and the
// player stops writing to the view's video output, which goes with the splash.
TEST(SplashViewModel, TheClipsPlayerIsReleasedWhenTheSplashEnds) {
    for (const bool byItsEnd : {true, false}) {
        SplashViewModelRig rig(true);
        QObject output;
        rig.model->attachVideoOutput(&output);
        rig.model->start();
        ASSERT_TRUE(rig.player);
        EXPECT_EQ(rig.player->output, &output);
        bool hadPlayerWhenFinished = true;
        // Catches hasPlayer at the very moment finishing is reported, not afterwards.
        QObject::connect(rig.model.get(), &SplashViewModel::changed, [&] {
            if (rig.model->hasFinished()) hadPlayerWhenFinished = rig.model->hasPlayer();
        });
        if (byItsEnd) {
            rig.player->end();
            SplashViewModelRig::deliverQueued();
        } else {
            rig.executor.advance(SplashViewModel::kLongestSplash);
        }
        EXPECT_EQ(rig.finished, 1) << byItsEnd;
        EXPECT_FALSE(hadPlayerWhenFinished) << byItsEnd;
        EXPECT_FALSE(rig.model->hasPlayer()) << byItsEnd;
        // A player let go with deferred deletion is only destroyed once those events are
        // delivered.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_FALSE(rig.player) << byItsEnd;
    }
}

TEST(SplashViewModel, WithoutClipsTheSplashEndsWithinTheStart) {
    SplashViewModelRig rig(false);
    rig.model->start();
    EXPECT_EQ(rig.finished, 1);
    EXPECT_EQ(rig.made, 0);
    EXPECT_FALSE(rig.model->hasPlayer());
    EXPECT_TRUE(rig.model->pictureUrl().isEmpty());
    rig.executor.advance(8);
    EXPECT_EQ(rig.finished, 1);
}

TEST(SplashViewModel, AppearingTwiceStartsOneClipAndOneTimer) {
    SplashViewModelRig rig(true);
    rig.model->start();
    rig.model->start();
    EXPECT_EQ(rig.made, 1);
    // One pending task on the executor means only one limit timer was set.
    EXPECT_EQ(rig.executor.pending(), 1u);
    EXPECT_TRUE(rig.model->didStart());
}

TEST(SplashViewModel, EachOfTheThreeClipsCanBeChosen) {
    // Draws from the bottom, middle and top of the 64-bit range pick clips 1, 2 and 3.
    for (std::uint64_t draw : {1ULL, (1ULL << 63), ~0ULL}) {
        SplashViewModelRig rig(true);
        rig.random = quorin::ScriptedRandomSource({draw});
        rig.model->start();
        ASSERT_NE(rig.player, nullptr);
        const int expected = draw == 1 ? 1 : draw == (1ULL << 63) ? 2 : 3;
        EXPECT_TRUE(rig.player->played.toLocalFile().endsWith(QString("SplashScreen-00%1.mp4").arg(expected)));
    }
}
