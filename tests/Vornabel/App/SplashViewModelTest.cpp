/*
 * Tests SplashViewModel with a manual executor for time and a scripted random source that picks
 * the clip. A factory hands out FakePlayer, so a test can fire a clip's end. The splash must
 * finish exactly once in every case: the clip ends first, the seven-second cut comes first, or
 * there are no clip files at all. A second start must add no player and no timer.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <fstream>

#include "Vornabel/App/SplashViewModel.hpp"
#include "support/core/TestEnvironment.hpp"

using namespace vornabel;

namespace {

// Records the last URL given to playMuted; end() emits reachedEnd as a player would when its clip
// runs out.
struct FakePlayer final : VideoPlayer {
    QUrl played;
    void playMuted(const QUrl& file) override { played = file; }
    void setVideoOutput(QObject*) override {}
    void end() { emit reachedEnd(); }
};

struct Rig {
    test::TempDir dir;
    quorin::ManualExecutor executor;
    quorin::ScriptedRandomSource random{{1}};  // the first clip
    // finished counts calls of the finish callback; made counts calls of the player factory.
    int finished = 0;
    int made = 0;
    FakePlayer* player = nullptr;
    std::unique_ptr<SplashViewModel> model;

    explicit Rig(bool withClips) {
        // Each name in SplashMedia::kVideoNames gets a one-byte .mp4 file, so the clips exist on
        // disk without being real video.
        if (withClips)
            for (const char* name : SplashMedia::kVideoNames) std::ofstream(dir / (std::string(name) + ".mp4")) << "x";
        model = std::make_unique<SplashViewModel>([this] { ++finished; }, SplashMedia{dir.path()}, executor, random,
                                                  [this] {
                                                      ++made;
                                                      auto p = std::make_unique<FakePlayer>();
                                                      // The model owns the player through the returned
                                                      // unique_ptr; player is only a raw view for the
                                                      // test.
                                                      player = p.get();
                                                      return p;
                                                  });
    }
    // Called after end() so that anything posted to the event loop runs before the counts are
    // read.
    static void deliverQueued() { QCoreApplication::processEvents(); }
};

}  // namespace

TEST(SplashViewModel, AShortClipEndsTheSplashOnceAndTheTimerDoesNothing) {
    Rig rig(true);
    rig.model->start();
    ASSERT_NE(rig.player, nullptr);
    EXPECT_TRUE(rig.player->played.toLocalFile().endsWith("SplashScreen-001.mp4"));
    EXPECT_TRUE(rig.model->hasPlayer());
    // Three seconds stays under the seven-second cut, so the clip's end comes first.
    rig.executor.advance(3);
    rig.player->end();
    Rig::deliverQueued();
    EXPECT_EQ(rig.finished, 1);
    EXPECT_TRUE(rig.model->hasFinished());
    // Running past seven seconds afterwards must not finish the splash again.
    rig.executor.advance(5);
    EXPECT_EQ(rig.finished, 1);
}

TEST(SplashViewModel, ALongClipIsCutAtSevenSeconds) {
    Rig rig(true);
    rig.model->start();
    // At 6.9 s the cut is still pending; the next 0.1 s reaches 7.0 and fires it.
    rig.executor.advance(6.9);
    EXPECT_EQ(rig.finished, 0);
    rig.executor.advance(0.1);
    EXPECT_EQ(rig.finished, 1);
    rig.player->end();  // its end, if it still comes, does nothing
    Rig::deliverQueued();
    EXPECT_EQ(rig.finished, 1);
}

TEST(SplashViewModel, WithoutClipsTheSplashEndsWithinTheStart) {
    Rig rig(false);
    rig.model->start();
    EXPECT_EQ(rig.finished, 1);
    EXPECT_EQ(rig.made, 0);
    EXPECT_FALSE(rig.model->hasPlayer());
    EXPECT_TRUE(rig.model->pictureUrl().isEmpty());
    // Eight seconds is past the cut, which shows that no timer is left to finish a second time.
    rig.executor.advance(8);
    EXPECT_EQ(rig.finished, 1);
}

TEST(SplashViewModel, AppearingTwiceStartsOneClipAndOneTimer) {
    Rig rig(true);
    rig.model->start();
    rig.model->start();
    EXPECT_EQ(rig.made, 1);
    // pending() counts scheduled tasks on the manual executor: one means a single cut timer.
    EXPECT_EQ(rig.executor.pending(), 1u);
    EXPECT_TRUE(rig.model->didStart());
}

TEST(SplashViewModel, EachOfTheThreeClipsCanBeChosen) {
    for (std::uint64_t draw : {1ULL, (1ULL << 63), ~0ULL}) {
        Rig rig(true);
        rig.random = quorin::ScriptedRandomSource({draw});
        rig.model->start();
        ASSERT_NE(rig.player, nullptr);
        const int expected = draw == 1 ? 1 : draw == (1ULL << 63) ? 2 : 3;
        EXPECT_TRUE(rig.player->played.toLocalFile().endsWith(QString("SplashScreen-00%1.mp4").arg(expected)));
    }
}
