// A screen that stands still draws nothing: once its entrance is over, no frame
// is rendered until something changes, so the game costs no processor time idle.
#include <gtest/gtest.h>

#include <QQuickWindow>

#include "support/core/TestEnvironment.hpp"
#include "support/quick/GameDriver.hpp"
#include "tests/Vornabel/App/RealInput/Play.hpp"

namespace vornabel::test {
namespace {

// Frames the window renders while a person only looks, after the screen has had time to settle.
int framesWhileIdle(QQuickWindow* window, int settleMs = 2500, int watchMs = 2000) {
    pump(settleMs);
    // On a loaded machine the entrance can outlast the pause: wait for its end too.
    EXPECT_TRUE(WindowReader(window).waitStill());
    int frames = 0;
    const auto connection = QObject::connect(window, &QQuickWindow::frameSwapped, [&frames] { ++frames; });
    pump(watchMs);
    QObject::disconnect(connection);
    return frames;
}

TEST(IdleScreens, NoScreenRendersWhileNothingChanges) {
    TempDir dir;
    GameSession game({dir.path()});
    auto& w = game.reader();
    EXPECT_EQ(framesWhileIdle(game.window()), 0) << "the chooser";
    makeExplorer(w, "Ada");
    EXPECT_EQ(framesWhileIdle(game.window()), 0) << "the launch pad";

    struct Screen {
        const char* opener;   // object name of the launch pad's control that opens it
        const char* name;
    };
    for (const Screen& screen : {Screen{"launchPad.trophies", "the trophy case"}, Screen{"launchPad.starMap", "the star map"},
                                 Screen{"launchPad.shop", "the shop"}, Screen{"launchPad.grownUps", "the grown-ups area"}}) {
        w.click(w.anyNamed(screen.opener));
        ASSERT_TRUE(waitUntil([&] { return w.named("launchPad.close") == nullptr; })) << screen.name;
        EXPECT_EQ(framesWhileIdle(game.window()), 0) << screen.name;
        w.press(Qt::Key_Escape);
        ASSERT_TRUE(waitUntil([&] { return w.anyNamed("launchPad.close") != nullptr; }, 5000)) << screen.name;
    }
}

}  // namespace
}  // namespace vornabel::test
