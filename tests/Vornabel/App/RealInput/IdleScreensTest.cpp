// A screen that stands still draws nothing: once its entrance is over, no frame
// is rendered until something changes, so the game costs no processor time idle.
#include <gtest/gtest.h>

#include <QAbstractEventDispatcher>
#include <QColor>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QQuickWindow>
#include <QStringList>
#include <QTimer>
#include <algorithm>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "support/core/TestEnvironment.hpp"
#include "Vornabel/App/Account/VLAccount.hpp"
#include "Vornabel/App/Shell/VornabelApp.hpp"
#include "support/quick/GameDriver.hpp"
#include "support/quick/QmlHarness.hpp"
#include "tests/Vornabel/App/RealInput/Play.hpp"

namespace vornabel::test {
namespace {

// What a window draws while a person only looks. The watch runs over spans of the clock, so it
// cannot be free of timing; the spans are set for a loaded machine. Frames less than
// kIdleSpellPause apart make one spell of drawing. A one-off (a worker's late answer, the short
// fade of what it changed) is one spell and then quiet; a screen on a timer draws a new spell
// after every pause, and one that animates never ends its spell. The watch goes on until the
// window has been quiet for kIdleQuiet: longer than the 3 s repaint it must catch, with room
// for that timer to fire late.
constexpr qint64 kIdleSpellPause = 1500;    // ms: a loaded machine's longest gap inside an animation
constexpr qint64 kIdleQuiet = 5000;         // ms without a frame that end the watch
constexpr qint64 kIdleLongestSpell = 8000;  // ms a one-off may draw for, its fade slowed by load

struct IdleDrawing {
    std::vector<qint64> frames;  // ms after the watch began
    [[nodiscard]] std::vector<std::pair<qint64, qint64>> spells() const {
        std::vector<std::pair<qint64, qint64>> out;
        for (qint64 t : frames) {
            if (out.empty() || t - out.back().second >= kIdleSpellPause) out.emplace_back(t, t);
            else out.back().second = t;
        }
        return out;
    }
    [[nodiscard]] bool keepsDrawing() const {
        const auto all = spells();
        return all.size() > 1 || (!all.empty() && all.front().second - all.front().first > kIdleLongestSpell);
    }
    // "3 frames in 2 spells: 2 from 0.4 s to 0.5 s; 1 from 3.4 s to 3.4 s;", for a failure to tell.
    [[nodiscard]] std::string story() const {
        std::string out = std::to_string(frames.size()) + " frames";
        const auto all = spells();
        if (all.empty()) return out;
        out += " in " + std::to_string(all.size()) + " spells:";
        for (const auto& [from, to] : all) {
            const auto count = std::count_if(frames.begin(), frames.end(), [&](qint64 t) { return t >= from && t <= to; });
            out += " " + std::to_string(count) + " from " + QString::number(from / 1000.0, 'f', 1).toStdString() + " s to " +
                   QString::number(to / 1000.0, 'f', 1).toStdString() + " s;";
        }
        return out;
    }
};

// Counts the window's frames from its making until the window has been quiet long enough,
// drew a second spell or drew for too long.
class IdleWatch {
public:
    explicit IdleWatch(QQuickWindow* window) {
        clock_.start();
        // The frame may end on the render thread: the time is taken on this one.
        connection_ = QObject::connect(window, &QQuickWindow::frameSwapped, &receiver_,
                                       [this] { drawn_.frames.push_back(clock_.elapsed()); });
    }
    ~IdleWatch() { QObject::disconnect(connection_); }
    IdleWatch(const IdleWatch&) = delete;
    IdleWatch& operator=(const IdleWatch&) = delete;

    // `until` holds the watch open for something the caller waits to land in it.
    IdleDrawing finish(const std::function<bool()>& until = {}) {
        const auto over = [&] {
            if (until && !until()) return false;
            if (drawn_.keepsDrawing()) return true;
            return clock_.elapsed() - (drawn_.frames.empty() ? 0 : drawn_.frames.back()) >= kIdleQuiet;
        };
        while (!over()) pump(20);
        QObject::disconnect(connection_);
        return drawn_;
    }

private:
    QElapsedTimer clock_;
    IdleDrawing drawn_;
    QObject receiver_;
    QMetaObject::Connection connection_;
};

// What the window draws once it stands still.
IdleDrawing drawingWhileIdle(QQuickWindow* window) {
    // On a loaded machine the entrance can last a while: the watch starts after it.
    EXPECT_TRUE(WindowReader(window).waitStill());
    IdleWatch watch(window);
    return watch.finish();
}

// The account's answers at launch (the stored sign-in read from the keyring, the first
// check-in refused by the unreachable service) each land once, late on a loaded machine;
// after them nothing answers for minutes (a failed check-in is retried after five).
bool accountAnswered(GameSession& game) {
    const auto& model = game.app().account().model();
    return waitUntil([&] { return !model.isRestoring() && !model.isCheckingIn(); }, 30000);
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

TEST(IdleScreens, NoScreenKeepsDrawingWhileNothingChanges) {
    TempDir dir;
    GameSession game({dir.path()});
    auto& w = game.reader();
    ASSERT_TRUE(accountAnswered(game));
    const auto expectIdle = [&](const char* where) {
        const IdleDrawing drawn = drawingWhileIdle(game.window());
        EXPECT_FALSE(drawn.keepsDrawing()) << where << ": " << drawn.story();
    };
    expectIdle("the chooser");
    makeExplorer(w, "Ada");
    expectIdle("the launch pad");

    struct Screen {
        const char* opener;   // object name of the launch pad's control that opens it
        const char* name;
    };
    for (const Screen& screen : {Screen{"launchPad.trophies", "the trophy case"}, Screen{"launchPad.starMap", "the star map"},
                                 Screen{"launchPad.shop", "the shop"}, Screen{"launchPad.grownUps", "the grown-ups area"}}) {
        w.click(w.anyNamed(screen.opener));
        ASSERT_TRUE(waitUntil([&] { return w.named("launchPad.close") == nullptr; })) << screen.name;
        expectIdle(screen.name);
        w.press(Qt::Key_Escape);
        ASSERT_TRUE(waitUntil([&] { return w.anyNamed("launchPad.close") != nullptr; })) << screen.name;
    }
}

// The watch itself, on small pages: a page that keeps drawing fails it, however seldom it
// draws, and one that stands still passes.
TEST(IdleWatch, FailsAPageThatKeepsDrawing) {
    struct Page {
        const char* name;
        const char* qml;
        int repaintEvery;  // ms; 0: never
        bool keepsDrawing;
    };
    const Page pages[] = {
        {"a still page", "Rectangle { property bool shade; color: shade ? 'teal' : 'navy' }", 0, false},
        {"a page that repaints every 3 s", "Rectangle { property bool shade; color: shade ? 'teal' : 'navy' }", 3000, true},
        {"a page with a spinner",
         "Rectangle { color: 'navy'\n"
         "  Rectangle { width: 20; height: 20; color: 'teal'\n"
         "    RotationAnimation on rotation { from: 0; to: 360; duration: 900; loops: Animation.Infinite } } }",
         0, true},
    };
    for (const Page& page : pages) {
        QmlHarness harness;
        QObject* root = harness.loadInline(QByteArray("import QtQuick\n") + page.qml, QSize(200, 200));
        ASSERT_NE(root, nullptr) << page.name << ": " << harness.errors().toStdString();
        // A timer of the wall clock: a QML Timer runs on the tests' animation clock, which a loaded
        // machine slows, and the period must hold there.
        QTimer repaint;
        repaint.setTimerType(Qt::PreciseTimer);
        QObject::connect(&repaint, &QTimer::timeout, root, [root] { root->setProperty("shade", !root->property("shade").toBool()); });
        if (page.repaintEvery > 0) repaint.start(page.repaintEvery);
        const IdleDrawing drawn = drawingWhileIdle(harness.window());
        EXPECT_EQ(drawn.keepsDrawing(), page.keepsDrawing) << page.name << ": " << drawn.story();
    }
}

// A worker's answer that lands once, late, and fades in what it changes draws one spell:
// the watch lets it pass and goes on until the window is quiet again.
TEST(IdleWatch, PassesAPageThatDrawsOnceLate) {
    QmlHarness harness;
    QObject* page = harness.loadInline("import QtQuick\n"
                                       "Rectangle { color: 'navy'; Behavior on color { ColorAnimation { duration: 400 } } }",
                                       QSize(200, 200));
    ASSERT_NE(page, nullptr) << harness.errors().toStdString();
    ASSERT_TRUE(WindowReader(harness.window()).waitStill());
    IdleWatch watch(harness.window());
    bool answered = false;
    QTimer::singleShot(1500, page, [&] {
        page->setProperty("color", QColor(Qt::darkCyan));
        answered = true;
    });
    const IdleDrawing drawn = watch.finish([&] { return answered; });
    EXPECT_FALSE(drawn.frames.empty()) << "the answer drew nothing";
    EXPECT_FALSE(drawn.keepsDrawing()) << drawn.story();
}

}  // namespace
}  // namespace vornabel::test
