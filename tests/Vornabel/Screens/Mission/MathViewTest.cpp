// The mission screen over its view model on a real store: a whole mission
// flown through the view model, what each answer changes, and pictures of the
// question, a miss, a streak and a coin pop in both layouts.
#include <gtest/gtest.h>

#include <algorithm>

#include <QQuickItem>
#include <QSignalSpy>

#include "Vornabel/Model/Mission/MissionTestSupport.hpp"
#include "Vornabel/Model/Shop/VLExpendables.hpp"
#include "Vornabel/Model/Store/VLLoadout.hpp"
#include "Vornabel/Model/Store/VLRecords+Mission.hpp"
#include "Vornabel/Model/Store/VLRecords+Progress.hpp"
#include "Vornabel/Model/Store/VLRecords+WalletEntry.hpp"
#include "Vornabel/Screens/Mission/MathViewModel.hpp"
#include "support/core/TestEnvironment.hpp"
#include "support/quick/GameDriver.hpp"
#include "support/quick/QmlHarness.hpp"
#include "tests/Vornabel/Screens/Mission/MissionWindowSupport.hpp"

namespace vornabel {
namespace {

using test::QmlHarness;

// A store with one explorer, a mission rig and a view model over them.
class MissionScreen {
public:
    // Builds the pieces in the order the members are declared: dir, rig and container already
    // exist when the body runs, because the container's file and options come from them. The
    // profile is saved before arm(), which needs its id, and the view model is made last, so
    // whatever it reads from the store when it starts, such as the armed items, is already stored.
    explicit MissionScreen(std::int64_t setSize, std::shared_ptr<test::ScriptedTrainer::Script> script = nullptr,
                           const std::set<std::string>& armed = {})
        : container(dir / "default.store", StoreOptions{&rig.clock, &rig.uuids}) {
        profile = test::missionProfile(setSize, 8);
        profile.save(container.mainContext());
        arm(armed);
        // The router gets the mission's route before the view model exists, so the routes the
        // model later pushes (the award, or the chooser on abort) follow it on the path.
        rig.router.startMission(profile);
        MathViewModel::Environment env;
        env.clock = &rig.clock;
        env.executor = &rig.executor;
        env.random = &rig.random;
        env.uuids = &rig.uuids;
        env.calendar = std::make_shared<quorin::FixedCalendar>();
        env.trophyCalendar = std::make_shared<quorin::FixedCalendar>(quorin::FixedCalendar::iso8601());
        env.videos = &rig.videos;
        env.playSound = rig.playSound();
        // Keeps the list the model asks to warm up, so the tests can check which sounds it expects
        // to play and in what order.
        env.warmUpSounds = [this](const std::vector<Sound>& sounds) { warmed = sounds; };
        env.localeName = "en_US";
        // With no script the model keeps its own trainer; with one, each trainer the model makes
        // replays the same shared script of facts.
        if (script) {
            env.makeTrainer = [script](const MissionTrainerSetup&) {
                return std::make_unique<test::ScriptedTrainer>(script);
            };
        }
        context.router = &rig.router;
        context.store = &container.mainContext();
        // The context points into rig and container; the model is the last member, so it is
        // destroyed first and never outlives what it points at.
        model = std::make_unique<MathViewModel>(profile, context, env);
    }

    // Buys one of each item and arms them for the mission.
    void arm(const std::set<std::string>& ids) {
        // An empty set buys nothing and stores no loadout at all, so the mission starts unarmed.
        if (ids.empty()) return;
        auto& ctx = container.mainContext();
        // One bought, consumable entry of 100 coins per id; the set holds each id once, so no item
        // is bought twice.
        for (const auto& id : ids) {
            WalletEntry bought;
            bought.id = rig.uuids.make();
            bought.profileId = profile.id;
            bought.kind = WalletEntry::Kind::bought;
            bought.itemID = id;
            bought.coins = 100;
            bought.detail.consumable = true;
            (void)bought.insert(ctx);
        }
        // The purchases are saved before the loadout is written, so the loadout never names items
        // the store does not yet hold.
        ctx.save();
        Loadout loadout;
        loadout.id = rig.uuids.make();
        loadout.profileId = profile.id;
        Expendables::writeArmed(ids, loadout);
        loadout.save(ctx, false);
    }

    // Each answer comes two seconds of clock after the last, then is set and submitted as if
    // Return were pressed, so the model sees a steady answer time.
    void type(const QString& text) {
        rig.advance(2);
        model->setAnswerText(text);
        model->submitAnswer();
    }
    void right() {
        // Dereferences the fact without a check: call it only while a question is up, never after
        // the mission is finished.
        const auto f = *model->runner().factID();
        type(QString::number(f.a * f.b));
    }

    test::TempDir dir;
    test::MissionRig rig;
    ModelContainer container;
    Profile profile;
    ScreenContext context;
    std::vector<Sound> warmed;
    std::unique_ptr<MathViewModel> model;
};

TEST(MathViewModelTest, AWholeMissionThroughTheViewModelLandsOnTheAward) {
    MissionScreen screen(8);
    auto& vm = *screen.model;
    // The warm-up list with nothing armed; an armed shield adds its own sound at the end.
    EXPECT_EQ(screen.warmed, (std::vector<Sound>{Sound::coin, Sound::softCoin, Sound::comeback}));
    QSignalSpy answered(&vm, &MathViewModel::problemsAnsweredChanged);
    QSignalSpy shakes(&vm, &MathViewModel::wrongAnswerCountChanged);
    QSignalSpy pops(&vm, &MathViewModel::coinPopChanged);
    QSignalSpy facts(&vm, &MathViewModel::factTextChanged);

    int answers = 0;
    // The 100 cap ends the loop even if the runner never finishes; the assertion after it then
    // reports the failure.
    for (int i = 0; !vm.runner().isFinished() && answers < 100; ++i) {
        // On the third question a wrong answer comes before the right one, so the mission holds
        // eight facts, one miss and nine answers in all.
        if (i == 2) {
            vm.setAnswerText(QStringLiteral("abc"));  // the field never lets letters through; the model reads them as -1
            screen.rig.advance(2);
            vm.submitAnswer();
            ++answers;
            EXPECT_TRUE(vm.showFailureLabel());
            EXPECT_EQ(vm.feedbackColor(), QColor(255, 92, 122));
            EXPECT_TRUE(vm.isPulsing());
        }
        screen.right();
        ++answers;
        // Runs the executor's work whose time has come, so the model moves on to the next fact
        // before the next answer.
        screen.rig.executor.runDue();
    }
    ASSERT_TRUE(vm.runner().isFinished());
    // Only the eight right answers move the count; the miss only moves the wrong-answer count,
    // once.
    EXPECT_EQ(answered.count(), 8);
    EXPECT_EQ(shakes.count(), 1);
    EXPECT_EQ(vm.successFeedbacks(), 8);
    EXPECT_EQ(vm.errorFeedbacks(), 1);
    EXPECT_EQ(pops.count(), 8);
    EXPECT_GE(facts.count(), 7);

    // The award screen for the stored mission, its wallet entry and the trainer's state.
    const auto& path = screen.rig.router.path();
    ASSERT_EQ(path.back().kind(), AppRoute::Kind::award);
    const Mission mission = *path.back().missionPayload();
    auto& ctx = screen.container.mainContext();
    const auto missions = MissionRecord::fetch(screen.profile.id, ctx);
    ASSERT_EQ(missions.size(), 1u);
    EXPECT_EQ(missions[0].mission(), mission);
    EXPECT_EQ(mission.problems, 8);
    // One fact of eight missed at its first try gives 7/8, that is 0.875.
    EXPECT_DOUBLE_EQ(mission.accuracy, 7.0 / 8);
    const auto earned = WalletEntryRecord::earnedEntry(mission.id, ctx);
    ASSERT_TRUE(earned);
    // The first line of the earned entry holds the mission's main coins.
    EXPECT_EQ(WalletEntry::fromRecord(*earned).detail.lines.front().coins, 70);
    const auto progress = Progress::fromRecord(*ProgressRecord::fetch(screen.profile.id, ctx));
    EXPECT_EQ(progress.trainerState, vm.runner().trainer().savedState());
    std::int64_t attempts = 0;
    // Summed attempts count the wrong answer too, so they equal the nine answers given, not the
    // eight problems.
    for (const auto& [id, state] : progress.trainerState.introducedFacts) attempts += state.attempts;
    EXPECT_EQ(attempts, answers);

    // Return on the leaving page does nothing.
    screen.type(QStringLiteral("5"));
    EXPECT_EQ(MissionRecord::fetch(screen.profile.id, ctx).size(), 1u);
}

TEST(MathViewModelTest, TextsFollowTheRunner) {
    auto script = std::make_shared<test::ScriptedTrainer::Script>();
    // The script fixes the order of facts, so the texts can be checked exactly, starting with 7 ×
    // 8.
    script->facts = {{7, 8}, {6, 7}, {3, 4}, {5, 5}, {2, 9}};
    MissionScreen screen(10, script);
    auto& vm = *screen.model;
    EXPECT_EQ(vm.factText(), QStringLiteral("7 \u00D7 8"));
    EXPECT_EQ(vm.questionText(), QStringLiteral("7 \u00D7 8 = 56"));
    EXPECT_EQ(vm.progressText(), QStringLiteral("0 of 10 \u00B7 0 coins"));
    EXPECT_EQ(vm.feedbackColor().alpha(), 0);
    screen.right();
    EXPECT_EQ(vm.feedbackMessage(), QStringLiteral("Correct!"));
    EXPECT_EQ(vm.feedbackColor(), QColor(77, 227, 193));
    // One right answer of ten: ten coins and a progress of 1/10 = 0.1.
    EXPECT_EQ(vm.progressText(), QStringLiteral("1 of 10 \u00B7 10 coins"));
    EXPECT_DOUBLE_EQ(vm.progress(), 0.1);
    EXPECT_EQ(vm.coinPopId(), 1);
    EXPECT_EQ(vm.coinPopCoins(), 10);
    EXPECT_EQ(vm.flybyStreak(), 1);
    // 0.3 s after the answer the pulse is over; 1.6 s after it the feedback message is cleared.
    screen.rig.advance(0.3);
    EXPECT_FALSE(vm.isPulsing());
    screen.rig.advance(1.3);
    EXPECT_EQ(vm.feedbackMessage(), QString());

    // "1" is wrong for 6 × 7, which starts fetching a video; failing request 0 turns its state to
    // failed with that message.
    screen.type(QStringLiteral("1"));
    EXPECT_EQ(vm.videoState(), QStringLiteral("loading"));
    EXPECT_TRUE(vm.showFailureVideo());
    screen.rig.videos.fail(0, "The Internet connection appears to be offline.");
    EXPECT_EQ(vm.videoState(), QStringLiteral("failed"));
    EXPECT_EQ(vm.videoFailureMessage(), QStringLiteral("The Internet connection appears to be offline."));
    EXPECT_FALSE(vm.hasVideoPlayer());
}

// Pictures for a person to look at; a few probes check what they show.
TEST(MathViewScreen, QuestionMissStreakAndCoinPop) {
    // Each layout gets a fresh store, script and view model, so the second pass starts from the
    // first question again.
    for (const bool compact : {false, true}) {
        SCOPED_TRACE(compact ? "compact" : "regular");
        auto script = std::make_shared<test::ScriptedTrainer::Script>();
        script->facts = {{7, 8}, {6, 7}, {3, 4}, {5, 5}, {2, 9}, {8, 6}};
        MissionScreen screen(10, script);
        const QSize size = compact ? QSize(420, 640) : QSize(900, 760);
        QmlHarness harness;
        QObject* root = harness.loadUrl(QUrl(QStringLiteral("qrc:/Vornabel/Vornabel/Screens/Mission/MathView.qml")),
                                        size,
                                        {{QStringLiteral("viewModel"), QVariant::fromValue<QObject*>(screen.model.get())},
                                         {QStringLiteral("isCompact"), compact}});
        ASSERT_NE(root, nullptr) << harness.errors().toStdString();
        const QString suffix = compact ? QStringLiteral("-compact") : QString();
        // Lets the opening motion end before the picture is taken.
        QmlHarness::settle(300);
        harness.savePng(harness.grab(), "mission", "question" + suffix);

        screen.type(QStringLiteral("55"));  // wrong: the missed fact shows in red
        QmlHarness::settle(400);
        const QImage miss = harness.grab();
        harness.savePng(miss, "mission", "missed-fact" + suffix);
        EXPECT_TRUE(screen.model->showFailureLabel());

        // Request 0 is the missed fact's video; failing it lets the status settle before the
        // retry.
        screen.rig.videos.fail(0, "The Internet connection appears to be offline.");
        screen.right();  // the retry
        screen.right();
        screen.right();
        screen.right();  // a streak of three
        QmlHarness::pump(250);  // the coin pop is up and rising
        harness.savePng(harness.grab(), "mission", "streak-and-coin-pop" + suffix);
        EXPECT_TRUE(screen.model->showsStreakBadge());
        EXPECT_EQ(screen.model->streak(), 3);
        QmlHarness::settle(1500);
        harness.savePng(harness.grab(), "mission", "streak" + suffix);
    }
}

// Three right answers, then a miss that the armed shield takes instead of the streak.
TEST(MathViewScreen, AGoldenMissionWithAShieldThatHolds) {
    auto script = std::make_shared<test::ScriptedTrainer::Script>();
    script->facts = {{7, 8}, {6, 7}, {3, 4}, {5, 5}, {2, 9}};
    MissionScreen screen(10, script, {"fun.golden", "fun.shield"});
    ASSERT_TRUE(screen.model->isGolden());
    // With the shield armed, its sound is the last one warmed up.
    EXPECT_EQ(screen.warmed.back(), Sound::shield);
    QmlHarness harness;
    QObject* root = harness.loadUrl(QUrl(QStringLiteral("qrc:/Vornabel/Vornabel/Screens/Mission/MathView.qml")),
                                    QSize(900, 760),
                                    {{QStringLiteral("viewModel"), QVariant::fromValue<QObject*>(screen.model.get())}});
    ASSERT_NE(root, nullptr) << harness.errors().toStdString();
    screen.right();
    screen.right();
    screen.right();
    // Waits for the streak's motion to end, so the shield's moment is pictured on its own.
    QmlHarness::settle(1200);
    screen.type(QStringLiteral("1"));  // the shield holds the streak of three
    EXPECT_EQ(screen.model->shieldMoment(), 1);
    EXPECT_EQ(screen.model->streak(), 3);
    QmlHarness::settle(400);
    harness.savePng(harness.grab(), "mission", "golden-shield");
}

TEST(MathViewScreen, EscapeAsksBeforeAbortingAndAbortStoresNothing) {
    MissionScreen screen(10);
    QmlHarness harness;
    QObject* root = harness.loadUrl(QUrl(QStringLiteral("qrc:/Vornabel/Vornabel/Screens/Mission/MathView.qml")),
                                    QSize(900, 760),
                                    {{QStringLiteral("viewModel"), QVariant::fromValue<QObject*>(screen.model.get())}});
    ASSERT_NE(root, nullptr) << harness.errors().toStdString();
    // Shows the abort alert straight away, as the view does when Escape is pressed, to take its
    // picture.
    root->setProperty("showAbortAlert", true);
    QmlHarness::settle(100);
    harness.savePng(harness.grab(), "mission", "abort-alert");
    EXPECT_TRUE(screen.model->hidesBackButton());
    // Aborting goes back to the chooser and leaves the store without a mission.
    screen.model->abortMission();
    EXPECT_EQ(screen.rig.router.path().back().kind(), AppRoute::Kind::profileChooser);
    EXPECT_TRUE(MissionRecord::fetch(screen.profile.id, screen.container.mainContext()).empty());
}

// A coin pop reads "+n" or starts with "Comeback!"; no other text on the screen starts either way.
bool isCoinText(const QString& text) {
    return text.startsWith(QLatin1Char('+')) || text.startsWith(QStringLiteral("Comeback!"));
}

// The coin texts that show after an answer, in order, once each: watched until the
// pops have come and gone; when none is due, watched for a second.
std::string coinTextsAfterAnswer(const test::WindowReader& w, bool due) {
    // Each coin text is kept once, in the order it first showed.
    QStringList seen;
    const auto look = [&] {
        bool showing = false;
        for (const QString& text : w.texts()) {
            if (!isCoinText(text)) continue;
            showing = true;
            if (!seen.contains(text)) seen << text;
        }
        return showing;
    };
    if (due)
        EXPECT_TRUE(test::waitUntil([&] { return look() ? false : !seen.isEmpty(); })) << "the pops stayed";
    else
        test::waitUntil([&] { look(); return false; }, 1000);
    return seen.join(QStringLiteral(" | ")).toStdString();
}

TEST(MathViewScreen, EachAnswerPopsItsOwnCoinsTypedAtTheKeyboard) {
    auto script = std::make_shared<test::ScriptedTrainer::Script>();
    script->facts = {{3, 4}, {7, 8}, {6, 7}, {7, 8}, {5, 5}, {2, 9}};
    MissionScreen screen(10, script);
    QmlHarness harness;
    QObject* root = harness.loadUrl(QUrl(QStringLiteral("qrc:/Vornabel/Vornabel/Screens/Mission/MathView.qml")),
                                    QSize(800, 800),
                                    {{QStringLiteral("viewModel"), QVariant::fromValue<QObject*>(screen.model.get())}});
    ASSERT_NE(root, nullptr) << harness.errors().toStdString();
    test::WindowReader w(harness.window());
    QmlHarness::settle(200);
    // Answers go in as keys and Return on the window, not through the model, so the field's own
    // handling is tested.
    const auto answer = [&](const QString& digits) {
        ASSERT_TRUE(w.named(QStringLiteral("mission.question")));
        screen.rig.advance(2);
        w.type(digits);
        w.press(Qt::Key_Return);
    };
    struct Step {
        const char* question;
        const char* typed;
        const char* pops;
    };
    // A miss asks the same fact again before the script moves on, so 7 × 8 shows three times:
    // missed, retried for +2, and later from the script for +10 and the +20 comeback.
    const std::vector<Step> steps = {
        {"3 \u00D7 4", "12", "+10"},                  // the first coins are its own, not "+0"
        {"7 \u00D7 8", "57", ""},                     // a miss earns nothing
        {"7 \u00D7 8", "56", "+2"},                   // the retry
        {"6 \u00D7 7", "42", "+10"},
        {"7 \u00D7 8", "56", "+10 | Comeback! +20"},  // the missed fact right at its first try
        {"5 \u00D7 5", "25", "+10"},                  // and the comeback is not shown again
    };
    const auto asked = [&] {
        const QQuickItem* question = w.named(QStringLiteral("mission.question"));
        return question ? question->property("text").toString().toStdString() : std::string();
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.question);
        EXPECT_TRUE(test::eventually(asked, std::string(step.question)));
        answer(QString::fromLatin1(step.typed));
        // A non-empty expected string means pops are due and must come and go.
        EXPECT_EQ(coinTextsAfterAnswer(w, *step.pops != 0), step.pops);
        // The pops are gone before the next answer.
        EXPECT_TRUE(test::waitUntil([&] {
            const QStringList shown = w.texts();
            return std::none_of(shown.begin(), shown.end(), isCoinText);
        })) << w.texts().join(QStringLiteral(" | ")).toStdString();
    }
}

// The whole mission screen at every window side the game opens: the first
// question; a miss with its missed fact and the video's status (loading, then
// failed); a streak of three; a miss that the shield holds, with the badge, the
// missed fact and "No video available." at once. Nothing is cut, covered or
// drawn over another once the motion is over, and the video's status never
// sits on the question, the field or the missed fact.
TEST(MathViewScreen, FitsEverySideThroughAMissAStreakAndAShield) {
    // Each side is a square window, and each pass has its own store and model.
    for (const int side : {400, 558, 870, 1024}) {
        SCOPED_TRACE(side);
        const QString name = QString::number(side);
        auto script = std::make_shared<test::ScriptedTrainer::Script>();
        script->facts = {{12, 12}, {11, 12}, {6, 7}, {9, 9}, {8, 6}, {2, 3}};
        // Thirty questions leave the mission running through every step below, with golden and
        // shield armed.
        MissionScreen screen(30, script, {"fun.golden", "fun.shield"});
        QmlHarness harness;
        QObject* root = harness.loadUrl(QUrl(QStringLiteral("qrc:/Vornabel/Vornabel/Screens/Mission/MathView.qml")),
                                        QSize(side, side),
                                        {{QStringLiteral("viewModel"), QVariant::fromValue<QObject*>(screen.model.get())}});
        ASSERT_NE(root, nullptr) << harness.errors().toStdString();
        test::WindowReader w(harness.window());
        // Moves the clock past the feedback line, then waits until nothing on screen moves, so the
        // layout checks see the settled screen.
        const auto still = [&] {
            screen.rig.advance(2);  // the feedback line's time is up
            test::waitForStillness(w);
        };
        const auto answer = [&](const QString& digits) {
            w.type(digits);
            w.press(Qt::Key_Return);
        };
        // The status text must show, and its box must not overlap the question, the answer field
        // or the missed fact.
        const auto apart = [&](const QString& status) {
            QQuickItem* shown = w.text(status);
            EXPECT_NE(shown, nullptr) << status.toStdString();
            if (!shown) return;
            const QRectF rect = test::WindowReader::windowRect(shown);
            for (const char* content : {"mission.question", "mission.answer", "mission.missedFact"}) {
                QQuickItem* item = w.named(QString::fromLatin1(content));
                EXPECT_NE(item, nullptr) << content;
                if (item) EXPECT_FALSE(rect.intersects(test::WindowReader::windowRect(item))) << content;
            }
        };

        still();
        EXPECT_EQ(test::problems(w), "") << "the first question";
        w.shoot("mission", "fit-question-" + name);

        // "1" is wrong for 12 × 12, which starts the first video request.
        answer(QStringLiteral("1"));
        QmlHarness::pump(400);  // a moment of the miss, its video still loading
        w.shoot("mission", "fit-loading-" + name);
        screen.rig.videos.fail(0, "The Internet connection appears to be offline.");
        still();
        EXPECT_EQ(test::problems(w), "") << "a miss whose video failed";
        apart(QStringLiteral("Couldn\u2019t load your award video."));
        apart(QStringLiteral("The Internet connection appears to be offline."));
        w.shoot("mission", "fit-missed-" + name);

        // The retry of 12 × 12, then 11 × 12, 6 × 7 and 9 × 9, gives the streak of three that the
        // badge shows.
        for (const char* right : {"144", "132", "42", "81"}) answer(QString::fromLatin1(right));
        // The badge fades in after the last answer: late on a loaded machine.
        ASSERT_NE(w.waitForText(QStringLiteral("\u2605 3 in a row")), nullptr);
        QmlHarness::pump(250);  // the coin pop in the air
        w.shoot("mission", "fit-coin-pop-" + name);
        still();
        EXPECT_EQ(test::problems(w), "") << "a streak of three";
        w.shoot("mission", "fit-streak-" + name);

        // "7" is wrong for 8 × 6; the second video request is then answered with a path the
        // expected status calls "No video available."
        answer(QStringLiteral("7"));  // the shield holds the streak
        screen.rig.videos.deliver(1, "/nowhere/wrong.mp4");
        QmlHarness::pump(350);  // the shield's moment
        w.shoot("mission", "fit-shield-" + name);
        still();
        EXPECT_NE(w.text(QStringLiteral("\u2605 3 in a row")), nullptr);
        EXPECT_EQ(test::problems(w), "") << "a miss the shield held";
        apart(QStringLiteral("No video available."));
        w.shoot("mission", "fit-shield-missed-" + name);
    }
}

}  // namespace
}  // namespace vornabel
