// The game with keys alone, as a person without a mouse plays it. An explorer made
// by Tab, typing and Return, the stepper pressed until it stops; her launch pad
// opened from its card, a mission flown and finished; the launch pad's grown-ups
// area and every card in it; the chooser's grown-ups menu and every tile, "Share"
// saying what it did; the account page and back. No mouse event reaches the window.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QQuickItem>
#include <QQuickWindow>

#include "Vornabel/Screens/Award/AwardPlatform.hpp"
#include "support/core/TestEnvironment.hpp"
#include "support/quick/AccessibilityTree.hpp"
#include "support/quick/GameDriver.hpp"
#include "support/quick/KeyboardWalk.hpp"
#include "tests/Vornabel/App/RealInput/Play.hpp"
#include "tests/Vornabel/Screens/ScreenKeys.hpp"

namespace vornabel::test {
namespace {

// What the tree's alert item says, as a screen reader finds it; empty when it is not there.
QString announced(QQuickWindow* window) {
    const AccessibilityTree tree(window);
    for (const AccessibleNode& node : tree.shown())
        if (node.role == QAccessible::AlertMessage) return node.name;
    return {};
}

// The accessibility layer on for one test, as an assistive technology turns it on.
struct ScreenReaderOn {
    ScreenReaderOn() { setAccessibilityActive(true); }
    ~ScreenReaderOn() { setAccessibilityActive(false); }
};

TEST(RealInput, TheWholeGameWithTheKeysAlone) {
    TempDir dir;
    ScreenReaderOn reader;
    GameSession game({dir.path(), 558});
    auto& w = game.reader();
    MouseEventCounter mouse(game.window());

    // The chooser opens with the keys on "New explorer"; Return opens the form on its name.
    ASSERT_TRUE(waitUntil([&] { return keysOn(w) == "chooser.newExplorer"; })) << keysOn(w);
    w.press(Qt::Key_Return);
    ASSERT_TRUE(waitUntil([&] { return keysOn(w) == "launchPad.name"; })) << keysOn(w);
    w.type("Ada Lovelace");
    EXPECT_EQ(w.named("launchPad.name")->property("text").toString(), "Ada Lovelace") << "typing replaces the default";

    // "Fewer" questions until it stops: each Space lands and the keys stay on it; at the
    // lowest value it turns off and keeps them, so more Spaces change nothing.
    ASSERT_TRUE(tabTo(w, "setup.Questions.fewer")) << keysOn(w);
    const auto questions = [&] { return w.named("setup.Questions")->property("value").toString().toInt(); };
    std::vector<int> values = {questions()};
    while (values.back() > 10 && values.size() < 12) {
        w.press(Qt::Key_Space);
        ASSERT_TRUE(waitUntil([&] { return questions() < values.back(); })) << "a press did not land";
        ASSERT_TRUE(waitUntil([&] { return keysOn(w) == "setup.Questions.fewer"; })) << "the keys went to " << keysOn(w);
        values.push_back(questions());
    }
    EXPECT_GE(values.size(), 3u);
    EXPECT_EQ(values.back(), 10);
    for (int press = 0; press < 2; ++press) w.press(Qt::Key_Space);
    EXPECT_EQ(questions(), 10) << "a press at the lowest value went elsewhere";
    EXPECT_EQ(keysOn(w), "setup.Questions.fewer");

    ASSERT_TRUE(tabTo(w, "launchPad.save")) << keysOn(w);
    w.press(Qt::Key_Return);
    ASSERT_TRUE(waitUntil([&] { return w.anyText("Who's flying today?") && w.anyNamed("chooser.card.Ada Lovelace"); }))
        << w.texts().join(" | ").toStdString();

    // Its card opens its launch pad; its close button comes back with the keys on the card.
    ASSERT_TRUE(waitUntil([&] { return keysOn(w) == "chooser.newExplorer"; })) << keysOn(w);
    w.press(Qt::Key_Tab);
    ASSERT_EQ(keysOn(w), "chooser.card.Ada Lovelace");
    w.press(Qt::Key_Return);
    ASSERT_TRUE(waitUntil([&] { return w.named("launchPad.close") != nullptr; }));
    EXPECT_EQ(game.window()->title(), "Ada Lovelace");

    // A mission: "Launch Mission", every answer typed and sent with Return, and the
    // award's "Finish" back to the launch pad.
    ASSERT_TRUE(tabTo(w, "launchPad.launch")) << keysOn(w);
    w.press(Qt::Key_Return);
    answerEveryQuestionByKeys(w, values.back());
    ASSERT_TRUE(keysReach(w, "award.finish")) << keysOn(w);
    w.press(Qt::Key_Return);
    ASSERT_TRUE(waitUntil([&] { return w.named("launchPad.launch") != nullptr && !w.named("award.finish"); }));
    EXPECT_TRUE(keysReach(w, "launchPad.launch")) << keysOn(w);

    // The launch pad's grown-ups area: every card reached; Escape comes back to its button.
    ASSERT_TRUE(tabTo(w, "launchPad.grownUps")) << keysOn(w);
    w.press(Qt::Key_Return);
    ASSERT_TRUE(waitUntil([&] { return keysOn(w) == "grownUps.back"; })) << keysOn(w);
    {
        const TabWalk cards = tabWalk(w);
        EXPECT_TRUE(cards.cameBack);
        for (const char* card : {"profile", "coins", "summary", "missions", "learning", "support", "account"})
            EXPECT_TRUE(cards.names().contains(QStringLiteral("grownUps.open.") + card))
                << card << ": " << cards.names().join(", ").toStdString();
    }
    w.press(Qt::Key_Escape);
    ASSERT_TRUE(waitUntil([&] { return w.named("grownUps.scroll") == nullptr && w.anyText("Launch Mission"); }))
        << keysOn(w) << ": " << w.texts().join(" | ").toStdString();
    EXPECT_TRUE(keysReach(w, "launchPad.grownUps")) << keysOn(w);

    ASSERT_TRUE(tabTo(w, "launchPad.close")) << keysOn(w);
    w.press(Qt::Key_Return);
    ASSERT_TRUE(waitUntil([&] { return w.anyText("Who's flying today?") != nullptr; }));
    EXPECT_TRUE(waitUntil([&] { return keysOn(w) == "chooser.card.Ada Lovelace"; })) << keysOn(w);

    // The grown-ups menu: every tile reached; "Share" says what it did and the note goes.
    ASSERT_TRUE(tabTo(w, "chooser.grownUps", Qt::Key_Backtab)) << keysOn(w);
    w.press(Qt::Key_Return);
    ASSERT_TRUE(waitUntil([&] { return keysOn(w) == "chooserGrownUps.back"; })) << keysOn(w);
    const TabWalk walk = tabWalk(w);
    EXPECT_TRUE(walk.cameBack);
    QStringList tiles;
    for (const QString& name : walk.names())
        if (name.startsWith("grownUps.open.")) tiles << name;
    for (const char* tile : {"account", "support", "sounds", "website", "share"})
        EXPECT_TRUE(tiles.contains(QStringLiteral("grownUps.open.") + tile)) << tile << ": " << tiles.join(", ").toStdString();

    ASSERT_TRUE(tabTo(w, "grownUps.open.share")) << keysOn(w);
    w.press(Qt::Key_Return);
    ASSERT_TRUE(waitUntil([&] { return w.text("Link copied") != nullptr; }));
    const QRectF note = WindowReader::windowRect(w.text("Link copied"));
    EXPECT_TRUE(WindowReader::windowRect(w.named("grownUps.open.share")).contains(note)) << "the note is by the tile";
    EXPECT_EQ(announced(game.window()).toStdString(), "Link copied");
    EXPECT_TRUE(waitUntil([&] { return w.text("Link copied") == nullptr; })) << "the note goes by itself";
    EXPECT_EQ(keysOn(w), "grownUps.open.share");

    // The account page: its heading has a name, and the announcement made on the
    // chooser has left the tree with its screen. Escape comes back to the tile.
    ASSERT_TRUE(tabTo(w, "grownUps.open.account", Qt::Key_Backtab)) << keysOn(w);
    w.press(Qt::Key_Return);
    ASSERT_TRUE(waitUntil([&] { return w.named("account.done") != nullptr; }));
    w.waitStill();
    {
        const AccessibilityTree tree(game.window());
        EXPECT_NE(tree.find(QAccessible::Heading, "Account"), nullptr) << tree.dump().toStdString();
    }
    EXPECT_EQ(announced(game.window()).toStdString(), "");
    w.press(Qt::Key_Escape);
    ASSERT_TRUE(waitUntil([&] { return w.named("chooserGrownUps.back") != nullptr; }));
    EXPECT_TRUE(waitUntil([&] { return keysOn(w) == "grownUps.open.account"; })) << keysOn(w);

    // Escape leaves the menu with the keys back on "Grown-ups".
    w.press(Qt::Key_Escape);
    ASSERT_TRUE(waitUntil([&] { return w.anyText("Who's flying today?") != nullptr; }));
    EXPECT_TRUE(waitUntil([&] { return keysOn(w) == "chooser.grownUps"; })) << keysOn(w);

    EXPECT_EQ(mouse.count, 0) << "a mouse event reached the window";
}

// The Menu key opens the menu a right click opens; its entries take the keys.
TEST(RealInput, TheMenuKeyOpensACardsMenuAndItsQuestion) {
    TempDir dir;
    GameSession game({dir.path(), 558});
    auto& w = game.reader();
    MouseEventCounter mouse(game.window());
    ASSERT_TRUE(waitUntil([&] { return keysOn(w) == "chooser.newExplorer"; })) << keysOn(w);
    w.press(Qt::Key_Menu);
    ASSERT_TRUE(waitUntil([&] { return w.text("Import Profile") != nullptr; }));
    EXPECT_TRUE(keysReach(w, "Import Profile")) << keysOn(w);
    w.press(Qt::Key_Escape);
    EXPECT_TRUE(waitUntil([&] { return w.text("Import Profile") == nullptr; }));
    EXPECT_TRUE(waitUntil([&] { return keysOn(w) == "chooser.newExplorer"; })) << keysOn(w);

    // On an explorer's card: its menu, "Delete Profile" chosen with the arrows, and the
    // grown-ups' question with the keys in its field; Escape leaves it, back on the card.
    storeKeysExplorer(game.app().store().mainContext(), "Bo");
    ASSERT_TRUE(waitUntil([&] { return w.anyNamed("chooser.card.Bo") != nullptr; }));
    ASSERT_TRUE(tabTo(w, "chooser.card.Bo")) << keysOn(w);
    w.press(Qt::Key_Menu);
    ASSERT_TRUE(waitUntil([&] { return w.text("Delete Profile") != nullptr; }));
    EXPECT_TRUE(keysReach(w, "Open Profile")) << "the menu opens on its first entry: " << keysOn(w);
    ASSERT_TRUE(tabTo(w, "Delete Profile", Qt::Key_Down)) << keysOn(w);
    w.press(Qt::Key_Return);
    ASSERT_TRUE(waitUntil([&] { return w.text("Grown-ups Only") != nullptr; }));
    EXPECT_TRUE(waitUntil([&] { return focused(w) && focused(w)->inherits("QQuickTextInput"); })) << keysOn(w);
    w.type("1");
    w.press(Qt::Key_Escape);
    ASSERT_TRUE(waitUntil([&] { return w.text("Grown-ups Only") == nullptr; }));
    EXPECT_NE(w.anyNamed("chooser.card.Bo"), nullptr) << "Escape deleted the explorer";
    EXPECT_TRUE(waitUntil([&] { return keysOn(w) == "chooser.card.Bo"; })) << keysOn(w);
    EXPECT_EQ(mouse.count, 0);
}

}  // namespace
}  // namespace vornabel::test
