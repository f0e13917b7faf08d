/*
 * Drives the game through the window reader as a player would: making an explorer, reading a
 * question's factors, flying a mission on keys, and reading the award's coin total. Each step
 * waits for the screen it expects before acting. A failed ASSERT returns only from the helper, so
 * the caller keeps running from wherever it stopped. flyTenQuestions and answerEveryQuestionByKeys
 * both work out each answer with factorsOf.
 */
#include "tests/Vornabel/App/RealInput/Play.hpp"

#include <gtest/gtest.h>

#include <QRegularExpression>

#include "support/quick/KeyboardWalk.hpp"

namespace vornabel::test {

void makeExplorer(WindowReader& w, const QString& name, const QString& avatar) {
    ASSERT_TRUE(waitUntil([&] { return w.text("New explorer") != nullptr; }));
    ASSERT_TRUE(w.clickText("New explorer"));
    ASSERT_TRUE(waitUntil([&] { return w.named("launchPad.name") != nullptr; }));
    w.click(w.named("launchPad.name"));
    // Ctrl+A selects any text already in the field, so the typed name replaces it instead of being
    // appended.
    w.press(Qt::Key_A, Qt::ControlModifier);
    w.type(name);
    w.click(w.named("launchPad.avatar"));
    ASSERT_TRUE(waitUntil([&] { return w.text("Choose Your Avatar") != nullptr; }));
    w.click(w.anyNamed("avatar." + avatar));
    // Choose is pressed only once the tile reports itself selected, so the click on the avatar has
    // taken effect first.
    ASSERT_TRUE(waitUntil([&] {
        const QQuickItem* tile = w.anyNamed("avatar." + avatar);
        return tile && tile->property("isSelected").toBool();
    }));
    ASSERT_TRUE(w.clickText("Choose"));
    ASSERT_TRUE(waitUntil([&] { return w.named("launchPad.close") != nullptr && w.text(name) != nullptr; }))
        << w.texts().join(" | ").toStdString();
}

QString countedAwardTotal(const WindowReader& w) {
    static const QRegularExpression notDigits(QStringLiteral("[^0-9]"));
    QString total;
    // The tally counts up in timed steps, so this polls for up to 20000 ms. A text is accepted
    // only when every label line is revealed, its digits equal the card's total ("+480 coins"
    // gives 480), and the text is on screen. On timeout the result stays empty.
    waitUntil([&] {
        for (QQuickItem* card : w.ofType("CoinTallyCard")) {
            const auto* tally = card->property("model").value<QObject*>();
            if (!tally) continue;
            const QString text = tally->property("totalText").toString();
            const bool everyLine = tally->property("revealed").toInt() == tally->property("labels").toStringList().size();
            if (everyLine && QString(text).remove(notDigits).toLongLong() == card->property("total").toLongLong() &&
                w.text(text)) {
                total = text;
                return true;
            }
        }
        return false;
    }, 20000);
    return total;
}

std::optional<std::pair<int, int>> factorsOf(const QString& question) {
    // Only a bare "a × b" with optional spaces matches: "7 × 8" gives (7, 8), and any other text
    // gives nullopt.
    static const QRegularExpression form(QStringLiteral("^\\s*(\\d+)\\s*\u00D7\\s*(\\d+)\\s*$"));
    const auto match = form.match(question);
    if (!match.hasMatch()) return std::nullopt;
    return std::make_pair(match.captured(1).toInt(), match.captured(2).toInt());
}

void flyTenQuestions(WindowReader& w) {
    ASSERT_NE(w.named("setup.Questions.fewer"), nullptr);
    // Two clicks of Fewer bring the stepper to ten, the count the next wait checks for.
    w.click(w.named("setup.Questions.fewer"));
    w.click(w.named("setup.Questions.fewer"));
    ASSERT_TRUE(waitUntil([&] { return w.anyText("10") != nullptr; }));
    w.click(w.anyNamed("launchPad.launch"));
    ASSERT_TRUE(waitUntil([&] { return w.named("mission.question") != nullptr; }));
    // The cap of 30 ends the loop if the question screen never goes away. After each answer it
    // waits for the question text to change or vanish, so the next answer is not typed against the
    // old question.
    for (int i = 0; i < 30 && w.named("mission.question"); ++i) {
        const QString question = w.named("mission.question")->property("text").toString();
        const auto factors = factorsOf(question);
        ASSERT_TRUE(factors) << question.toStdString();
        w.type(QString::number(factors->first * factors->second));
        w.press(Qt::Key_Return);
        waitUntil([&] {
            return !w.named("mission.question") || w.named("mission.question")->property("text") != question;
        });
    }
    ASSERT_TRUE(waitUntil([&] { return w.anyText("Finish") != nullptr; })) << w.texts().join(" | ").toStdString();
}

void answerEveryQuestionByKeys(WindowReader& w, int questions) {
    ASSERT_TRUE(waitUntil([&] { return w.named("mission.question") != nullptr; }));
    // The count starts at 1 so that, after the Nth answer, the progress line reads "N of
    // questions", for example "3 of 10".
    for (int answered = 1; answered <= questions; ++answered) {
        ASSERT_TRUE(keysReach(w, "mission.answer")) << "the keys are not in the answer field but on " << keysOn(w);
        const QString question = w.named("mission.question")->property("text").toString();
        const auto factors = factorsOf(question);
        ASSERT_TRUE(factors) << question.toStdString();
        w.type(QString::number(factors->first * factors->second));
        w.press(Qt::Key_Return);
        // Counted: the next question, or the award after the last.
        ASSERT_TRUE(waitUntil([&] {
            return !w.named("mission.question") || w.textStarting(QStringLiteral("%1 of %2").arg(answered).arg(questions));
        })) << w.texts().join(" | ").toStdString();
    }
    ASSERT_TRUE(waitUntil([&] { return w.named("award.finish") != nullptr; })) << w.texts().join(" | ").toStdString();
}

}  // namespace vornabel::test
