// The mission runner with a scripted trainer and virtual time: reading answers,
// the streak and the shield, coins and sounds, the feedback timers, the end of
// a mission and the wrong-answer video.
#include <gtest/gtest.h>

#include <limits>

#include "tests/Vornabel/Model/Store/StoreFixture.hpp"
#include "support/core/LogCapture.hpp"
#include "MissionTestSupport.hpp"
#include "Vornabel/Model/Store/VLRecords+Mission.hpp"

namespace vornabel {
namespace {

using test::MissionRig;
using test::ScriptedTrainer;
using Result = FactTrainer::AnswerResult;
using Video = MissionRunner::VideoLoadState;

// The whole string must be a number: one optional sign, with leading zeros allowed. Spaces, a
// second sign, a decimal point, trailing letters or an overflow all give -1.
TEST(MissionAnswerText, ReadsWholeNumbersAndCountsEverythingElseAsMinusOne) {
    const std::vector<std::pair<std::string, std::int64_t>> cases = {
        {"12", 12}, {"+5", 5},  {"-3", -3}, {"0", 0},   {"0012", 12}, {"abc", -1}, {"", -1},
        {"+", -1},  {"-", -1},  {"+-5", -1}, {"--5", -1}, {" 5", -1},  {"5 ", -1}, {"5a", -1},
        {"1.0", -1}, {"99999999999999999999", -1}};
    for (const auto& [text, value] : cases) EXPECT_EQ(parseAnswer(text), value) << "\"" << text << "\"";
}

// Any Unicode decimal digit reads, even with scripts mixed, while the sign must be ASCII. Both
// int64 ends read exactly, and one past the maximum gives -1. Other numerals, digits with
// combining marks and invalid UTF-8 give -1.
TEST(MissionAnswerText, ReadsTheDecimalDigitsOfEveryScript) {
    const std::vector<std::pair<std::string, std::int64_t>> cases = {
        {"\u0661\u0662", 12},                 // Arabic-Indic
        {"\u06F5\u06F6", 56},                 // Extended Arabic-Indic (Persian)
        {"\u0967\u0966\u0966", 100},         // Devanagari
        {"\uFF14\uFF12", 42},                 // fullwidth
        {"\U0001D7CE\U0001D7D7", 9},          // mathematical bold 0 and 9
        {"-\u0663", -3},                       // an ASCII sign before other digits
        {"1\u0662", 12},                       // scripts mixed
        {"9223372036854775807", 9223372036854775807},
        {"-9223372036854775808", std::numeric_limits<std::int64_t>::min()},
        {"9223372036854775808", -1},
        {"\u0663", 3},
        // Numbers that are not decimal digits never read.
        {"\u00BD", -1},                        // vulgar fraction one half
        {"\u216B", -1},                        // Roman numeral twelve
        {"\u2460", -1},                        // circled digit one
        {"\u4E94", -1},                        // CJK ideograph five
        {"\u00B2", -1},                        // superscript two
        {"1\u0301", -1},                       // a digit with a combining mark
        {"\xFF", -1},                          // not UTF-8
    };
    for (const auto& [text, value] : cases) EXPECT_EQ(parseAnswer(text), value) << "\"" << text << "\"";
}

class MissionRunnerTest : public test::StoreTest {
protected:
    // Builds a runner whose trainer is a ScriptedTrainer sharing `script`. The questions come from
    // `facts` in order, and every call the runner makes is logged in script->calls. The setup
    // factory captures its own copy of the pointer, so tests that swap `script` must do it before
    // calling start. A setSize of 0 still yields a mission of one question.
    std::unique_ptr<MissionRunner> start(std::deque<FactTrainer::FactID> facts, std::int64_t setSize = 10,
                                         std::set<std::string> armed = {}) {
        script->facts = std::move(facts);
        auto runner = std::make_unique<MissionRunner>(
            test::missionProfile(setSize), test::missionProgress(test::missionProfile(setSize)), rig.router, armed,
            rig.playSound(),
            rig.services([s = script](const MissionTrainerSetup&) { return std::make_unique<ScriptedTrainer>(s); }));
        // The router has to see the mission start, so that finishing can land on the award or
        // chooser route.
        rig.router.startMission(runner->profile());
        return runner;
    }
    void answer(MissionRunner& runner, const std::string& text) {
        runner.setAnswerText(text);
        runner.submitAnswer(ctx());
    }
    // Answers the current question right (the scripted product).
    void right(MissionRunner& runner) {
        // The scripted trainer treats a·b as the right answer, so the product is typed.
        const auto f = *runner.factID();
        answer(runner, std::to_string(f.a * f.b));
    }
    // Drops the timestamps of the played sounds, leaving only their order to compare.
    std::vector<Sound> soundsOnly() const {
        std::vector<Sound> out;
        for (const auto& [t, s] : rig.sounds) out.push_back(s);
        return out;
    }

    MissionRig rig;
    std::shared_ptr<ScriptedTrainer::Script> script = std::make_shared<ScriptedTrainer::Script>();
    static constexpr FactTrainer::FactID f3x4{3, 4};
    static constexpr FactTrainer::FactID f2x5{2, 5};
    static constexpr FactTrainer::FactID f6x7{6, 7};
};

// Each case starts a fresh runner and script. The duration is the virtual time from the question
// appearing to the submit, here 2.5 s. Unreadable text reaches the trainer as -1.
TEST_F(MissionRunnerTest, TypedTextReachesTheTrainerAsANumberAndIsTimedFromTheQuestion) {
    struct Case {
        std::string text;
        std::int64_t recorded;
        Result result;
    };
    const std::vector<Case> cases = {{"+12", 12, Result::good}, {"-3", -3, Result::wrong}, {"abc", -1, Result::wrong}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        script = std::make_shared<ScriptedTrainer::Script>();
        auto runner = start({f3x4, f2x5});
        rig.advance(2.5);
        answer(*runner, c.text);
        ASSERT_EQ(script->calls.size(), 1u);
        EXPECT_EQ(script->calls[0].answer, c.recorded);
        EXPECT_EQ(script->calls[0].fact, f3x4);
        EXPECT_DOUBLE_EQ(script->calls[0].duration, 2.5);
        EXPECT_TRUE(script->calls[0].isFirstTry);
        EXPECT_EQ(runner->lastAnswerResult(), c.result);
    }
}

// An empty field sends nothing and leaves the message token at 0. With no question, the texts fall
// back to 0 × 0, and the typed text stays in the field.
TEST_F(MissionRunnerTest, AnEmptyFieldOrNoQuestionDoesNothing) {
    auto runner = start({f3x4});
    answer(*runner, "");
    EXPECT_TRUE(script->calls.empty());
    EXPECT_EQ(runner->messageToken(), 0);

    script = std::make_shared<ScriptedTrainer::Script>();
    auto empty = start({});
    EXPECT_FALSE(empty->factID());
    EXPECT_EQ(empty->factText(), "0 \u00D7 0");
    EXPECT_EQ(empty->solutionText(), "0 \u00D7 0 = 0");
    answer(*empty, "5");
    EXPECT_TRUE(script->calls.empty());
    EXPECT_EQ(empty->answerText(), "5");
}

// A miss keeps the question, clears the field and shows the label and the video. The retry is
// timed from the miss, so 4 s. It pays 2 soft coins, leaves the streak at 0, and records the fact
// key and the retry.
TEST_F(MissionRunnerTest, WrongThenRightPaysTwoSoftCoinsAndKeepsTheStreakAtZero) {
    auto runner = start({f3x4, f2x5});
    answer(*runner, "11");
    EXPECT_EQ(runner->wrongAnswerCount(), 1);
    EXPECT_TRUE(runner->showFailureLabel());
    EXPECT_TRUE(runner->showFailureVideo());
    EXPECT_EQ(runner->answerText(), "");
    EXPECT_EQ(runner->factID(), f3x4);  // the same question stays
    EXPECT_FALSE(runner->isFirstTry());
    EXPECT_EQ(runner->solutionText(), "3 \u00D7 4 = 12");

    rig.advance(4);
    answer(*runner, "12");
    EXPECT_FALSE(script->calls[1].isFirstTry);
    EXPECT_DOUBLE_EQ(script->calls[1].duration, 4);  // timed from the miss
    EXPECT_EQ(runner->problemsAnsweredThisMission(), 1);
    EXPECT_EQ(runner->gotRightTheFirstTryCount(), 0);
    EXPECT_EQ(runner->streak(), 0);
    EXPECT_FALSE(runner->didExtendStreak());
    EXPECT_EQ(runner->coinPop(), (MissionRunner::CoinPop{1, 2, false}));
    EXPECT_EQ(soundsOnly(), std::vector<Sound>{Sound::softCoin});
    EXPECT_TRUE(runner->coinEvents().missedFacts.contains("3x4"));
    EXPECT_EQ(runner->coinEvents().correctRetries, 1);
    EXPECT_FALSE(runner->showFailureLabel());
    EXPECT_FALSE(runner->showFailureVideo());
    EXPECT_EQ(runner->factID(), f2x5);
    EXPECT_TRUE(runner->isFirstTry());
    EXPECT_EQ(runner->coinsSoFar(), 2);
}

// slowCalls = {1} makes the second call slow. A slow answer still extends the streak. A miss
// clears the message and the streak, but the pop count stays at 2.
TEST_F(MissionRunnerTest, FirstTryAnswersBuildTheStreakAndSlowOnesSaySo) {
    script->slowCalls = {1};
    auto runner = start({f3x4, f2x5, f6x7});
    right(*runner);
    EXPECT_EQ(runner->feedbackMessage(), "Correct!");
    EXPECT_EQ(runner->answerFeedback(), Result::good);
    right(*runner);
    EXPECT_EQ(runner->feedbackMessage(), "Correct! Try to be faster.");
    EXPECT_EQ(runner->lastAnswerResult(), Result::slow);
    EXPECT_EQ(runner->streak(), 2);
    EXPECT_TRUE(runner->didExtendStreak());
    EXPECT_EQ(runner->coinPop(), (MissionRunner::CoinPop{2, 10, false}));
    EXPECT_EQ(soundsOnly(), (std::vector<Sound>{Sound::coin, Sound::coin}));
    answer(*runner, "1");
    EXPECT_EQ(runner->feedbackMessage(), "");
    EXPECT_EQ(runner->streak(), 0);
    EXPECT_EQ(runner->coinPopCount(), 2);
}

// The shield holds a streak only when it is armed and the streak is at least 3. Further misses on
// the same question are held again with no second shield sound, and a right retry neither adds nor
// resets. The first miss on a new question resets to 0, and shieldMoment stays as it was.
TEST_F(MissionRunnerTest, TheShieldHoldsAStreakOfThreeOncePerQuestion) {
    struct Case {
        std::string name;
        int streakBefore;
        bool armed;
        std::int64_t streakAfterMiss;
        std::int64_t shieldMoment;
    };
    const std::vector<Case> cases = {
        {"streak of 3 with a shield", 3, true, 3, 1},
        {"streak of 2 with a shield", 2, true, 0, 0},
        {"streak of 3 without a shield", 3, false, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        script = std::make_shared<ScriptedTrainer::Script>();
        rig.sounds.clear();
        std::deque<FactTrainer::FactID> facts(c.streakBefore, f2x5);
        facts.push_back(f3x4);
        facts.push_back(f6x7);
        auto runner = start(facts, 10, c.armed ? std::set<std::string>{"fun.shield"} : std::set<std::string>{});
        for (int i = 0; i < c.streakBefore; ++i) right(*runner);
        ASSERT_EQ(runner->streak(), c.streakBefore);
        answer(*runner, "1");
        EXPECT_EQ(runner->streak(), c.streakAfterMiss);
        EXPECT_EQ(runner->shieldMoment(), c.shieldMoment);
        EXPECT_EQ(runner->didUseShield(), c.shieldMoment == 1);
        const auto shieldSounds = std::count_if(rig.sounds.begin(), rig.sounds.end(),
                                                [](const auto& p) { return p.second == Sound::shield; });
        EXPECT_EQ(shieldSounds, c.shieldMoment);
        // A second miss on the same question: held again, without a second sound.
        answer(*runner, "2");
        EXPECT_EQ(runner->streak(), c.streakAfterMiss);
        EXPECT_EQ(runner->shieldMoment(), c.shieldMoment);
        right(*runner);  // a retry: the streak neither grows nor resets
        EXPECT_EQ(runner->streak(), c.streakAfterMiss);
        // The first miss on the next question resets it; the shield is spent.
        answer(*runner, "1");
        EXPECT_EQ(runner->streak(), 0);
        EXPECT_EQ(runner->shieldMoment(), c.shieldMoment);
    }
}

// Trace: two rights give streak 2, and the miss on 3×4 resets it without spending the shield. The
// retry doesn't count. Three rights on 2×5 reach 3, and the miss on 6×7 is held.
TEST_F(MissionRunnerTest, TheShieldLeftUnusedAtTwoStillHoldsALaterStreakOfThree) {
    auto runner = start({f2x5, f2x5, f3x4, f2x5, f2x5, f2x5, f6x7}, 10, {"fun.shield"});
    right(*runner);
    right(*runner);
    answer(*runner, "1");  // streak 2: resets, shield kept
    EXPECT_EQ(runner->streak(), 0);
    right(*runner);  // retry
    right(*runner);
    right(*runner);
    right(*runner);
    ASSERT_EQ(runner->streak(), 3);
    answer(*runner, "1");
    EXPECT_EQ(runner->streak(), 3);
    EXPECT_EQ(runner->shieldMoment(), 1);
}

// Each answer schedules its own clear 1.5 s later and bumps the token, so a timer clears only if
// its token is still the latest. The first timer fires at 1.5 and finds token 2. The second answer
// came at 1.0, so its clear is due at 2.5: shown at 2.49, gone at 2.51.
TEST_F(MissionRunnerTest, AMessageStaysAFullSecondAndAHalfAfterTheLatestAnswer) {
    auto runner = start({f3x4, f2x5, f6x7});
    right(*runner);
    rig.advance(1.0);
    right(*runner);
    EXPECT_EQ(runner->messageToken(), 2);
    rig.advance(0.6);  // the first answer's timer fires and finds a newer token
    EXPECT_EQ(runner->feedbackMessage(), "Correct!");
    rig.advance(0.89);
    EXPECT_EQ(runner->feedbackMessage(), "Correct!");
    rig.advance(0.02);
    EXPECT_EQ(runner->feedbackMessage(), "");
}

// The result highlight is cleared 0.25 s after the answer, and the clear fires onChange.
// feedbackToken counts answers, so it is 1 here.
TEST_F(MissionRunnerTest, AnswerFeedbackLastsAQuarterSecond) {
    auto runner = start({f3x4, f2x5});
    int changes = 0;
    runner->setOnChange([&] { ++changes; });
    answer(*runner, "1");
    EXPECT_EQ(runner->answerFeedback(), Result::wrong);
    rig.advance(0.24);
    EXPECT_EQ(runner->answerFeedback(), Result::wrong);
    const int before = changes;
    rig.advance(0.02);
    EXPECT_FALSE(runner->answerFeedback());
    EXPECT_GT(changes, before);
    EXPECT_EQ(runner->feedbackToken(), 1);
}

TEST_F(MissionRunnerTest, AComebackPlaysTheCoinThenTheComebackSoundLater) {
    auto runner = start({f3x4, f2x5, f3x4, f6x7});
    answer(*runner, "1");
    right(*runner);  // retry: soft coin
    right(*runner);  // 2 × 5
    rig.advance(3);
    right(*runner);  // 3 × 4 again, at the first try: a comeback
    EXPECT_EQ(runner->coinPop(), (MissionRunner::CoinPop{3, 10, true}));
    EXPECT_EQ(runner->coinEvents().comebackFacts, std::set<std::string>{"3x4"});
    EXPECT_EQ(runner->coinsSoFar(), 2 + 10 + 10 + 20);
    const double at = rig.executor.now();
    ASSERT_EQ(rig.sounds.back(), std::make_pair(at, Sound::coin));
    rig.advance(0.13);
    EXPECT_EQ(rig.sounds.back().second, Sound::coin);
    rig.advance(0.02);
    ASSERT_EQ(rig.sounds.back().second, Sound::comeback);
    EXPECT_NEAR(rig.sounds.back().first - at, 0.14, 1e-9);
    EXPECT_EQ(soundsOnly(),
              (std::vector<Sound>{Sound::softCoin, Sound::coin, Sound::coin, Sound::comeback}));
}

// The delayed comeback sound does not depend on the runner living, so destroying it does not
// cancel the sound.
TEST_F(MissionRunnerTest, TheComebackSoundPlaysEvenWhenTheMissionIsGone) {
    auto runner = start({f3x4, f3x4, f6x7});
    answer(*runner, "1");
    right(*runner);
    right(*runner);
    runner.reset();
    rig.advance(1);
    EXPECT_EQ(rig.sounds.back().second, Sound::comeback);
}

// Size 0 is raised to 1. A miss doesn't finish; the first right answer stores a one-problem
// mission and routes to the award. After that, further submits reach neither the trainer nor the
// store: two trainer calls and one record.
TEST_F(MissionRunnerTest, AMissionOfSizeZeroEndsAfterOneCorrectAnswer) {
    test::LogCapture logs;
    auto runner = start({f3x4, f2x5}, 0);
    EXPECT_EQ(runner->missionSize(), 1);
    answer(*runner, "1");
    EXPECT_TRUE(rig.router.finishes.empty());
    right(*runner);
    ASSERT_EQ(rig.router.finishes.size(), 1u);
    ASSERT_TRUE(rig.router.finishes[0].mission);
    EXPECT_EQ(rig.router.finishes[0].mission->problems, 1);
    EXPECT_EQ(rig.router.path().back().kind(), AppRoute::Kind::award);
    EXPECT_TRUE(runner->isFinished());

    // The page is leaving: Return does nothing more and nothing is banked twice.
    answer(*runner, "10");
    right(*runner);
    EXPECT_EQ(rig.router.finishes.size(), 1u);
    EXPECT_EQ(MissionRecord::fetch(runner->profile().id, ctx()).size(), 1u);
    EXPECT_EQ(script->calls.size(), 2u);
}

TEST_F(MissionRunnerTest, AbortLeavesWithoutAMissionAndStoresNothing) {
    auto runner = start({f3x4, f2x5});
    right(*runner);
    // Passing true aborts the mission. The finish carries no mission, the route goes back to the
    // profile chooser, and no mission or wallet rows are committed.
    runner->finishMath(ctx(), true);
    ASSERT_EQ(rig.router.finishes.size(), 1u);
    EXPECT_FALSE(rig.router.finishes[0].mission);
    EXPECT_EQ(rig.router.path().back().kind(), AppRoute::Kind::profileChooser);
    EXPECT_EQ(committedRows("MissionRecord"), 0);
    EXPECT_EQ(committedRows("WalletEntryRecord"), 0);
}

// A fetch already under way or a video already loaded blocks a new fetch. A video end counts only
// for the current generation, and only once. Its effect waits for the executor, which is why the
// video still shows until runDue. What remains is six timers: the message and feedback clears of
// three answers.
TEST_F(MissionRunnerTest, TwoMissesOnOneQuestionFetchOneVideoThatEndsOnce) {
    auto runner = start({f3x4, f2x5});
    answer(*runner, "1");
    EXPECT_EQ(runner->videoState(), Video::loading);
    answer(*runner, "2");
    ASSERT_EQ(rig.videos.fetches.size(), 1u);
    rig.videos.deliver(0, "/cache/wrong-1.mp4");
    EXPECT_EQ(runner->videoState(), Video::loaded);
    EXPECT_EQ(runner->videoFile(), "/cache/wrong-1.mp4");
    const auto generation = runner->videoGeneration();
    answer(*runner, "3");  // still playing: no new fetch
    EXPECT_EQ(rig.videos.fetches.size(), 1u);

    runner->videoPlayedToEnd(generation - 1);  // an older video's end means nothing
    runner->videoPlayedToEnd(generation);
    runner->videoPlayedToEnd(generation);  // one end only
    EXPECT_TRUE(runner->showFailureVideo());  // the end step runs on the executor
    rig.executor.runDue();
    EXPECT_EQ(runner->videoState(), Video::idle);
    EXPECT_FALSE(runner->videoFile());
    EXPECT_FALSE(runner->showFailureVideo());
    EXPECT_TRUE(runner->showFailureLabel());
    EXPECT_EQ(rig.executor.pending(), 6u);  // only the three answers' feedback timers are left
}

// A right answer only hides the loaded video, which keeps playing. The next miss shows the same
// file without fetching again.
TEST_F(MissionRunnerTest, ARunningVideoShowsAgainForAMissOnTheNextQuestion) {
    auto runner = start({f3x4, f2x5, f6x7});
    answer(*runner, "1");
    rig.videos.deliver(0, "/cache/wrong-1.mp4");
    right(*runner);
    EXPECT_FALSE(runner->showFailureVideo());
    EXPECT_EQ(runner->videoState(), Video::loaded);  // plays on, hidden
    answer(*runner, "1");
    EXPECT_TRUE(runner->showFailureVideo());
    EXPECT_EQ(rig.videos.fetches.size(), 1u);
    EXPECT_EQ(runner->videoFile(), "/cache/wrong-1.mp4");
    runner->videoPlayedToEnd(runner->videoGeneration());
    rig.executor.runDue();
    EXPECT_EQ(runner->videoState(), Video::idle);
    EXPECT_FALSE(runner->showFailureVideo());
}

// A failed fetch stores its error text and logs a "loadWrong … → Failed" line. The failed state
// lets the next miss start a new fetch.
TEST_F(MissionRunnerTest, AFailedFetchIsShownAndTheNextMissTriesAgain) {
    test::LogCapture logs;
    auto runner = start({f3x4, f2x5});
    answer(*runner, "1");
    rig.videos.fail(0, "The Internet connection appears to be offline.");
    EXPECT_EQ(runner->videoState(), Video::failed);
    EXPECT_EQ(runner->videoFailureMessage(), "The Internet connection appears to be offline.");
    bool logged = false;
    for (const auto& line : logs.lines())
        logged |= line.text.find("loadWrong") != std::string::npos && line.text.find("→ Failed") != std::string::npos;
    EXPECT_TRUE(logged);
    answer(*runner, "2");
    EXPECT_EQ(runner->videoState(), Video::loading);
    EXPECT_EQ(rig.videos.fetches.size(), 2u);
}

// Delivery after the runner is gone, and an end step queued before it went, must change nothing
// and not crash. The test asserts nothing beyond that.
TEST_F(MissionRunnerTest, AVideoThatArrivesOrEndsAfterTheMissionIsGoneChangesNothing) {
    auto runner = start({f3x4});
    answer(*runner, "1");
    runner.reset();
    rig.videos.deliver(0, "/cache/wrong-1.mp4");  // nothing left to change, nothing crashes

    runner = start({f3x4});
    answer(*runner, "1");
    rig.videos.deliver(1, "/cache/wrong-1.mp4");
    runner->videoPlayedToEnd(runner->videoGeneration());
    runner.reset();
    rig.executor.runDue();
}

TEST_F(MissionRunnerTest, TheStartLineAndThePreloadFailureAreLogged) {
    test::LogCapture logs;
    // missionProfile gives maxFactor 5 here. The size of 0 is logged as 1, the profile is logged
    // by the first block of its id, and the line carries the source file tag.
    auto runner = start({f3x4}, 0);
    std::string startLine;
    for (const auto& line : logs.lines())
        if (line.text.find("TRAINER missionStart") != std::string::npos) startLine = line.text;
    EXPECT_NE(startLine.find("TRAINER missionStart profile=11111111 profileId=11111111-2222-4333-8444-555555555555 "
                             "maxFactor=5 missionSize=1 progress=0.0000 introduced=0 mastered=0 avgTime=0.00s"),
              std::string::npos)
        << startLine;
    EXPECT_NE(startLine.find("[VLMathViewModel.cpp:"), std::string::npos);

    ASSERT_EQ(rig.videos.preloads.size(), 1u);
    // Failing the avatar preload for "rocket" must log the failure.
    rig.videos.preloads[0].second(std::make_exception_ptr(std::runtime_error("offline")));
    bool logged = false;
    for (const auto& line : logs.lines()) logged |= line.text.find("→ Failed to preload for rocket ") != std::string::npos;
    EXPECT_TRUE(logged);
}

TEST_F(MissionRunnerTest, ArmedItemsAndTheSnapshotsOfTheLaunchState) {
    // Golden and shield are armed independently of each other. A fresh progress gives an empty
    // start snapshot.
    auto golden = start({f3x4}, 10, {"fun.golden", "fun.popper"});
    EXPECT_TRUE(golden->isGolden());
    EXPECT_FALSE(golden->isShieldArmed());
    EXPECT_EQ(golden->startMastery(), CoinRules::Snapshot{});
    auto both = start({f3x4}, 10, {"fun.golden", "fun.shield"});
    EXPECT_TRUE(both->isGolden());
    EXPECT_TRUE(both->isShieldArmed());

    // Every fact of a 2 table mastered: all keys, three planets and the table.
    FactTrainer::State state = FactTrainer::State::empty();
    // Completing the table of 2 marks the nine facts 0–2 × 0–2, three planet keys and the table
    // key. Against maxFactor 3 the table is not complete, so there is no table key.
    state.markComplete(2, 2, FactTrainer::Config{}, 0);
    const auto snap = missionSnapshot(state, 2, FactTrainer::Config{});
    EXPECT_EQ(snap.facts.size(), 9u);
    EXPECT_TRUE(snap.facts.contains("2x1"));
    EXPECT_EQ(snap.planets, (std::set<std::string>{"0@2", "1@2", "2@2"}));
    EXPECT_EQ(snap.tables, std::set<std::string>{"table@2"});
    EXPECT_EQ(missionSnapshot(state, 3, FactTrainer::Config{}).tables, std::set<std::string>{});
}

}  // namespace
}  // namespace vornabel
