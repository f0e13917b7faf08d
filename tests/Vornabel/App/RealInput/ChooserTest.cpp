// The explorer chooser with mouse and keys: deleting behind the grown-ups'
// question answered by typing, and the chooser's grown-ups menu.
#include <gtest/gtest.h>

#include <QRegularExpression>

#include "support/core/TestEnvironment.hpp"
#include "support/quick/GameDriver.hpp"
#include "tests/Vornabel/App/RealInput/Play.hpp"

namespace vornabel::test {
namespace {

// The product the grown-ups' question asks for, read off the alert's message.
int askedProduct(const WindowReader& w) {
    const QQuickItem* message = w.textStarting("Deleting ");
    if (!message) return -1;
    static const QRegularExpression asked(QStringLiteral("(\\d+)\\s*[x\u00D7]\\s*(\\d+)"));
    const auto match = asked.match(message->property("text").toString());
    return match.hasMatch() ? match.captured(1).toInt() * match.captured(2).toInt() : -1;
}

void askToDelete(WindowReader& w, const QString& name) {
    w.click(w.text(name), Qt::RightButton);
    ASSERT_TRUE(w.clickText("Delete Profile"));
    ASSERT_TRUE(waitUntil([&] { return w.text("Grown-ups Only") != nullptr; }));
}

TEST(RealInput, DeletingAnExplorerTakesTheGrownUpsAnswerTypedOnTheKeyboard) {
    TempDir dir;
    GameSession game({dir.path()});
    auto& w = game.reader();
    makeExplorer(w, "Ada");
    w.click(w.named("launchPad.close"));
    ASSERT_TRUE(waitUntil([&] { return w.text("Who's flying today?") != nullptr; }));

    // A wrong answer typed straight away (the field has the keys) keeps the explorer.
    askToDelete(w, "Ada");
    const int product = askedProduct(w);
    ASSERT_GT(product, 0) << w.texts().join(" | ").toStdString();
    w.shoot("real-input", "delete-question");
    w.type(QString::number(product + 1));
    w.press(Qt::Key_Return);
    ASSERT_TRUE(waitUntil([&] { return w.text("That\u2019s Not Right") != nullptr; }));
    // Its one button answers Return.
    w.press(Qt::Key_Return);
    EXPECT_TRUE(waitUntil([&] { return w.text("Ada") != nullptr && !w.text("That\u2019s Not Right"); }));

    // Escape leaves the question without deleting.
    askToDelete(w, "Ada");
    w.press(Qt::Key_Escape);
    EXPECT_TRUE(waitUntil([&] { return w.text("Grown-ups Only") == nullptr; }));
    EXPECT_TRUE(w.text("Ada"));

    // The right answer, typed the second time the question is asked, deletes.
    askToDelete(w, "Ada");
    w.type(QString::number(askedProduct(w)));
    w.press(Qt::Key_Return);
    EXPECT_TRUE(waitUntil([&] { return w.text("Ada") == nullptr; })) << w.texts().join(" | ").toStdString();
}

TEST(RealInput, TheChoosersGrownUpsMenuOpensAndClosesWithMouseAndKeys) {
    TempDir dir;
    GameSession game({dir.path()});
    auto& w = game.reader();
    ASSERT_TRUE(w.clickText("Grown-ups"));
    ASSERT_TRUE(waitUntil([&] { return w.text("Who's flying today?") == nullptr; }));
    w.shoot("real-input", "chooser-grown-ups-menu");
    EXPECT_TRUE(w.layoutProblems().isEmpty()) << w.layoutProblems().join("\n").toStdString();
    w.press(Qt::Key_Escape);
    EXPECT_TRUE(waitUntil([&] { return w.text("Who's flying today?") != nullptr; }));
}

}  // namespace
}  // namespace vornabel::test
