// A whole mission played with the keyboard: read the question, type the answer, Return;
// then the mission's review from the award, closed with the mouse.
#include <gtest/gtest.h>

#include "support/core/TestEnvironment.hpp"
#include "support/quick/GameDriver.hpp"
#include "tests/Vornabel/App/RealInput/Play.hpp"

namespace vornabel::test {
namespace {

TEST(RealInput, AMissionIsPlayedWithTheKeyboardAndItsCoinsStay) {
    TempDir dir;
    QString coinsShown;
    {
        GameSession game({dir.path()});
        auto& w = game.reader();
        makeExplorer(w, "Ada");
        // Ten questions: the questions stepper goes down by ten a click.
        ASSERT_NE(w.named("setup.Questions.fewer"), nullptr);
        w.click(w.named("setup.Questions.fewer"));
        w.click(w.named("setup.Questions.fewer"));
        ASSERT_TRUE(waitUntil([&] { return w.anyText("10") != nullptr; }));
        w.click(w.anyNamed("launchPad.launch"));
        ASSERT_TRUE(waitUntil([&] { return w.named("mission.question") != nullptr; }));
        w.shoot("real-input", "mission-first-question");
        EXPECT_EQ(w.layoutProblems().join(" | ").toStdString(), "");

        int typed = 0;
        int right = 0;
        bool retried = false;
        for (int i = 0; i < 40 && w.named("mission.question"); ++i) {
            const QString question = w.named("mission.question")->property("text").toString();
            const auto factors = factorsOf(question);
            ASSERT_TRUE(factors) << question.toStdString();
            const int product = factors->first * factors->second;
            // The second question gets a wrong answer first, then the right one.
            const bool wrong = typed == 1 && !retried;
            w.type(QString::number(wrong ? product + 1 : product));
            w.press(Qt::Key_Return);
            ++typed;
            if (!wrong) ++right;
            if (typed == 1) {
                // The first coins pop with their own amount.
                EXPECT_TRUE(waitUntil([&] { return w.text("+10") != nullptr; }));
                EXPECT_EQ(w.text("+0"), nullptr);
            }
            if (wrong) {
                retried = true;
                ASSERT_TRUE(waitUntil([&] { return w.named("mission.missedFact") != nullptr; }));
                // The video site refuses; its failure has its own place.
                ASSERT_TRUE(waitUntil([&] { return w.text("Couldn\u2019t load your award video.") != nullptr; }));
                pump(1800);
                w.shoot("real-input", "mission-wrong-answer");
                EXPECT_EQ(w.layoutProblems().join(" | ").toStdString(), "");
            }
            // Each right answer counts: the next question, or the award after the last.
            ASSERT_TRUE(waitUntil([&] {
                return !w.named("mission.question") || w.textStarting(QString::number(right) + " of 10") != nullptr;
            })) << w.texts().join(" | ").toStdString();
        }
        ASSERT_TRUE(waitUntil([&] { return w.anyText("Finish") != nullptr; })) << w.texts().join(" | ").toStdString();
        EXPECT_FALSE(countedAwardTotal(w).isEmpty()) << w.texts().join(" | ").toStdString();
        EXPECT_TRUE(w.waitStill());
        w.shoot("real-input", "award");

        // The review of this mission, and Close back to the launch pad.
        ASSERT_TRUE(w.clickText("Mission Review"));
        ASSERT_TRUE(waitUntil([&] { return w.text("Mission Complete") != nullptr; })) << w.texts().join(" | ").toStdString();
        pump(300);
        w.shoot("real-input", "mission-review");
        EXPECT_EQ(w.layoutProblems().join(" | ").toStdString(), "");
        ASSERT_TRUE(w.clickText("Close"));
        EXPECT_TRUE(waitUntil([&] { return w.named("launchPad.launch") != nullptr; })) << w.texts().join(" | ").toStdString();
    }
}

// Answers typed in Arabic-Indic digits count like any other; a fraction is no digit
// and the field leaves it out.
TEST(RealInput, AnAnswerInAnotherDigitSystemIsRight) {
    TempDir dir;
    GameSession game({dir.path()});
    auto& w = game.reader();
    makeExplorer(w, "Ada");
    w.click(w.anyNamed("launchPad.launch"));
    ASSERT_TRUE(waitUntil([&] { return w.named("mission.question") != nullptr; }));
    const QString question = w.named("mission.question")->property("text").toString();
    const auto factors = factorsOf(question);
    ASSERT_TRUE(factors) << question.toStdString();
    QString arabicIndic;
    for (const QChar c : QString::number(factors->first * factors->second))
        arabicIndic += QChar(0x0660 + c.digitValue());

    w.type(QStringLiteral("\u00BD") + arabicIndic);
    const auto typed = [&] {
        const QQuickItem* field = w.named("mission.answer");
        return field ? field->property("text").toString().toStdString() : std::string();
    };
    EXPECT_TRUE(eventually(typed, arabicIndic.toStdString())) << "the field keeps digits only";
    w.press(Qt::Key_Return);
    EXPECT_TRUE(waitUntil([&] { return w.text("+10") != nullptr; })) << w.texts().join(" | ").toStdString();
    EXPECT_EQ(w.named("mission.missedFact"), nullptr);
}

}  // namespace
}  // namespace vornabel::test
