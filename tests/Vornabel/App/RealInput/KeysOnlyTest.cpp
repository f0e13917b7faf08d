// A grown-up without a mouse: the explorer chooser family with keys alone. An
// explorer made by Tab, typing and Return; the stepper pressed until it stops;
// an explorer's launch pad opened from its card; the grown-ups menu and every tile
// in it, "Share" saying what it did; the account page and back. No mouse event
// reaches the window.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QQuickItem>
#include <QQuickWindow>

#include "Vornabel/Screens/Award/AwardPlatform.hpp"
#include "support/core/TestEnvironment.hpp"
#include "support/quick/AccessibilityTree.hpp"
#include "support/quick/GameDriver.hpp"
#include "support/quick/KeyboardWalk.hpp"

namespace vornabel::test {
namespace {

// Counts the mouse events that reach a window.
class MouseCounter : public QObject {
public:
    explicit MouseCounter(QWindow* window) { window->installEventFilter(this); }
    int count = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        switch (event->type()) {
            case QEvent::MouseButtonPress:
            case QEvent::MouseButtonRelease:
            case QEvent::MouseButtonDblClick:
            case QEvent::Wheel:
                ++count;
                break;
            default:
                break;
        }
        return false;
    }
};

std::string keysFocus(const WindowReader& w) { return controlName(focused(w)).toStdString(); }

// Tab (or Shift+Tab) until the named control has the focus; false if a round passes without it.
bool tabTo(WindowReader& w, const QString& name, Qt::Key key = Qt::Key_Tab) {
    for (int i = 0; i < 60; ++i) {
        if (controlName(focused(w)) == name) return true;
        w.press(key);
    }
    return false;
}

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

TEST(RealInput, TheChooserFamilyWithTheKeysAlone) {
    TempDir dir;
    ScreenReaderOn reader;
    GameSession game({dir.path(), 558});
    auto& w = game.reader();
    MouseCounter mouse(game.window());

    // The chooser opens with the keys on "New explorer"; Return opens the form on its name.
    ASSERT_TRUE(waitUntil([&] { return keysFocus(w) == "chooser.newExplorer"; })) << keysFocus(w);
    w.press(Qt::Key_Return);
    ASSERT_TRUE(waitUntil([&] { return keysFocus(w) == "launchPad.name"; })) << keysFocus(w);
    w.type("Ada Lovelace");
    EXPECT_EQ(w.named("launchPad.name")->property("text").toString(), "Ada Lovelace") << "typing replaces the default";

    // "Fewer" questions until it stops: each Space lands, and the focus stays on the stepper.
    ASSERT_TRUE(tabTo(w, "setup.Questions.fewer")) << keysFocus(w);
    const auto questions = [&] { return w.named("setup.Questions")->property("value").toString().toInt(); };
    std::vector<int> values = {questions()};
    for (int press = 0; press < 12 && keysFocus(w) == "setup.Questions.fewer"; ++press) {
        w.press(Qt::Key_Space);
        ASSERT_TRUE(waitUntil([&] { return focused(w) && focused(w)->activeFocusOnTab(); })) << "the focus went";
        ASSERT_TRUE(waitUntil([&] { return questions() < values.back(); })) << "a press did not land";
        values.push_back(questions());
    }
    EXPECT_EQ(keysFocus(w), "setup.Questions.more") << "at the end of the stepper the focus moves on";
    EXPECT_GE(values.size(), 3u);

    ASSERT_TRUE(tabTo(w, "launchPad.save")) << keysFocus(w);
    w.press(Qt::Key_Return);
    ASSERT_TRUE(waitUntil([&] { return w.anyText("Who's flying today?") && w.anyNamed("chooser.card.Ada Lovelace"); }))
        << w.texts().join(" | ").toStdString();

    // Its card opens its launch pad; its close button comes back with the keys on the card.
    ASSERT_TRUE(waitUntil([&] { return keysFocus(w) == "chooser.newExplorer"; })) << keysFocus(w);
    w.press(Qt::Key_Tab);
    ASSERT_EQ(keysFocus(w), "chooser.card.Ada Lovelace");
    w.press(Qt::Key_Return);
    ASSERT_TRUE(waitUntil([&] { return w.named("launchPad.close") != nullptr; }));
    EXPECT_EQ(game.window()->title(), "Ada Lovelace");
    ASSERT_TRUE(tabTo(w, "launchPad.close")) << keysFocus(w);
    w.press(Qt::Key_Return);
    ASSERT_TRUE(waitUntil([&] { return w.anyText("Who's flying today?") != nullptr; }));
    EXPECT_TRUE(waitUntil([&] { return keysFocus(w) == "chooser.card.Ada Lovelace"; })) << keysFocus(w);

    // The grown-ups menu: every tile reached; "Share" says what it did and the note goes.
    ASSERT_TRUE(tabTo(w, "chooser.grownUps", Qt::Key_Backtab)) << keysFocus(w);
    w.press(Qt::Key_Return);
    ASSERT_TRUE(waitUntil([&] { return keysFocus(w) == "chooserGrownUps.back"; })) << keysFocus(w);
    const TabWalk walk = tabWalk(w);
    EXPECT_TRUE(walk.cameBack);
    QStringList tiles;
    for (const QString& name : walk.names())
        if (name.startsWith("grownUps.open.")) tiles << name;
    for (const char* tile : {"account", "support", "sounds", "website", "share"})
        EXPECT_TRUE(tiles.contains(QStringLiteral("grownUps.open.") + tile)) << tile << ": " << tiles.join(", ").toStdString();

    ASSERT_TRUE(tabTo(w, "grownUps.open.share")) << keysFocus(w);
    w.press(Qt::Key_Return);
    ASSERT_TRUE(waitUntil([&] { return w.text("Link copied") != nullptr; }));
    const QRectF note = WindowReader::windowRect(w.text("Link copied"));
    EXPECT_TRUE(WindowReader::windowRect(w.named("grownUps.open.share")).contains(note)) << "the note is by the tile";
    EXPECT_EQ(announced(game.window()).toStdString(), "Link copied");
    EXPECT_TRUE(waitUntil([&] { return w.text("Link copied") == nullptr; })) << "the note goes by itself";
    EXPECT_EQ(keysFocus(w), "grownUps.open.share");

    // The account page: its heading has a name, and the announcement made on the
    // chooser has left the tree with its screen. Escape comes back to the tile.
    ASSERT_TRUE(tabTo(w, "grownUps.open.account", Qt::Key_Backtab)) << keysFocus(w);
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
    EXPECT_TRUE(waitUntil([&] { return keysFocus(w) == "grownUps.open.account"; })) << keysFocus(w);

    // Escape leaves the menu with the keys back on "Grown-ups".
    w.press(Qt::Key_Escape);
    ASSERT_TRUE(waitUntil([&] { return w.anyText("Who's flying today?") != nullptr; }));
    EXPECT_TRUE(waitUntil([&] { return keysFocus(w) == "chooser.grownUps"; })) << keysFocus(w);

    EXPECT_EQ(mouse.count, 0) << "a mouse event reached the window";
}

// The Menu key on a card opens the menu a right click opens; its entries take the keys.
TEST(RealInput, TheMenuKeyOpensACardsMenu) {
    TempDir dir;
    GameSession game({dir.path(), 558});
    auto& w = game.reader();
    MouseCounter mouse(game.window());
    ASSERT_TRUE(waitUntil([&] { return keysFocus(w) == "chooser.newExplorer"; })) << keysFocus(w);
    w.press(Qt::Key_Menu);
    ASSERT_TRUE(waitUntil([&] { return w.text("Import Profile") != nullptr; }));
    w.press(Qt::Key_Escape);
    EXPECT_TRUE(waitUntil([&] { return w.text("Import Profile") == nullptr; }));
    EXPECT_TRUE(waitUntil([&] { return keysFocus(w) == "chooser.newExplorer"; })) << keysFocus(w);
    EXPECT_EQ(mouse.count, 0);
}

}  // namespace
}  // namespace vornabel::test
