// The award screen's cards: words, spoken labels and timelines on a manual clock.
#include <gtest/gtest.h>

#include "QuorinCore/Platform/MainExecutor.hpp"
#include "Vornabel/Model/Award/AwardTexts.hpp"
#include "Vornabel/Model/Award/VLAwardNewsCard.hpp"
#include "Vornabel/Model/Award/VLCoinTallyCard.hpp"
#include "Vornabel/Model/Award/VLFunViews.hpp"
#include "Vornabel/Model/Award/VLWishCard.hpp"

namespace vornabel {
namespace {

using Line = CoinRules::Line;
using Kind = Line::Kind;

// One row per kind, with the count, coins and keys of each line; plural forms follow the count, so
// a count of 0 is plural too.
TEST(CoinTallyLabels, EveryKindAndItsKeys) {
    // The first milestone gives a real trophy ID, whose name the trophy label must include.
    const auto first = TrophyInfo::milestones().at(0);
    struct Row {
        Line line;
        std::string label;
    };
    const Row rows[] = {
        {{Kind::firstTry, 12, 120, {}}, "Answers right the first time"},
        {{Kind::comeback, 1, 5, {}}, "Comeback: you fixed a fact you missed"},
        {{Kind::comeback, 3, 15, {}}, "Comebacks: you fixed 3 facts you missed"},
        {{Kind::comeback, 0, 0, {}}, "Comebacks: you fixed 0 facts you missed"},
        {{Kind::retry, 2, 4, {}}, "Fixed after a miss"},
        {{Kind::landing, 1, 30, {}}, "Landing"},
        {{Kind::newStars, 1, 10, {}}, "New star"},
        {{Kind::newStars, 4, 40, {}}, "New stars"},
        {{Kind::planet, 2, 50, {"3@12", "5@12"}}, "Planets 3 and 5 complete"},
        {{Kind::planet, 3, 50, {"3@12", "5@12", "7@12"}}, "Planets 3, 5, and 7 complete"},
        {{Kind::planet, 1, 25, {"7@12"}}, "Planet 7 complete"},
        {{Kind::planet, 1, 25, {"x@12", "@", ""}}, "Planets complete"},
        {{Kind::table, 2, 100, {"table@10", "table@12"}}, "The whole 12 × 12 table!"},
        {{Kind::table, 1, 100, {"table@", "table@x"}}, "The whole table!"},
        {{Kind::daily, 1, 10, {}}, "First flight today"},
        {{Kind::trophy, 1, 50, {first.id}}, "Trophy: " + first.name},
        {{Kind::trophy, 1, 50, {"no.such.trophy"}}, "Trophy"},
        {{Kind::trophy, 1, 50, {}}, "Trophy"},
        {{Kind::other, 1, 1, {}}, "Bonus"},
    };
    for (const auto& row : rows) EXPECT_EQ(CoinTally::label(row.line, "en_US"), row.label) << row.label;
}

TEST(CoinTallyLabels, SummarySpeaksFinalNumbersGrouped) {
    // The summary reads each line's coins and then the given total, with a plus sign and the
    // locale's grouping separators.
    EXPECT_EQ(CoinTally::accessibilitySummary({{Kind::firstTry, 12, 120, {}}, {Kind::landing, 1, 30, {}}}, 150, "en_US"),
              "Answers right the first time, 120. Landing, 30. Total, +150 coins");
    // The total comes from the argument rather than the sum of the lines: 1,250 coins in the line,
    // but a total of 1 spoken as the singular "coin".
    EXPECT_EQ(CoinTally::accessibilitySummary({{Kind::other, 1, 1250, {}}}, 1, "en_US"),
              "Bonus, 1,250. Total, +1 coin");
}

struct TallyHarness {
    // The callbacks record into this harness; every member the tally uses is declared before it,
    // so all of them are built before the tally is.
    explicit TallyHarness(std::vector<Line> lines, std::int64_t total)
        : tally(std::move(lines), total, executor,
                {[this](Sound s) { sounds.push_back(s); }, [this](const std::string& t) { said.push_back(t); },
                 [this](bool animated) { steps.push_back(animated); }},
                "en_US") {}
    quorin::ManualExecutor executor;
    std::vector<Sound> sounds;
    std::vector<std::string> said;
    std::vector<bool> steps;
    CoinTally::CountUp tally;
};

TEST(CoinTallyCountUp, RevealsOneLineEvery380MsAfter700) {
    TallyHarness h({{Kind::firstTry, 10, 100, {}}, {Kind::landing, 1, 30, {}}, {Kind::daily, 1, 10, {}}}, 150);
    EXPECT_EQ(h.tally.shownTotal(), 0);
    h.tally.start(false);
    // The first line appears after 0.7 s: nothing at 0.699 s, one line at 0.701 s.
    h.executor.advance(0.699);
    EXPECT_EQ(h.tally.revealed(), 0);
    h.executor.advance(0.002);
    EXPECT_EQ(h.tally.revealed(), 1);
    EXPECT_EQ(h.tally.shownTotal(), 100);
    // Each further line adds its coins 0.38 s later: 100, then 130, then 140.
    h.executor.advance(0.38);
    EXPECT_EQ(h.tally.shownTotal(), 130);
    h.executor.advance(0.38);
    EXPECT_EQ(h.tally.shownTotal(), 140);  // the lines add up to less than the total…
    EXPECT_TRUE(h.said.empty());
    h.executor.advance(0.38);  // 0.7 + 3 × 0.38 = 1.84 s: the finish
    EXPECT_EQ(h.tally.shownTotal(), 150);  // …and it settles on the total
    EXPECT_TRUE(h.tally.isFinished());
    // One tick for each revealed line, then the finishing sound.
    EXPECT_EQ(h.sounds, (std::vector<Sound>{Sound::tick, Sound::tick, Sound::tick, Sound::kaChing}));
    EXPECT_EQ(h.said, std::vector<std::string>{"You earned 150 coins!"});
    h.tally.start(false);  // never twice
    h.executor.advance(5);
    EXPECT_EQ(h.sounds.size(), 4u);
}

TEST(CoinTallyCountUp, NoLinesReducedMotionAndLeavingEarly) {
    {
        // With no lines, the tally jumps straight to the total after the 0.7 s wait, with no tick.
        TallyHarness h({}, 40);
        h.tally.start(false);
        h.executor.advance(0.71);
        EXPECT_EQ(h.tally.shownTotal(), 40);
        EXPECT_EQ(h.sounds, std::vector<Sound>{Sound::kaChing});
    }
    {
        // The shown total is the given 1, not the line's 100.
        TallyHarness h({{Kind::firstTry, 10, 100, {}}}, 1);
        h.tally.start(true);  // at once, one spring, no tick
        EXPECT_EQ(h.tally.revealed(), 1);
        EXPECT_EQ(h.tally.shownTotal(), 1);
        EXPECT_EQ(h.sounds, std::vector<Sound>{Sound::kaChing});
        EXPECT_EQ(h.said, std::vector<std::string>{"You earned 1 coin!"});
    }
    // Leaving before the first line (0.3 s) or after it (0.9 s) must end in the same settled
    // state.
    for (double leaveAt : {0.3, 0.9}) {
        TallyHarness h({{Kind::firstTry, 10, 100, {}}, {Kind::landing, 1, 30, {}}}, 130);
        h.tally.start(false);
        h.executor.advance(leaveAt);
        // cancel reveals every line and the total at once with no finishing sound or speech, and
        // timers still pending afterwards do nothing.
        h.tally.cancel();
        EXPECT_EQ(h.tally.revealed(), 2);
        EXPECT_EQ(h.tally.shownTotal(), 130);
        EXPECT_EQ(h.steps.back(), false);  // settled without animation
        EXPECT_TRUE(h.said.empty());
        EXPECT_EQ(std::count(h.sounds.begin(), h.sounds.end(), Sound::kaChing), 0);
        h.executor.advance(5);
        EXPECT_TRUE(h.said.empty());
    }
}

std::vector<TrophyInfo> named(std::vector<std::string> names) {
    // Each made trophy uses its name as its ID, so names can stand in the expected texts.
    std::vector<TrophyInfo> out;
    for (auto& n : names) out.push_back(TrophyInfo{n, n, "", "star.fill", TrophyTier::gold, TrophyInfo::Kind::milestone});
    return out;
}

TEST(AwardNewsTexts, SummaryAndSteps) {
    EXPECT_EQ(AwardNews::summaryText(named({"A"}), "en_US"), "New trophy: A");
    EXPECT_EQ(AwardNews::summaryText(named({"A", "B"}), "en_US"), "New trophies: A and B");
    EXPECT_EQ(AwardNews::summaryText(named({"A", "B", "C"}), "en_US"), "New trophies: A, B, and C");
    // Past three names, only the first two are listed and the rest are counted: five names give
    // "and 3 more".
    EXPECT_EQ(AwardNews::summaryText(named({"A", "B", "C", "D", "E"}), "en_US"), "New trophies: A, B, and 3 more");
    EXPECT_EQ(AwardNews::revealSteps(5, false), 3);
    EXPECT_EQ(AwardNews::revealSteps(2, false), 2);
    // With reduced motion, the reveal is always a single step, even with no trophies.
    EXPECT_EQ(AwardNews::revealSteps(5, true), 1);
    EXPECT_EQ(AwardNews::revealSteps(0, true), 1);
    EXPECT_EQ(AwardNews::levelLabel(4, "Cadet"), "Level 4! Cadet");
}

struct NewsHarness {
    // Every sound and every spoken text is stamped with the executor's current time; the third
    // callback is left empty.
    explicit NewsHarness(AwardNews::Inputs in)
        : reveal(std::move(in), executor,
                 {[this](Sound s) { sounds.push_back({s, executor.now()}); },
                  [this](const std::string& t) { said.push_back({t, executor.now()}); }, {}}) {}
    quorin::ManualExecutor executor;
    std::vector<std::pair<Sound, double>> sounds;
    std::vector<std::pair<std::string, double>> said;
    AwardNews::Reveal reveal;
};

TEST(AwardNewsReveal, LevelThenMedalsThenButtonThenAnnouncement) {
    // Expected times: the level appears at 2.14 s, the trophies follow 0.9 s later and then every
    // 0.16 s, the case 0.16 s after the last trophy, and the speech comes 0.6 s after that.
    NewsHarness h({4, "Cadet", 2, false, std::string("New trophies: A and B!"), 2.14});
    h.reveal.start(false);
    h.executor.advance(2.13);
    EXPECT_FALSE(h.reveal.isLevelShown());
    h.executor.advance(0.02);
    EXPECT_TRUE(h.reveal.isLevelShown());
    EXPECT_EQ(h.reveal.shownTrophies(), 0);
    // 3.05 s is just past 2.14 + 0.9 = 3.04, when the first trophy appears with the trophy sound.
    h.executor.advance(0.9);  // 3.05
    EXPECT_EQ(h.reveal.shownTrophies(), 1);
    h.executor.advance(0.16);
    EXPECT_EQ(h.reveal.shownTrophies(), 2);
    EXPECT_FALSE(h.reveal.isCaseShown());
    // At 3.37 s, past 3.04 + 2 × 0.16 = 3.36, the case is shown.
    h.executor.advance(0.16);
    EXPECT_TRUE(h.reveal.isCaseShown());
    h.executor.advance(1);
    ASSERT_EQ(h.sounds.size(), 2u);
    EXPECT_EQ(h.sounds[0].first, Sound::levelUp);
    EXPECT_NEAR(h.sounds[0].second, 2.14, 1e-9);
    EXPECT_EQ(h.sounds[1].first, Sound::trophy);
    EXPECT_NEAR(h.sounds[1].second, 3.04, 1e-9);
    ASSERT_EQ(h.said.size(), 1u);
    // One announcement joins the level text and the trophy text, at 2.14 + 0.9 + 0.32 + 0.6 = 3.96
    // s.
    EXPECT_EQ(h.said[0].first, "Level 4! Cadet New trophies: A and B!");
    EXPECT_NEAR(h.said[0].second, 2.14 + 0.9 + 0.32 + 0.6, 1e-9);
}

TEST(AwardNewsReveal, ReducedMotionWaitsOnlyForTheAnnouncement) {
    // There is no level, so there is no level-up sound; everything is shown at once when the
    // reveal starts.
    NewsHarness h({std::nullopt, "", 5, true, std::string("Your Trophy Case is ready!"), 2.14});
    h.reveal.start(true);
    EXPECT_EQ(h.reveal.shownTrophies(), 1);  // the case-ready row is one step
    EXPECT_TRUE(h.reveal.isCaseShown());
    ASSERT_EQ(h.sounds.size(), 1u);  // the trophy sound once, no level-up
    EXPECT_EQ(h.sounds[0].first, Sound::trophy);
    EXPECT_TRUE(h.said.empty());
    h.executor.advance(0.6);
    EXPECT_EQ(h.said.size(), 1u);
}

TEST(AwardNewsReveal, LeavingEarlyShowsAllSilentlyButTheLastPauseStillAnnounces) {
    {
        NewsHarness h({4, "Cadet", 3, false, std::nullopt, 1.0});
        h.reveal.start(false);
        h.executor.advance(0.5);
        // Cancelling at 0.5 s, before the level appears at 1.0 s, shows everything with no sound;
        // this inputs set has no text to speak.
        h.reveal.cancel();
        EXPECT_TRUE(h.reveal.isLevelShown());
        EXPECT_EQ(h.reveal.shownTrophies(), 3);
        EXPECT_TRUE(h.reveal.isCaseShown());
        h.executor.advance(5);
        EXPECT_TRUE(h.sounds.empty());
        EXPECT_TRUE(h.said.empty());
        h.reveal.start(false);  // back on screen: never again
        h.executor.advance(5);
        EXPECT_TRUE(h.sounds.empty());
    }
    {
        NewsHarness h({4, "Cadet", 0, false, std::nullopt, 0.3});
        h.reveal.start(false);
        // 1.3 s falls after the level at 0.3 s plus the 0.9 s step, and before the speech is due.
        h.executor.advance(0.3 + 0.9 + 0.1);  // inside the announcement's pause
        EXPECT_TRUE(h.said.empty());
        // Cancelling inside the pause speaks the announcement at once instead of dropping it.
        h.reveal.cancel();
        EXPECT_EQ(h.said.size(), 1u);
        EXPECT_EQ(h.said[0].first, "Level 4! Cadet");  // the level text alone
        EXPECT_EQ(h.sounds.size(), 1u);                 // no trophy sound without trophies
    }
}

TEST(FunChips, RowTextsAndFadeIn) {
    using P = FunViews::ChipRow::Postcard;
    // The arguments are two counts followed by two flags; the expectations below show how each
    // combination sets the popper and postcard chips.
    EXPECT_EQ(FunViews::chipRow(0, 0, false, false).showsPopper, false);
    EXPECT_EQ(FunViews::chipRow(0, 0, false, false).postcard, P::none);
    EXPECT_EQ(FunViews::chipRow(0, 0, true, false).postcard, P::saved);
    EXPECT_EQ(FunViews::chipRow(2, 1, false, true).popperEnabled, false);
    EXPECT_EQ(FunViews::chipRow(2, 1, false, true).postcard, P::button);
    EXPECT_EQ(FunViews::popperChipText(2), "Pop! (2)");
    EXPECT_EQ(FunViews::popperChipLabel(2), "Pop! Party Popper, 2 held");
    EXPECT_EQ(FunViews::postcardChipText(1), "Take a postcard (1)");
    EXPECT_EQ(FunViews::postcardChipLabel(1), "Take a postcard, Postcard Camera, 1 held");

    quorin::ManualExecutor executor;
    int shown = 0;
    FunViews::ChipsFadeIn fade(executor);
    // The chips appear 1.1 s after the given 2.14 s, at 3.24 s: not at 3.239 s, but by 3.241 s.
    fade.start(2.14, false, [&] { ++shown; });
    executor.advance(3.239);
    EXPECT_EQ(shown, 0);
    executor.advance(0.002);
    EXPECT_EQ(shown, 1);
    FunViews::ChipsFadeIn early(executor);
    early.start(2.14, false, [&] { ++shown; });
    // Cancelling during the wait still shows the chips at once.
    early.cancel();  // a cancelled sleep shows them anyway
    EXPECT_EQ(shown, 2);
    FunViews::ChipsFadeIn quick(executor);
    quick.start(2.14, true, [&] { ++shown; });
    EXPECT_EQ(shown, 3);
}

TEST(FunMoments, ShieldAndMeteorShowerTimings) {
    quorin::ManualExecutor executor;
    std::vector<std::pair<bool, double>> pill;
    std::vector<std::string> said;
    auto setShown = [&](bool s) { pill.push_back({s, executor.now()}); };
    auto announce = [&](const std::string& t) { said.push_back(t); };
    // Each call shows the pill right away and hides it 1.6 s later; the second call does not
    // cancel the first one's hide, so the pill hides at 1.6 s and again at 2.6 s.
    FunViews::playShieldMoment(executor, setShown, announce);
    executor.advance(1.0);
    FunViews::playShieldMoment(executor, setShown, announce);  // a second one within 1.6 s
    executor.advance(5);
    std::vector<std::pair<bool, double>> expected = {{true, 0}, {true, 1.0}, {false, 1.6}, {false, 2.6}};
    ASSERT_EQ(pill.size(), expected.size());
    for (std::size_t i = 0; i < pill.size(); ++i) {
        EXPECT_EQ(pill[i].first, expected[i].first);
        EXPECT_NEAR(pill[i].second, expected[i].second, 1e-9);
    }
    EXPECT_EQ(said, (std::vector<std::string>{"Your shield saved your streak!", "Your shield saved your streak!"}));

    std::vector<std::pair<std::size_t, double>> ticks;
    quorin::ManualExecutor meteors;
    // A shower fires three waves, numbered 0 to 2, spaced 0.35 s apart; a second shower started
    // 0.1 s later interleaves its waves with the first's.
    FunViews::fireMeteorShower(meteors, [&](std::size_t w) { ticks.push_back({w, meteors.now()}); });
    meteors.advance(0.1);
    FunViews::fireMeteorShower(meteors, [&](std::size_t w) { ticks.push_back({w, meteors.now()}); });
    meteors.advance(2);
    ASSERT_EQ(ticks.size(), 6u);
    const std::pair<std::size_t, double> want[] = {{0, 0}, {0, 0.1}, {1, 0.35}, {1, 0.45}, {2, 0.7}, {2, 0.8}};
    for (std::size_t i = 0; i < 6; ++i) {
        EXPECT_EQ(ticks[i].first, want[i].first);
        EXPECT_NEAR(ticks[i].second, want[i].second, 1e-9);
    }
}

TEST(FunMoments, LoopingCelebrationBlanksDuringItsPause) {
    // Here the cycle is 2.2 s of drawing plus a 0.7 s pause; 100 s lands at 100 mod 2.9, inside
    // the drawing part.
    const auto late = FunViews::loopTime(100.0, 2.2, 0.7);
    ASSERT_TRUE(late);
    EXPECT_NEAR(*late, std::fmod(100.0, 2.9), 1e-9);
    EXPECT_EQ(FunViews::loopTime(2.5, 2.2, 0.7), std::nullopt);  // in the pause
    EXPECT_EQ(FunViews::loopTime(2.2, 2.2, 0.7), 2.2);           // the lap's last instant still draws
    // A lap and its pause add up to 2.9000000000000004 s in doubles, so the instant 2.9 is
    // the last of the pause and draws nothing; the next lap starts at the cycle's own length.
    EXPECT_EQ(FunViews::loopTime(2.9, 2.2, 0.7), std::nullopt);
    EXPECT_EQ(FunViews::loopTime(2.2 + 0.7, 2.2, 0.7), 0.0);
    EXPECT_EQ(FunViews::loopTime(2 * (2.2 + 0.7), 2.2, 0.7), 0.0);
    // With no pause, every instant of the cycle draws.
    for (double t = 0; t < 10; t += 0.37) EXPECT_TRUE(FunViews::loopTime(t, 1.8, 0).has_value());
    // NaN never yields a drawing time.
    EXPECT_EQ(FunViews::loopTime(std::nan(""), 1.8, 0), std::nullopt);
}

TEST(FunMoments, TheRainbowRisesFromTheLeftAndFadesAtTwoSeconds) {
    const double w = 400, h = 300;  // R = min(186, 176) = 176, b = 11.44
    // With a zero width or zero bands there is nothing to draw.
    EXPECT_TRUE(FunViews::rainbowBands(3, 0.12, w, h).empty());  // the sweep point (x = 8) has not reached the circle (x = 24)
    EXPECT_EQ(FunViews::rainbowBands(3, 0.3, w, h).size(), 3u);
    EXPECT_TRUE(FunViews::rainbowBands(3, 0.5, 0, h).empty());
    EXPECT_TRUE(FunViews::rainbowBands(0, 1.0, w, h).empty());
    const auto bands = FunViews::rainbowBands(3, 1.3, w, h);  // the still frame: the whole arc
    ASSERT_EQ(bands.size(), 3u);
    // Each band is R × 0.065 + 0.5 wide; its opacity is 0.62 scaled by (2 − t) × 2, capped at 1,
    // so it is still full at 1.3 s and zero at 2 s.
    EXPECT_NEAR(bands[0].lineWidth, 176 * 0.065 + 0.5, 1e-9);
    EXPECT_NEAR(bands[0].opacity, 0.62 * std::min(1.0, (2 - 1.3) * 2), 1e-9);
    // Each band is drawn as 49 points from the left end of the baseline to the right end.
    ASSERT_EQ(bands[0].points.size(), 49u);
    EXPECT_NEAR(bands[0].points.front().first, 200 - 176, 1e-9);  // the left end of the baseline
    EXPECT_NEAR(bands[0].points.front().second, 186, 1e-9);
    EXPECT_NEAR(bands[0].points.back().first, 200 + 176, 1e-6);  // swept all the way to the right
    // Each following band sits one band width, R × 0.065, inside the one before it.
    EXPECT_NEAR(bands[1].points.front().first, 200 - (176 - 176 * 0.065), 1e-9);
    EXPECT_DOUBLE_EQ(FunViews::rainbowBands(1, 2.0, w, h).at(0).opacity, 0.0);
}

TEST(FunItems, DescriptionsOfEveryKind) {
    EXPECT_EQ(FunViews::description(Expendables::Kind::popper), "Pop it on the award for a confetti blast.");
    EXPECT_EQ(FunViews::description(Expendables::Kind::shield), "Arm it, and one miss won’t end your streak.");
    // Every item kind must have a description.
    for (auto kind : Expendables::allKinds) EXPECT_FALSE(FunViews::description(kind).empty());
}

TEST(WishCardNumbers, ProgressFractionAndFill) {
    // The amount saved is held between 0 and the price, so 2,000 shows as 1,500 and −5 as 0.
    EXPECT_EQ(WishCard::progressText(120, 1500, "en_US"), "120 of 1,500");
    EXPECT_EQ(WishCard::progressText(2000, 1500, "en_US"), "1,500 of 1,500");
    EXPECT_EQ(WishCard::progressText(-5, 1500, "en_US"), "0 of 1,500");
    EXPECT_EQ(WishCard::progressText(50, 0, "en_US"), "0 of 0");
    // fraction divides by the price, with 0 counted as 1, so it can exceed 1; fillWidth then caps
    // it at the full width.
    EXPECT_DOUBLE_EQ(WishCard::fraction(50, 0), 50.0);  // a price of 0 counts as 1
    EXPECT_DOUBLE_EQ(WishCard::fillWidth(WishCard::fraction(50, 0), 300), 300);
    // A positive but tiny fraction (300 / 100,000 = 0.003) still fills a minimum of 8.
    EXPECT_DOUBLE_EQ(WishCard::fillWidth(WishCard::fraction(1, 100000), 300), 8);
    EXPECT_DOUBLE_EQ(WishCard::fillWidth(0, 300), 0);
    EXPECT_DOUBLE_EQ(WishCard::fillWidth(-1, 300), 0);
    EXPECT_DOUBLE_EQ(WishCard::fillWidth(std::nan(""), 300), 0);
    EXPECT_DOUBLE_EQ(WishCard::fillWidth(0.5, 300), 150);
    ShopKeeper::Wish wish{ShopKeeper::Offer::forShine(AvatarKind::lion, 3), "Shine ★ 3 (Lion)", 900};
    // The label caps the 1,200 coins saved at the wish's price of 900.
    EXPECT_EQ(WishCard::accessibilityLabel(wish, 1200, "en_US"), "Saving for Shine ★ 3 (Lion), 900 of 900 coins");
}

TEST(WishCardSlide, WaitsThenSlidesOnce) {
    quorin::ManualExecutor executor;
    std::vector<std::pair<std::int64_t, double>> moves;
    auto moveTo = [&](std::int64_t b, double s) { moves.push_back({b, s}); };
    WishCard::Slide slide(executor);
    // After the 2.14 s delay the card moves to the balance over 1.1 s; a second start on the same
    // slide does nothing.
    slide.start(300, 2.14, false, moveTo);
    executor.advance(2.13);
    EXPECT_TRUE(moves.empty());
    executor.advance(0.02);
    EXPECT_EQ(moves, (std::vector<std::pair<std::int64_t, double>>{{300, 1.1}}));
    slide.start(300, 2.14, false, moveTo);
    EXPECT_EQ(moves.size(), 1u);

    WishCard::Slide early(executor);
    early.start(100, 2.14, false, moveTo);
    // Cancelling, or starting with reduced motion, moves straight to the balance with a duration
    // of 0.
    early.cancel();
    EXPECT_EQ(moves.back(), (std::pair<std::int64_t, double>{100, 0}));
    WishCard::Slide quick(executor);
    quick.start(50, 2.14, true, moveTo);
    EXPECT_EQ(moves.back(), (std::pair<std::int64_t, double>{50, 0}));
    EXPECT_EQ(quick.shown(), 50);
}

TEST(AwardTexts, ListsAndDates) {
    EXPECT_EQ(conjunctionList({}, "en_US"), "");
    EXPECT_EQ(conjunctionList({"A"}, "en_US"), "A");
    EXPECT_EQ(conjunctionList({"A", "B"}, "en_US"), "A and B");
    EXPECT_EQ(conjunctionList({"A", "B", "C"}, "en_US"), "A, B, and C");
    // The German list drops the comma before its last item.
    EXPECT_EQ(conjunctionList({"A", "B", "C"}, "de_DE"), "A, B und C");
    // 2025-03-05 12:00 UTC
    const quorin::Date date = quorin::dateFromUnix(1741176000);
    // The same instant is shown in each locale's long date form, in the UTC time zone.
    EXPECT_EQ(longDateText(date, "en_US", "UTC"), "March 5, 2025");
    EXPECT_EQ(longDateText(date, "de_DE", "UTC"), "5. März 2025");
}

}  // namespace
}  // namespace vornabel
