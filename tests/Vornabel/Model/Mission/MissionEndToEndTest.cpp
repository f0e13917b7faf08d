// A whole mission with the live trainer on a real store: every answer goes
// through the runner, and the end is the award screen with everything stored.
#include <gtest/gtest.h>

#include "MissionTestSupport.hpp"
#include "Vornabel/Model/Shop/VLExpendables.hpp"
#include "Vornabel/Model/Mission/VLMathView.hpp"
#include "Vornabel/Model/Store/VLRecords+Mission.hpp"
#include "Vornabel/Model/Store/VLRecords+Progress.hpp"
#include "support/core/TestEnvironment.hpp"

namespace vornabel {
namespace {

TEST(MissionEndToEnd, AChildFliesAWholeMissionAndLandsOnTheAward) {
    test::TempDir dir;
    test::MissionRig rig;
    ModelContainer container(dir / "default.store", StoreOptions{&rig.clock, &rig.uuids});
    auto& ctx = container.mainContext();
    Profile profile = test::missionProfile(12, 5);
    profile.save(ctx);

    const auto fetched = MissionStart::fetchProgress(profile, ctx, rig.uuids, {});
    rig.router.startMission(profile);
    MissionRunner runner(profile, fetched.progress, rig.router, Expendables::armed(profile.id, ctx), rig.playSound(),
                         rig.services(), fetched.loaded);

    int answers = 0;
    for (int question = 0; !runner.isFinished() && answers < 200; ++question) {
        ASSERT_TRUE(runner.factID());
        const auto fact = *runner.factID();
        if (question % 4 == 3) {  // every fourth question missed once
            rig.advance(3);
            runner.setAnswerText("999");
            runner.submitAnswer(ctx);
            ++answers;
            EXPECT_TRUE(runner.showFailureLabel());
        }
        rig.advance(question % 5 == 0 ? 9 : 1.5);
        runner.setAnswerText(std::to_string(fact.a * fact.b));
        runner.submitAnswer(ctx);
        ++answers;
        rig.executor.runDue();
    }
    ASSERT_TRUE(runner.isFinished());
    EXPECT_EQ(runner.problemsAnsweredThisMission(), 12);
    EXPECT_EQ(runner.gotRightTheFirstTryCount(), 9);

    // The award screen for the stored mission.
    ASSERT_EQ(rig.router.finishes.size(), 1u);
    ASSERT_TRUE(rig.router.finishes[0].mission);
    const Mission mission = *rig.router.finishes[0].mission;
    const auto& top = rig.router.path().back();
    EXPECT_EQ(top.kind(), AppRoute::Kind::award);
    EXPECT_EQ(top.missionPayload(), mission);
    const auto missions = MissionRecord::fetch(profile.id, ctx);
    ASSERT_EQ(missions.size(), 1u);
    EXPECT_EQ(missions[0].mission(), mission);
    EXPECT_DOUBLE_EQ(mission.accuracy, 0.75);

    // The earned entry pays at least the answers and the landing.
    const auto earned = WalletEntryRecord::earnedEntry(mission.id, ctx);
    ASSERT_TRUE(earned);
    EXPECT_GE(earned->coins, 9 * 10 + 3 * 2 + 12 * 3);

    // The trainer's state is what the progress now holds, every answer counted.
    const auto progress = Progress::fromRecord(*ProgressRecord::fetch(profile.id, ctx));
    EXPECT_EQ(progress.trainerState, runner.trainer().savedState());
    std::int64_t attempts = 0;
    for (const auto& [id, state] : progress.trainerState.introducedFacts) attempts += state.attempts;
    EXPECT_EQ(attempts, answers);
    EXPECT_EQ(progress.missions, 1);
    EXPECT_EQ(progress.problems, 12);

    // The next mission starts from there.
    const auto next = MissionStart::fetchProgress(profile, ctx, rig.uuids, {});
    EXPECT_TRUE(next.loaded);
    EXPECT_EQ(next.progress.trainerState, progress.trainerState);
}

}  // namespace
}  // namespace vornabel
