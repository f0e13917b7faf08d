// A screen that stands still draws nothing: once its entrance is over, no frame
// is rendered until something changes, so the game costs no processor time idle.
#include <gtest/gtest.h>

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QQuickWindow>
#include <QStringList>
#include <map>

#include "support/core/TestEnvironment.hpp"
#include "support/quick/GameDriver.hpp"
#include "tests/Vornabel/App/RealInput/Play.hpp"

namespace vornabel::test {
namespace {

// Frames the window renders while a person only looks, after the screen has had time to settle.
// A count over a span of the clock, so it cannot be free of timing. It holds on a loaded
// machine: the watch starts only once the window stands still, and an idle screen draws
// nothing however late its timers run.
// A worker's late answer (the keyring, a failed check-in) may land in a watch and draw
// once; a screen that keeps drawing draws in every watch, so up to three are taken.
int framesWhileIdle(QQuickWindow* window, int settleMs = 2500, int watchMs = 2000) {
    pump(settleMs);
    int frames = 0;
    for (int watch = 0; watch < 3; ++watch) {
        // On a loaded machine the entrance can outlast the pause: wait for its end too.
        EXPECT_TRUE(WindowReader(window).waitStill());
        frames = 0;
        const auto connection = QObject::connect(window, &QQuickWindow::frameSwapped, [&frames] { ++frames; });
        pump(watchMs);
        QObject::disconnect(connection);
        if (frames == 0) break;
    }
    return frames;
}

// The timers that fire in the game's thread while a person only looks, by the class of the
// object that receives them and the class of its parent.
class TimerTicks : public QObject {
public:
    TimerTicks() { QCoreApplication::instance()->installEventFilter(this); }
    ~TimerTicks() override { QCoreApplication::instance()->removeEventFilter(this); }
    std::map<QString, int> byReceiver;
    [[nodiscard]] QString describe() const {
        QStringList lines;
        for (const auto& [name, count] : byReceiver) lines << name + QStringLiteral(": ") + QString::number(count);
        return lines.join(QStringLiteral(", "));
    }
    bool eventFilter(QObject* receiver, QEvent* event) override {
        if (event->type() == QEvent::Timer && receiver->thread() == thread()) {
            QString name = QString::fromLatin1(receiver->metaObject()->className());
            if (receiver->parent()) name += QStringLiteral(" in ") + QString::fromLatin1(receiver->parent()->metaObject()->className());
            ++byReceiver[name];
        }
        return false;
    }
};

// Nothing of ours polls: with the service unreachable the chooser and the launch pad still
// wait on events alone, from the start on, so a computer left on the chooser stays asleep.
TEST(IdleScreens, NoTimerTicksWhileTheChooserAndTheLaunchPadWait) {
    TempDir dir;
    GameSession game({dir.path()});
    auto& w = game.reader();
    const auto ticksWhileIdle = [&](const char* where) {
        pump(1500);
        EXPECT_TRUE(w.waitStill()) << where;
        TimerTicks ticks;
        pump(1500);
        int total = 0;
        for (const auto& entry : ticks.byReceiver) total += entry.second;
        // A watch over a span of the clock, so it cannot be free of timing; its limit is set for
        // a loaded machine. One-off single-shots may land in the watch there: the heap hand-back
        // 2 s after a page change, the splash's 7 s limit (armed even when the clip ended sooner),
        // the update offer's 30 s limit and the check-in sleep's 30 s step. The 10 Hz wait this
        // guards against ticked 15 times.
        EXPECT_LE(total, 4) << where << ": " << ticks.describe().toStdString();
    };
    ticksWhileIdle("the chooser");
    makeExplorer(w, "Ada");
    ticksWhileIdle("the launch pad");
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
        ASSERT_TRUE(waitUntil([&] { return w.anyNamed("launchPad.close") != nullptr; })) << screen.name;
    }
}

}  // namespace
}  // namespace vornabel::test
