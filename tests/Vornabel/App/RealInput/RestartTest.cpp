// A mission's coins stay with the explorer: the award's total is on the launch
// pad after "Finish", and again after the game is quit and started anew.
#include <gtest/gtest.h>

#include <QRegularExpression>

#include "support/core/TestEnvironment.hpp"
#include "support/quick/GameDriver.hpp"
#include "tests/Vornabel/App/RealInput/Play.hpp"

namespace vornabel::test {
namespace {

// The number in a coin text such as "+472 coins" or "1,240 coins".
int coinsIn(const QString& text) {
    static const QRegularExpression digits(QStringLiteral("[^0-9]"));
    return QString(text).remove(digits).toInt();
}

QString coinChip(const WindowReader& w) {
    for (const QString& text : w.texts())
        if (text.endsWith(QLatin1String(" coins")) && !text.startsWith(u'+')) return text;
    return {};
}

TEST(RealInput, TheCoinsOfAMissionStayAfterTheGameIsStartedAgain) {
    TempDir dir;
    int awarded = 0;
    {
        GameSession game({dir.path()});
        auto& w = game.reader();
        makeExplorer(w, "Ada");
        flyTenQuestions(w);
        // The tally counts up line by line; the total is read once it has got there.
        const QString total = countedAwardTotal(w);
        ASSERT_FALSE(total.isEmpty()) << w.texts().join(" | ").toStdString();
        awarded = coinsIn(total);
        EXPECT_GT(awarded, 0);
        w.click(w.anyText("Finish"));
        ASSERT_TRUE(waitUntil([&] { return !coinChip(w).isEmpty(); })) << w.texts().join(" | ").toStdString();
        EXPECT_EQ(coinsIn(coinChip(w)), awarded) << coinChip(w).toStdString();
    }
    // Started again on the same files: the same explorer with the same coins.
    GameSession again({dir.path()});
    auto& w = again.reader();
    ASSERT_TRUE(waitUntil([&] { return w.text("Ada") != nullptr; }));
    w.click(w.text("Ada"));
    ASSERT_TRUE(waitUntil([&] { return !coinChip(w).isEmpty(); }));
    EXPECT_EQ(coinsIn(coinChip(w)), awarded) << coinChip(w).toStdString();
}

}  // namespace
}  // namespace vornabel::test
