// A family makes an explorer with the keyboard and the mouse.
#include <gtest/gtest.h>

#include "support/core/TestEnvironment.hpp"
#include "support/quick/GameDriver.hpp"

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

}  // namespace
}  // namespace vornabel::test
