// The mission review's coins, stars and texts, and the fact review's figures.
#include <gtest/gtest.h>

#include "tests/Vornabel/Model/Store/StoreFixture.hpp"
#include "Vornabel/Model/Mission/VLMissionReviewViewModel.hpp"
#include "Vornabel/Model/Store/VLRecords+WalletEntry.hpp"

namespace vornabel {
namespace {

// Builds a finished mission with a fixed mission id, and with a profile id equal to the one
// explorer() uses, so wallet entries made for explorer() belong to this mission's profile.
Mission missionWith(std::int64_t problems, double accuracy, double duration = 245, std::int64_t mastered = 0) {
    return Mission{*quorin::Uuid::parse("BBBBBBBB-2222-4333-8444-555555555555"),
                   *quorin::Uuid::parse("11111111-2222-4333-8444-555555555555"), "*", 0, problems, 0, mastered,
                   duration, accuracy};
}

// The maxFactor set here is what the mastered share and the "Progress (12x12)" row are measured
// against.
Profile explorer(std::int64_t maxFactor = 12, std::string avatar = "rocket") {
    Profile p;
    p.id = *quorin::Uuid::parse("11111111-2222-4333-8444-555555555555");
    p.name = "Mia";
    p.avatarSymbolName = std::move(avatar);
    p.maxFactor = maxFactor;
    return p;
}

// The share is cut, not rounded: 0.957 gives 95 and 0.999 gives 99. NaN and infinity give 0. The
// case 29/50 is there because 0.58 times 100 in doubles comes out just below 58, yet 58 is
// expected.
TEST(MissionReview, WholePercentagesAreCutNotRounded) {
    const std::vector<std::pair<double, std::int64_t>> cases = {
        {29.0 / 50, 58}, {0.957, 95}, {0.999, 99}, {0, 0}, {1, 100}, {0.9, 90}, {0.07, 7}, {NAN, 0}, {INFINITY, 0}};
    for (const auto& [share, percent] : cases) EXPECT_EQ(wholePercent(share), percent) << share;
}

// Star cases bracket the borders: 0.95 and above give three stars, 0.8 up to just below 0.95 give
// two, and anything lower, down to 0, gives one.
TEST(MissionReview, StarsSummaryAndMasteredShare) {
    struct Stars {
        double accuracy;
        std::int64_t stars;
    };
    for (const auto& c : {Stars{0.95, 3}, Stars{0.9499, 2}, Stars{0.8, 2}, Stars{0.7999, 1}, Stars{0, 1}, Stars{1, 3}})
        EXPECT_EQ(MissionReviewModel(explorer(), missionWith(30, c.accuracy)).starCount(), c.stars) << c.accuracy;

    // 245 seconds read as "4m 5s", and a duration under a minute drops the minutes ("3s").
    // "questions" stays plural even for one.
    EXPECT_EQ(MissionReviewModel(explorer(), missionWith(30, 0.9, 245)).summaryText(),
              "30 questions \u00B7 90% \u00B7 4m 5s");
    EXPECT_EQ(MissionReviewModel(explorer(), missionWith(1, 1, 3)).summaryText(), "1 questions \u00B7 100% \u00B7 3s");
    // The first 19 bytes are the count and the percentage, because the middle dot takes two bytes
    // in UTF-8. The duration is left out of the comparison.
    EXPECT_EQ(MissionReviewModel(explorer(), missionWith(50, 29.0 / 50)).summaryText().substr(0, 19),
              "50 questions \u00B7 58%");

    struct Share {
        std::int64_t maxFactor, mastered;
        std::string text;
    };
    // These figures fit a denominator of (maxFactor + 1) squared, capped at 100%. For 12 that is
    // 169, so 169 and 200 both read 100.00%. For 3 it is 16, so 2 mastered reads 12.50%.
    for (const auto& c : {Share{12, 169, "100.00%"}, Share{12, 200, "100.00%"}, Share{12, 0, "0.00%"},
                          Share{3, 2, "12.50%"}})
        EXPECT_EQ(MissionReviewModel(explorer(c.maxFactor), missionWith(30, 1, 60, c.mastered)).masteredText("en_US"),
                  c.text);
}

TEST(MissionReview, TheGrownUpsRows) {
    // The time row is checked only for the year, which leaves its format free. The average answer
    // time is duration over problems: 90 s / 30 = "3.00s".
    const auto rows = MissionReviewModel(explorer(12), missionWith(30, 0.9, 90, 169)).grownUpRows("en_US");
    ASSERT_EQ(rows.size(), 7u);
    EXPECT_EQ(rows[0].first, "Mission Time");
    EXPECT_NE(rows[0].second.find("2001"), std::string::npos);
    EXPECT_EQ(rows[1], (std::pair<std::string, std::string>{"Mission Commander", "Mia"}));
    EXPECT_EQ(rows[2], (std::pair<std::string, std::string>{"Duration", "1m 30s"}));
    EXPECT_EQ(rows[3], (std::pair<std::string, std::string>{"Mission Size", "30ct"}));
    EXPECT_EQ(rows[4], (std::pair<std::string, std::string>{"Accuracy", "90%"}));
    EXPECT_EQ(rows[5], (std::pair<std::string, std::string>{"Progress (12x12)", "100.00%"}));
    EXPECT_EQ(rows[6], (std::pair<std::string, std::string>{"Avg Answer Time", "3.00s"}));
    // The locale sets the decimal mark. With zero problems the average reads as a dash, so no
    // division by zero is shown.
    EXPECT_EQ(MissionReviewModel(explorer(), missionWith(30, 0.9, 90)).grownUpRows("de_DE")[6].second, "3,00s");
    EXPECT_EQ(MissionReviewModel(explorer(), missionWith(0, 0, 90)).grownUpRows("en_US")[6].second, "\u2013");
}

TEST(MissionReview, ThePlaceholderLookIsTheAvatarOrTheAstronaut) {
    EXPECT_EQ(MissionReviewModel(explorer(12, "robot"), missionWith(1, 1)).look().explorer, AvatarKind::robot);
    // An empty avatar name falls back to the astronaut.
    EXPECT_EQ(MissionReviewModel(explorer(12, ""), missionWith(1, 1)).look().explorer, AvatarKind::astronaut);
    EXPECT_EQ(MissionReviewModel(explorer(12, "dinosaur"), missionWith(1, 1)).look().shineLevel, 0);
}

class MissionReviewCoins : public test::StoreTest {
protected:
    // Saves right after inserting, so the next loadCoins fetch sees the new entry. The insert's
    // result is dropped.
    void earned(const quorin::Uuid& mission, std::int64_t coins, quorin::Date at) {
        WalletEntry e;
        e.id = ids.make();
        e.profileId = explorer().id;
        e.missionId = mission;
        e.coins = coins;
        e.timestamp = at;
        (void)e.insert(ctx());
        ctx().save();
    }
};

// The oldest earned entry by timestamp wins: 300 at 40 beats 0 at 50 and 999 at 60. A stored 0
// counts as coins. A failed fetch leaves the last value and logs one line.
TEST_F(MissionReviewCoins, TheOldestEarnedEntryOfTheMissionGivesTheCoins) {
    MissionReviewModel model(explorer(), missionWith(30, 0.9));
    model.loadCoins(ctx());
    EXPECT_FALSE(model.missionCoins());  // no entry: none, silently

    earned(model.mission().id, 0, 50);
    model.loadCoins(ctx());
    EXPECT_EQ(model.missionCoins(), 0);  // 0, not none

    earned(model.mission().id, 300, 40);  // older
    earned(model.mission().id, 999, 60);
    model.loadCoins(ctx());
    EXPECT_EQ(model.missionCoins(), 300);

    ctx().failFetch(1);
    model.loadCoins(ctx());
    EXPECT_EQ(model.missionCoins(), 300);  // unchanged
    EXPECT_EQ(linesContaining("loadCoins → Failed to load the mission's coins ").size(), 1u);
}

TEST(FactReview, StarsEquationAndFigures) {
    // Fact stars: 0.9 and above give three, 0.6 up to below 0.9 give two, less gives one.
    for (const auto& [score, stars] : std::vector<std::pair<double, std::int64_t>>{
             {0.9, 3}, {1.0, 3}, {0.6, 2}, {0.8999, 2}, {0.5999, 1}, {0, 1}})
        EXPECT_EQ(FactReview::starCount(score), stars) << score;
    EXPECT_EQ(FactReview::equationText({0, 0}), "0 \u00D7 0 = 0");
    EXPECT_EQ(FactReview::equationText({20, 20}), "20 \u00D7 20 = 400");
    EXPECT_EQ(FactReview::equationText({7, 8}), "7 \u00D7 8 = 56");

    FactTrainer::FactState fact({7, 8});
    fact.attempts = 12;
    fact.correct = 9;
    fact.streak = 4;
    fact.masteryScore = 0.8;
    // The rows are attempts, correct, streak, mastery as a two-decimal percent, and the last-seen
    // date. A fact never seen shows the earliest date.
    const auto rows = FactReview::rows(fact, "en_US");
    ASSERT_EQ(rows.size(), 5u);
    EXPECT_EQ(rows[0].second, "12");
    EXPECT_EQ(rows[1].second, "9");
    EXPECT_EQ(rows[2].second, "4");
    EXPECT_EQ(rows[3].second, "80.00%");
    EXPECT_NE(rows[4].second.find("Jan 1, 1"), std::string::npos) << rows[4].second;  // never seen
    fact.masteryScore = 1;
    EXPECT_EQ(FactReview::rows(fact, "en_US")[3].second, "100.00%");
}

}  // namespace
}  // namespace vornabel
