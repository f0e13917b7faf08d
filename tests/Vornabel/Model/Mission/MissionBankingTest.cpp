// Finishing a mission on a real store: what is written on success, and that a
// failure at any read or save of the finish leaves exactly what it should.
#include <gtest/gtest.h>

#include <limits>

#include "MissionTestSupport.hpp"
#include "tests/Vornabel/Model/Store/StoreFixture.hpp"
#include "Vornabel/Model/Shop/VLExpendables.hpp"
#include "Vornabel/Model/Mission/VLMathView.hpp"
#include "Vornabel/Model/Store/VLRecords+Loadout.hpp"
#include "Vornabel/Model/Store/VLRecords+Mission.hpp"
#include "Vornabel/Model/Store/VLRecords+Profile.hpp"
#include "Vornabel/Model/Store/VLRecords+Progress.hpp"
#include "Vornabel/Model/Rules/VLWallet.hpp"
#include "support/core/LogCapture.hpp"

namespace vornabel {
namespace {

using test::MissionRig;
using test::ScriptedTrainer;
using FactID = FactTrainer::FactID;

// Seconds in a day; seed dates the older mission and the wallet entries two and three days before
// the flight, so they fall on earlier days.
constexpr quorin::Date kDay = 86400;

// One explorer with a stored profile, progress, an older mission, a shield and
// a golden mission bought and armed, and coins from an earlier day.
struct Explorer {
    // The records as seed stored them, kept so tests can compare ids, totals and trainer states
    // with what the finish writes.
    Profile profile;
    Progress progress;
    Mission pastMission;
};

// Writes the profile, its progress, a mission three days old, a shield and a golden item bought
// for 100 coins each, and 500 coins earned on the old mission, then saves the context. Both items
// are always bought, but the loadout written last arms only those that armShield and armGolden ask
// for.
Explorer seed(StoreContext& ctx, quorin::Date now, bool armShield = true, bool armGolden = true) {
    Explorer e;
    e.profile = test::missionProfile(5, 5);
    // The profile holds its own trainer state, with an average answer time of 9, so tests can see
    // whether the finish moves that state away from the profile.
    FactTrainer::State profileState = FactTrainer::State::empty();
    profileState.averageAnswerTime = 9;
    e.profile.trainerState = profileState;
    e.profile.progress = 0.25;
    e.profile.save(ctx);

    e.progress = test::missionProgress(e.profile);
    // Prior totals are 20 problems at 0.5 accuracy over 2 missions lasting 100. After a
    // five-question flight lasting 12, the success test expects 25 problems, 3 missions and a
    // duration of 112.
    e.progress.problems = 20;
    e.progress.accuracy = 0.5;
    e.progress.missions = 2;
    e.progress.duration = 100;
    e.progress.progress = 0.1;
    e.progress.save(ctx);

    // The older mission gives the history an earlier entry, so the finish fetches two missions
    // with the new one listed first.
    e.pastMission = Mission{*quorin::Uuid::parse("BBBBBBBB-2222-4333-8444-555555555555"), e.profile.id, "*",
                            now - 3 * kDay, 20, 8, 2, 100, 0.5};
    e.pastMission.insert(ctx);

    std::set<std::string> armed;
    for (const char* id : {"fun.shield", "fun.golden"}) {
        WalletEntry bought;
        bought.id = quorin::Uuid::random();
        bought.profileId = e.profile.id;
        bought.kind = WalletEntry::Kind::bought;
        bought.itemID = id;
        bought.coins = 100;
        bought.timestamp = now - 2 * kDay;
        // detail.consumable marks each purchase as an expendable that a mission can use.
        bought.detail.consumable = true;
        (void)bought.insert(ctx);
    }
    WalletEntry earned;
    earned.id = quorin::Uuid::random();
    earned.profileId = e.profile.id;
    earned.missionId = e.pastMission.id;
    earned.kind = WalletEntry::Kind::earned;
    earned.coins = 500;
    earned.timestamp = now - 3 * kDay;
    (void)earned.insert(ctx);
    // Commits the profile, progress, mission and wallet inserts together before the loadout is
    // written.
    ctx.save();

    if (armShield) armed.insert("fun.shield");
    if (armGolden) armed.insert("fun.golden");
    Loadout loadout;
    loadout.id = quorin::Uuid::random();
    loadout.profileId = e.profile.id;
    // An empty armed set leaves nothing armed, which the nothing-armed case relies on.
    Expendables::writeArmed(armed, loadout);
    loadout.save(ctx, false);
    return e;
}

// A fresh store, an explorer and a mission of five questions ready to fly.
class Flight {
public:
    // Opens a store file in a temp dir with the rig's clock and uuid source, so times and ids
    // follow the rig. script->saved is the state the scripted trainer hands back at the finish,
    // and facts are the five questions it asks in order.
    explicit Flight(bool armShield = true, bool armGolden = true) {
        container = std::make_unique<ModelContainer>(dir / "default.store", StoreOptions{&rig.clock, &rig.uuids});
        explorer = seed(ctx(), rig.clock.now(), armShield, armGolden);
        // The finish state: every fact up to 1 mastered.
        script->saved = FactTrainer::State::empty();
        // Marking 1 complete out of 5 is where the success test's four mastered facts and its new
        // stars 0x0, 0x1, 1x0 and 1x1 come from.
        script->saved.markComplete(1, 5, FactTrainer::Config{}, rig.clock.now());
        script->saved.averageAnswerTime = 2.5;
        script->facts = {{2, 3}, {3, 3}, {4, 3}, {5, 3}, {2, 4}};
    }

    StoreContext& ctx() { return container->mainContext(); }

    // Uses fetchProgress unless a fetched progress is given, and reads the armed expendables from
    // the store. It then tells the router a mission starts before building the runner. The trainer
    // factory captures the shared script by value, so edits made through flight.script reach the
    // runner's trainer.
    std::unique_ptr<MissionRunner> launch(const std::optional<MissionStart::FetchedProgress>& given = std::nullopt) {
        const auto fetched = given ? *given
                                   : MissionStart::fetchProgress(explorer.profile, ctx(), rig.uuids, {});
        auto armed = Expendables::armed(explorer.profile.id, ctx());
        rig.router.startMission(explorer.profile);
        auto runner = std::make_unique<MissionRunner>(
            explorer.profile, fetched.progress, rig.router, armed, rig.playSound(),
            rig.services([s = script](const MissionTrainerSetup&) { return std::make_unique<ScriptedTrainer>(s); }),
            fetched.loaded);
        return runner;
    }

    void answer(MissionRunner& runner, const std::string& text) {
        // Each answer moves the clock by 2 before it is submitted, so the six answers of fly take
        // 12.
        rig.advance(2);
        runner.setAnswerText(text);
        runner.submitAnswer(ctx());
    }
    void right(MissionRunner& runner) {
        // The right answer is the product of the question's two factors.
        const auto f = *runner.factID();
        answer(runner, std::to_string(f.a * f.b));
    }

    // Three right, a miss the shield holds, the retry and the last one.
    void fly(MissionRunner& runner) {
        right(runner);
        right(runner);
        right(runner);
        // This wrong answer turns the fourth question into a retry, so only four of the five
        // questions count as first tries: accuracy 4/5 = 0.8.
        answer(runner, "1");
        right(runner);
        right(runner);
    }

    std::vector<WalletEntry> entries() { return WalletEntry::entries(explorer.profile.id, ctx()); }
    std::set<std::string> armedNow() {
        const auto record = LoadoutRecord::fetch(explorer.profile.id, ctx());
        // A missing loadout record counts as nothing armed.
        return record ? Expendables::armedKinds(record->loadout()) : std::set<std::string>{};
    }
    // Both helpers dereference the fetched record, so they expect it to exist, as seed ensures.
    Progress storedProgress() { return Progress::fromRecord(*ProgressRecord::fetch(explorer.profile.id, ctx())); }
    Profile storedProfile() { return ProfileRecord::fetch(explorer.profile.id, ctx())->profile(); }

    test::TempDir dir;
    MissionRig rig;
    std::unique_ptr<ModelContainer> container;
    Explorer explorer;
    std::shared_ptr<ScriptedTrainer::Script> script = std::make_shared<ScriptedTrainer::Script>();
};

// Both helpers scan every captured line for a substring. lineWith returns the first match, or an
// empty string when none matches, which callers test with EXPECT_NE against "".
bool logged(const test::LogCapture& logs, const std::string& text) {
    for (const auto& line : logs.lines())
        if (line.text.find(text) != std::string::npos) return true;
    return false;
}

std::string lineWith(const test::LogCapture& logs, const std::string& text) {
    for (const auto& line : logs.lines())
        if (line.text.find(text) != std::string::npos) return line.text;
    return {};
}

// Flies the whole mission with shield and golden armed. It then checks the route, the mission
// record, the earned and used wallet entries, the emptied loadout, the updated profile and
// progress, and the log lines.
TEST(MissionBanking, ASuccessfulFinishStoresEveryRecordAndShowsTheAward) {
    test::LogCapture logs;
    Flight flight;
    auto runner = flight.launch();
    ASSERT_TRUE(runner->isShieldArmed());
    ASSERT_TRUE(runner->isGolden());
    flight.fly(*runner);
    ASSERT_TRUE(runner->didUseShield());

    // The route: the award screen for the stored mission.
    ASSERT_EQ(flight.rig.router.finishes.size(), 1u);
    // A set mission in the recorded finish means the finish stored it.
    const auto& finish = flight.rig.router.finishes[0];
    ASSERT_TRUE(finish.mission);
    const Mission mission = *finish.mission;
    const auto& top = flight.rig.router.path().back();
    EXPECT_EQ(top.kind(), AppRoute::Kind::award);
    EXPECT_EQ(top.missionPayload(), mission);

    // The mission.
    const auto missions = MissionRecord::fetch(flight.explorer.profile.id, flight.ctx());
    // The seeded past mission plus this one, with the newest listed first.
    ASSERT_EQ(missions.size(), 2u);
    EXPECT_EQ(missions[0].mission(), mission);
    EXPECT_EQ(mission.profileId, flight.explorer.profile.id);
    EXPECT_EQ(mission.operation, "*");
    EXPECT_EQ(mission.problems, 5);
    EXPECT_DOUBLE_EQ(mission.accuracy, 0.8);  // four of five at the first try
    // Six answers at 2 each give 12.
    EXPECT_DOUBLE_EQ(mission.duration, 12);
    EXPECT_DOUBLE_EQ(mission.timestamp, flight.rig.clock.now());
    EXPECT_EQ(mission.mastered, 4);  // 0×0, 0×1, 1×0, 1×1
    EXPECT_EQ(mission.facts, 8);  // marking complete also tops up the facts being learned

    // The earned entry, every field.
    const auto entries = flight.entries();
    std::vector<WalletEntry> earned, used;
    for (const auto& e : entries) {
        // Only entries tied to this mission are kept, which leaves out the seeded bought and
        // earned entries.
        if (e.missionId != mission.id) continue;
        (e.kind == WalletEntry::Kind::earned ? earned : used).push_back(e);
    }
    ASSERT_EQ(earned.size(), 1u);
    const WalletEntry& entry = earned[0];
    EXPECT_EQ(entry.profileId, flight.explorer.profile.id);
    EXPECT_EQ(entry.itemID, "");
    EXPECT_EQ(entry.quantity, 1);
    EXPECT_DOUBLE_EQ(entry.timestamp, mission.timestamp);
    const auto& d = entry.detail;
    EXPECT_EQ(d.version, 1);
    std::vector<std::pair<CoinRules::Line::Kind, std::int64_t>> lines;
    std::int64_t sum = 0;
    for (const auto& l : d.lines) {
        lines.emplace_back(l.kind, l.coins);
        sum += l.coins;
    }
    using K = CoinRules::Line::Kind;
    // At least five lines: the fixed lines come first, and any trophy lines may follow.
    ASSERT_GE(lines.size(), 5u);
    // The expected amounts are firstTry 40 for four first tries, retry 2, landing 15, newStars 400
    // for four new stars, and daily 100.
    EXPECT_EQ(lines[0], std::make_pair(K::firstTry, std::int64_t{40}));
    EXPECT_EQ(lines[1], std::make_pair(K::retry, std::int64_t{2}));
    EXPECT_EQ(lines[2], std::make_pair(K::landing, std::int64_t{15}));
    EXPECT_EQ(lines[3], std::make_pair(K::newStars, std::int64_t{400}));
    EXPECT_EQ(lines[4], std::make_pair(K::daily, std::int64_t{100}));
    // The entry's coins must equal the sum of its lines.
    EXPECT_EQ(entry.coins, sum);
    EXPECT_EQ(d.newStars, (std::vector<std::string>{"0x0", "0x1", "1x0", "1x1"}));
    EXPECT_EQ(d.knownStars, (std::vector<std::string>{"0x0", "0x1", "1x0", "1x1"}));
    EXPECT_TRUE(d.newPlanets.empty());
    EXPECT_FALSE(d.level);
    EXPECT_FALSE(d.consumable);
    EXPECT_FALSE(d.postcard);
    EXPECT_EQ(d.explorer, "rocket");
    EXPECT_EQ(d.trophyVersion, 2);
    bool firstStar = false;
    for (const auto& award : d.trophies) firstStar |= award.id == "first-star";
    EXPECT_TRUE(firstStar);
    // Each trophy that pays coins must have exactly one trophy line, so trophies paying nothing
    // add no line.
    std::int64_t paid = 0;
    for (const auto& award : d.trophies)
        if (award.coins > 0) ++paid;
    EXPECT_EQ(static_cast<std::int64_t>(std::count_if(d.lines.begin(), d.lines.end(),
                                                      [](const auto& l) { return l.kind == K::trophy; })),
              paid);

    // The used entries: the shield that held and the golden mission.
    ASSERT_EQ(used.size(), 2u);
    // Used entries cost nothing, count one item each and are dated at the finish.
    for (const auto& u : used) {
        EXPECT_EQ(u.kind, WalletEntry::Kind::used);
        EXPECT_EQ(u.coins, 0);
        EXPECT_EQ(u.quantity, 1);
        EXPECT_DOUBLE_EQ(u.timestamp, mission.timestamp);
    }
    EXPECT_EQ(std::set<std::string>({used[0].itemID, used[1].itemID}),
              (std::set<std::string>{"fun.shield", "fun.golden"}));
    // Both armed items were used, so the loadout is left empty.
    EXPECT_TRUE(flight.armedNow().empty());

    // The profile gives its trainer state to the progress; the progress adds the mission.
    const Profile profile = flight.storedProfile();
    // After the finish the stored profile has its progress reset to 0 and no trainer state left.
    EXPECT_EQ(profile.progress, 0);
    EXPECT_FALSE(profile.trainerState);
    EXPECT_EQ(profile.name, "Mia");
    const Progress progress = flight.storedProgress();
    EXPECT_EQ(progress.id, flight.explorer.progress.id);
    // 20 + 5 problems and 2 + 1 missions.
    EXPECT_EQ(progress.problems, 25);
    EXPECT_EQ(progress.missions, 3);
    // 100 + 12.
    EXPECT_DOUBLE_EQ(progress.duration, 112);
    // Accuracy is weighted by problems: (0.8 × 5 + 0.5 × 20) / 25 = 14 / 25 = 0.56.
    EXPECT_DOUBLE_EQ(progress.accuracy, (0.8 * 5 + 0.5 * 20) / 25);
    EXPECT_DOUBLE_EQ(progress.progress, 4.0 / 36);
    // The progress takes the state the scripted trainer saved at the finish.
    EXPECT_EQ(progress.trainerState, flight.script->saved);

    // The game's lines.
    EXPECT_NE(lineWith(logs, "TRAINER missionFinish profile=11111111 profileId=11111111-2222-4333-8444-555555555555 "
                             "missionSize=5 answered=5 firstTryCorrect=4 accuracy=0.8000 duration=12.00s "
                             "introduced=8 mastered=4 progress=0.1111 avgTime=2.50s"),
              "");
    // The log lines must match exactly, including number formatting and the shortened profile id.
    const std::string coins = lineWith(logs, "COINS missionFinish profile=11111111 total=" + std::to_string(entry.coins) +
                                                 " lines=firstTry=40,retry=2,landing=15,newStars=400,daily=100");
    EXPECT_NE(coins, "");
    EXPECT_NE(coins.find(" newStars=4 newPlanets=[] newTables=[] trophies="), std::string::npos) << coins;
    EXPECT_NE(coins.find("first-star="), std::string::npos) << coins;
    // The coins line carries the source location of the finish code.
    EXPECT_NE(coins.find("[VLMathViewModel+Finish.cpp:"), std::string::npos) << coins;
    EXPECT_NE(lineWith(logs, "FUN missionFinish profile=11111111 used=fun.shield,fun.golden"), "");
    // A clean finish logs no failure.
    EXPECT_FALSE(logged(logs, "Failed"));
}

// A clean flight first counts the reads and saves that the last answer triggers. Then, for each n
// up to that count plus one, a fresh flight fails the n-th one and checks that the result is one
// of the allowed outcomes. The last n falls past the finish, so at least one run goes through with
// no fault.
TEST(MissionBanking, EveryInjectedReadOrSaveFailureLeavesAWholeMissionOrNothing) {
    // Count the reads and saves of one finish first.
    std::int64_t fetches = 0, saves = 0;
    {
        Flight flight;
        auto runner = flight.launch();
        // A right answer to each of the first three questions, then a miss and a right answer on
        // the fourth, leave the fifth open, so the next right answer starts the finish.
        for (int i = 0; i < 4; ++i) {
            if (i == 3) flight.answer(*runner, "1");
            flight.right(*runner);
        }
        const auto f0 = flight.ctx().fetchCount(), s0 = flight.ctx().saveCount();
        flight.right(*runner);
        ASSERT_TRUE(flight.rig.router.finishes.at(0).mission);
        fetches = flight.ctx().fetchCount() - f0;
        saves = flight.ctx().saveCount() - s0;
    }
    // These are lower bounds only, so the test still runs if the finish reads or saves more.
    ASSERT_GE(fetches, 5);
    ASSERT_GE(saves, 3);

    std::set<std::string> outcomes;
    for (int kind = 0; kind < 2; ++kind) {
        const bool isFetch = kind == 0;
        for (std::int64_t n = 1; n <= (isFetch ? fetches : saves) + 1; ++n) {
            SCOPED_TRACE((isFetch ? "fetch " : "save ") + std::to_string(n));
            test::LogCapture logs;
            Flight flight;
            auto runner = flight.launch();
            for (int i = 0; i < 4; ++i) {
                if (i == 3) flight.answer(*runner, "1");
                flight.right(*runner);
            }
            const auto entriesBefore = flight.entries().size();
            const Progress progressBefore = flight.storedProgress();
            const Profile profileBefore = flight.storedProfile();
            // Fail the n-th read or save of the finish, which the last answer starts.
            (isFetch ? flight.ctx().failFetch(static_cast<int>(n)) : flight.ctx().failSave(static_cast<int>(n)));
            flight.right(*runner);
            flight.ctx().clearFaults();

            ASSERT_EQ(flight.rig.router.finishes.size(), 1u);
            const auto& finish = flight.rig.router.finishes[0];
            const auto missions = MissionRecord::fetch(flight.explorer.profile.id, flight.ctx());
            const auto entries = flight.entries();
            // An empty mission means the profile save failed, and the finish stored nothing.
            if (!finish.mission) {
                // Nothing of the mission is stored and the award is skipped.
                outcomes.insert("nothing");
                EXPECT_TRUE(logged(logs, "→ Failed to save profile"));
                EXPECT_EQ(missions.size(), 1u);
                EXPECT_EQ(entries.size(), entriesBefore);
                EXPECT_EQ(flight.storedProgress(), progressBefore);
                EXPECT_EQ(flight.storedProfile(), profileBefore);
                // No used entries were written, so both items stay armed.
                EXPECT_EQ(flight.armedNow(), (std::set<std::string>{"fun.golden", "fun.shield"}));
                EXPECT_EQ(finish.profile, flight.explorer.profile);
                // Without a stored mission the router goes to the profile chooser instead of the
                // award screen.
                EXPECT_EQ(flight.rig.router.path().back().kind(), AppRoute::Kind::profileChooser);
                // Return on the leaving page changes nothing.
                flight.right(*runner);
                EXPECT_EQ(flight.rig.router.finishes.size(), 1u);
                EXPECT_EQ(MissionRecord::fetch(flight.explorer.profile.id, flight.ctx()).size(), 1u);
                continue;
            }
            // The mission, its progress and its profile are stored as a whole.
            EXPECT_FALSE(logged(logs, "Failed to save profile"));
            ASSERT_EQ(missions.size(), 2u);
            EXPECT_EQ(missions[0].mission(), *finish.mission);
            EXPECT_EQ(flight.storedProgress().problems, 25);
            EXPECT_FALSE(flight.storedProfile().trainerState);
            EXPECT_EQ(flight.rig.router.path().back().kind(), AppRoute::Kind::award);
            std::size_t earned = 0, used = 0;
            for (const auto& e : entries) {
                if (e.missionId != finish.mission->id) continue;
                (e.kind == WalletEntry::Kind::earned ? earned : used) += 1;
            }
            // Later faults lose only parts. Coins are lost when the wallet or history cannot be
            // read, and exactly one error is captured then. Uses are lost when the wallet cannot
            // be read for them, and disarming can fail on its own. The loadout ends up empty only
            // when neither uses nor disarming failed.
            const bool coinsLost =
                logged(logs, "Failed to read the wallet or the history, so this mission\u2019s coins and trophies are "
                             "not banked");
            const bool usesLost = logged(logs, "Failed to read the wallet, so this mission\u2019s expendables are not used");
            const bool disarmFailed = logged(logs, "Failed to disarm what the mission used");
            EXPECT_EQ(earned, coinsLost ? 0u : 1u);
            EXPECT_EQ(coinsLost, flight.rig.captured.size() == 1u);
            EXPECT_EQ(used, usesLost ? 0u : 2u);
            EXPECT_EQ(flight.armedNow().empty(), !usesLost && !disarmFailed);
            // Each run is labelled by the first loss that applies, so it counts under exactly one
            // outcome.
            outcomes.insert(coinsLost ? "coins lost" : usesLost ? "uses lost" : disarmFailed ? "still armed" : "whole");
        }
    }
    // Every path of the finish was reached by some injected failure (bankUses
    // reads the wallet only when bankCoins could not; that path is tested below).
    EXPECT_EQ(outcomes, (std::set<std::string>{"nothing", "coins lost", "still armed", "whole"}));
}

// Calls bankUses again after a finished flight with its first read failing. It must return nothing
// and add no wallet entries.
TEST(MissionBanking, AWalletThatCannotBeReadBooksNoUses) {
    test::LogCapture logs;
    Flight flight;
    auto runner = flight.launch();
    flight.fly(*runner);
    const Mission mission = *flight.rig.router.finishes.at(0).mission;
    const auto entriesBefore = flight.entries().size();
    flight.ctx().failFetch(1);
    EXPECT_TRUE(runner->bankUses(mission, flight.ctx()).empty());
    EXPECT_TRUE(logged(logs, "bankUses → Failed to read the wallet, so this mission\u2019s expendables are not used "));
    // Saving shows that no pending entry was left behind in the context.
    flight.ctx().save();
    EXPECT_EQ(flight.entries().size(), entriesBefore);
}

// Three wrong answers on each of two questions, a wrong number, a non-number and a negative, give
// 6 wrong answers, yet accuracy stays 8/10. Progress accuracy is weighted by prior problems: with
// 10 prior at 0.5, (8 + 5) / 20 = 0.65, and with no prior problems the prior 0.3 plays no part.
TEST(MissionBanking, AccuracyCountsFirstTriesOverQuestionsWhateverTheMisses) {
    struct Case {
        std::int64_t priorProblems;
        double priorAccuracy;
        double expectedProgressAccuracy;
    };
    for (const auto& c : {Case{0, 0.3, 0.8}, Case{10, 0.5, (0.8 * 10 + 0.5 * 10) / 20}}) {
        SCOPED_TRACE(c.priorProblems);
        // Nothing is armed, so expendables take no part in these flights.
        Flight flight(false, false);
        // setSize is changed on the profile that launch passes to the runner, so each mission asks
        // ten questions.
        flight.explorer.profile.setSize = 10;
        Progress prior = flight.storedProgress();
        prior.problems = c.priorProblems;
        prior.accuracy = c.priorAccuracy;
        prior.save(flight.ctx());
        flight.script->facts = {{2, 2}, {2, 3}, {2, 4}, {2, 5}, {3, 3}, {3, 4}, {3, 5}, {4, 4}, {4, 5}, {5, 5}};
        auto runner = flight.launch();
        for (int i = 0; i < 10; ++i) {
            if (i == 2 || i == 7) {
                flight.answer(*runner, "0");
                flight.answer(*runner, "abc");
                flight.answer(*runner, "-1");
            }
            flight.right(*runner);
        }
        ASSERT_TRUE(flight.rig.router.finishes.at(0).mission);
        const Mission mission = *flight.rig.router.finishes[0].mission;
        EXPECT_EQ(mission.problems, 10);
        EXPECT_DOUBLE_EQ(mission.accuracy, 0.8);
        EXPECT_EQ(runner->wrongAnswerCount(), 6);
        EXPECT_DOUBLE_EQ(flight.storedProgress().accuracy, c.expectedProgressAccuracy);
        EXPECT_EQ(flight.storedProgress().problems, c.priorProblems + 10);
    }
}

// earnedEntryCoins adds the trophy coins to the line total. A negative result becomes 0 (-40 + 30
// gives 0), 155 + 250 gives 405, and a sum past the int64 maximum stops at that maximum.
TEST(MissionBanking, TheEarnedCoinsNeverGoBelowZeroOrWrapAround) {
    using Award = WalletEntry::TrophyAward;
    constexpr auto kMax = std::numeric_limits<std::int64_t>::max();
    EXPECT_EQ(earnedEntryCoins(-40, {}), 0);
    EXPECT_EQ(earnedEntryCoins(-40, {Award{"a", 30}}), 0);
    EXPECT_EQ(earnedEntryCoins(0, {}), 0);
    EXPECT_EQ(earnedEntryCoins(155, {Award{"first-flight", 0}, Award{"first-star", 250}}), 405);
    EXPECT_EQ(earnedEntryCoins(kMax - 1, {Award{"a", 250}}), kMax);
}

// Only what the mission really used is booked and disarmed. Golden counts as used whenever it is
// armed, the shield only when a miss needs it, and with nothing armed no FUN line is logged.
TEST(MissionBanking, UsedExpendablesFollowWhatTheMissionReallyUsed) {
    struct Case {
        std::string name;
        bool shield, golden;
        bool missWithStreak;
        std::vector<std::string> used;
        bool funLine;
    };
    const std::vector<Case> cases = {
        {"golden, shield never needed", true, true, false, {"fun.golden"}, true},
        {"golden only", false, true, true, {"fun.golden"}, true},
        {"shield that held", true, false, true, {"fun.shield"}, true},
        {"nothing armed", false, false, true, {}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        test::LogCapture logs;
        Flight flight(c.shield, c.golden);
        auto runner = flight.launch();
        if (c.missWithStreak) {
            flight.fly(*runner);
        } else {
            for (int i = 0; i < 5; ++i) flight.right(*runner);
        }
        ASSERT_TRUE(flight.rig.router.finishes.at(0).mission);
        std::vector<std::string> used;
        for (const auto& e : flight.entries())
            if (e.kind == WalletEntry::Kind::used) used.push_back(e.itemID);
        EXPECT_EQ(used, c.used);
        EXPECT_EQ(logged(logs, "FUN missionFinish"), c.funLine);
        // What was not used stays armed for the next mission.
        std::set<std::string> stillArmed;
        if (c.shield && !c.missWithStreak) stillArmed.insert("fun.shield");
        EXPECT_EQ(flight.armedNow(), stillArmed);
    }
}

// A profile with no stored progress gets a fresh progress marked loaded, with the profile's id and
// progress value and no problems, and nothing is logged. The trainer state is empty unless the
// profile holds its own, which is then carried over. soundsToWarm lists coin, softCoin and
// comeback for golden, and adds shield after them when the shield is armed.
TEST(MissionStart, ANewExplorerStartsFromItsProfileSilently) {
    test::LogCapture logs;
    Flight flight;
    Profile fresh = test::missionProfile(0, 4);
    fresh.id = *quorin::Uuid::parse("CCCCCCCC-2222-4333-8444-555555555555");
    fresh.progress = 0.5;
    const auto a = MissionStart::fetchProgress(fresh, flight.ctx(), flight.rig.uuids, {});
    EXPECT_TRUE(a.loaded);
    EXPECT_EQ(a.progress.profileId, fresh.id);
    EXPECT_EQ(a.progress.progress, 0.5);
    EXPECT_EQ(a.progress.trainerState, FactTrainer::State::empty());
    EXPECT_EQ(a.progress.problems, 0);
    EXPECT_TRUE(logs.lines().empty());

    FactTrainer::State own = FactTrainer::State::empty();
    own.averageAnswerTime = 4;
    fresh.trainerState = own;
    EXPECT_EQ(MissionStart::fetchProgress(fresh, flight.ctx(), flight.rig.uuids, {}).progress.trainerState, own);

    EXPECT_EQ(MissionStart::soundsToWarm({"fun.golden"}), (std::vector<Sound>{Sound::coin, Sound::softCoin, Sound::comeback}));
    EXPECT_EQ(MissionStart::soundsToWarm({"fun.shield", "fun.golden"}),
              (std::vector<Sound>{Sound::coin, Sound::softCoin, Sound::comeback, Sound::shield}));
}

// Writes trainer bytes into the record with sqlite directly, bytes that the record later reads
// back as "{{". fetchProgress must report the error once through the handler, mark the result not
// loaded and start from the profile's own state. The finish must then store the mission while
// leaving the damaged record and the profile's state as they were.
TEST(MissionStart, ADamagedProgressIsNeverOverwrittenByTheMission) {
    test::LogCapture logs;
    Flight flight;
    // Damage the stored trainer data behind the store's back.
    {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open((flight.dir / "default.store").c_str(), &db), SQLITE_OK);
        ASSERT_EQ(sqlite3_exec(db, "UPDATE ProgressRecord SET trainerData = X'7B7B'", nullptr, nullptr, nullptr),
                  SQLITE_OK);
        sqlite3_close(db);
    }
    std::vector<std::string> captured;
    const auto fetched = MissionStart::fetchProgress(flight.explorer.profile, flight.ctx(), flight.rig.uuids,
                                                     [&](const std::exception& e) { captured.emplace_back(e.what()); });
    EXPECT_FALSE(fetched.loaded);
    EXPECT_EQ(captured.size(), 1u);
    EXPECT_TRUE(logged(logs, "fetchProgress → Failed to fetch progress "));
    // The mission starts from the profile's own state.
    EXPECT_EQ(fetched.progress.trainerState, *flight.explorer.profile.trainerState);
    EXPECT_EQ(fetched.progress.problems, 0);

    auto runner = flight.launch(fetched);
    flight.fly(*runner);
    ASSERT_TRUE(flight.rig.router.finishes.at(0).mission);
    EXPECT_EQ(MissionRecord::fetch(flight.explorer.profile.id, flight.ctx()).size(), 2u);
    // The damaged record keeps its totals and bytes; the profile keeps its state.
    const auto record = ProgressRecord::fetch(flight.explorer.profile.id, flight.ctx());
    ASSERT_TRUE(record);
    EXPECT_EQ(record->trainerData, "{{");
    // The totals stay at the seeded 20 problems and 2 missions.
    EXPECT_EQ(record->problems, 20);
    EXPECT_EQ(record->missions, 2);
    EXPECT_EQ(flight.storedProfile().trainerState, flight.explorer.profile.trainerState);
}

}  // namespace
}  // namespace vornabel
