// A family makes an explorer with the keyboard and the mouse.
#include <gtest/gtest.h>

#include <QQuickItem>

#include "support/core/TestEnvironment.hpp"
#include "support/quick/GameDriver.hpp"
#include "support/quick/KeyboardWalk.hpp"

namespace vornabel::test {
namespace {

TEST(RealInput, ATypedNameAndAChosenAvatarMakeTheExplorer) {
    TempDir dir;
    GameSession game({dir.path()});
    auto& w = game.reader();
    ASSERT_TRUE(w.text("Who's flying today?"));
    ASSERT_TRUE(w.clickText("New explorer"));
    ASSERT_TRUE(waitUntil([&] { return w.named("launchPad.name") != nullptr; }));
    w.click(w.named("launchPad.name"));
    w.press(Qt::Key_A, Qt::ControlModifier);
    w.type("Ada Lovelace");
    w.shoot("real-input", "new-explorer-typed");

    // The avatar opens the chooser; the name goes with it.
    w.click(w.named("launchPad.avatar"));
    ASSERT_TRUE(waitUntil([&] { return w.text("Choose Your Avatar") != nullptr; }));
    w.click(w.named("avatar.dragon"));
    w.shoot("real-input", "avatar-chooser");
    ASSERT_TRUE(w.clickText("Choose"));
    ASSERT_TRUE(waitUntil([&] { return w.text("Ada Lovelace") != nullptr && w.anyText("Launch Mission"); }))
        << w.texts().join(" | ").toStdString();
    EXPECT_TRUE(eventually([&] { return game.window()->title().toStdString(); }, std::string("Ada Lovelace")));
    w.shoot("real-input", "launch-pad-of-the-new-explorer");

    // Back on the chooser the explorer has a card with that name.
    w.click(w.named("launchPad.close"));
    ASSERT_TRUE(waitUntil([&] { return w.text("Who's flying today?") != nullptr; }));
    EXPECT_TRUE(w.text("Ada Lovelace"));
}

// Up and Down in the name field stay in the field (to the start and the end of the name)
// and never scroll the page away from it on a small window; Page Down is the page's.
TEST(RealInput, TheArrowsInTheNameFieldKeepItInView) {
    TempDir dir;
    GameSession game({dir.path(), 400});
    auto& w = game.reader();
    MouseEventCounter mouse(game.window());
    ASSERT_TRUE(waitUntil([&] { return keysOn(w) == "chooser.newExplorer"; })) << keysOn(w);
    w.press(Qt::Key_Return);
    ASSERT_TRUE(keysReach(w, "launchPad.name")) << keysOn(w);
    w.type("Bo");
    QQuickItem* field = w.named("launchPad.name");
    QQuickItem* input = focused(w);
    QQuickItem* page = field->parentItem();
    while (page && !page->inherits("QQuickFlickable")) page = page->parentItem();
    ASSERT_NE(page, nullptr);
    ASSERT_GT(page->property("contentHeight").toDouble(), page->height()) << "the page does not scroll at this side";
    const double scrolled = page->property("contentY").toDouble();
    const QRectF box = WindowReader::windowRect(field);
    ASSERT_TRUE(QRectF(0, 0, game.window()->width(), game.window()->height()).contains(box));

    struct ArrowCase {
        Qt::Key key;
        int cursor;
    };
    for (const ArrowCase& c : {ArrowCase{Qt::Key_Down, 2}, ArrowCase{Qt::Key_Up, 0}, ArrowCase{Qt::Key_Down, 2},
                               ArrowCase{Qt::Key_Down, 2}, ArrowCase{Qt::Key_Down, 2}, ArrowCase{Qt::Key_Up, 0}}) {
        w.press(c.key);
        EXPECT_EQ(input->property("cursorPosition").toInt(), c.cursor) << c.key;
    }
    EXPECT_EQ(page->property("contentY").toDouble(), scrolled) << "the arrows scrolled the page";
    EXPECT_EQ(WindowReader::windowRect(field).top(), box.top()) << "the field moved";
    EXPECT_EQ(focused(w), input) << keysOn(w);
    w.type("A");
    EXPECT_TRUE(eventually([&] { return field->property("text").toString().toStdString(); }, std::string("ABo")));

    w.press(Qt::Key_PageDown);
    EXPECT_TRUE(waitUntil([&] { return page->property("contentY").toDouble() > scrolled; })) << "Page Down is the page's";
    EXPECT_EQ(mouse.count, 0);
}

}  // namespace
}  // namespace vornabel::test
