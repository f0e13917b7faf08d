// The mission in the game's own window, played with the keyboard and the mouse:
// the ways out of a mission, and what a waiting mission costs.
#include <gtest/gtest.h>

#include <private/qquickwindow_p.h>
#include <private/qsgsoftwarerenderer_p.h>

#include "support/core/TestEnvironment.hpp"
#include "support/quick/GameDriver.hpp"
#include "tests/Vornabel/App/RealInput/Play.hpp"
#include "tests/Vornabel/Screens/Mission/MissionWindowSupport.hpp"

namespace vornabel::test {
namespace {

// The navigation stack's own back control, when it is shown.
QQuickItem* backControl(const WindowReader& w) {
    for (QQuickItem* item : w.ofType("QuietCircleButton"))
        if (item->property("symbol").toString() == QStringLiteral("chevron.left")) return item;
    return nullptr;
}

QString question(const WindowReader& w) {
    QQuickItem* item = w.named("mission.question");
    return item ? item->property("text").toString() : QString();
}

QString typed(const WindowReader& w) {
    QQuickItem* item = w.named("mission.answer");
    return item ? item->property("text").toString() : QString();
}

// The right answer to the question on screen.
int product(const WindowReader& w) {
    const auto factors = factorsOf(question(w));
    EXPECT_TRUE(factors) << question(w).toStdString();
    return factors ? factors->first * factors->second : -1;
}

void answer(const WindowReader& w, int value) {
    w.type(QString::number(value));
    w.press(Qt::Key_Return);
}

// Counts the frames a window renders and, with the software renderer, the
// largest area one of them repainted.
class FrameCounter {
public:
    explicit FrameCounter(QQuickWindow* window) : window_(window) {
        rendered_ = QObject::connect(window, &QQuickWindow::afterRendering, [this] {
            auto* renderer = dynamic_cast<QSGSoftwareRenderer*>(QQuickWindowPrivate::get(window_)->renderer);
            if (!renderer) return;
            double area = 0;
            for (const QRect& rect : renderer->flushRegion()) area += double(rect.width()) * rect.height();
            largestArea = std::max(largestArea, area);
        });
        swapped_ = QObject::connect(window, &QQuickWindow::frameSwapped, [this] { ++frames; });
    }
    ~FrameCounter() {
        QObject::disconnect(rendered_);
        QObject::disconnect(swapped_);
    }
    void reset() {
        frames = 0;
        largestArea = 0;
    }

    int frames = 0;
    double largestArea = 0;

private:
    QQuickWindow* window_;
    QMetaObject::Connection rendered_, swapped_;
};

// Makes an explorer and launches a mission; the first question is up.
void launchMission(WindowReader& w) {
    makeExplorer(w, "Ada");
    w.click(w.anyNamed("launchPad.launch"));
    ASSERT_TRUE(waitUntil([&] { return w.named("mission.question") != nullptr; }));
    w.settle();
}

TEST(MissionWindow, OnlyTheAbortQuestionLeavesAMissionAndCancelKeepsItAsItWas) {
    TempDir dir;
    GameSession game({dir.path()});
    auto& w = game.reader();
    launchMission(w);
    const QString first = question(w);
    ASSERT_FALSE(first.isEmpty());
    w.shoot("mission-window", "first-question");
    EXPECT_EQ(backControl(w), nullptr) << "the stack's back control would drop the mission without asking";

    // Escape asks; Escape again is the alert's Cancel: the same question, the typed digits, the field still typing.
    w.type(QStringLiteral("4"));
    w.press(Qt::Key_Escape);
    ASSERT_TRUE(waitUntil([&] { return w.text(QStringLiteral("Abort Mission?")) != nullptr; }));
    EXPECT_NE(w.text(QStringLiteral("Coins from this mission won\u2019t be saved.")), nullptr);
    w.shoot("mission-window", "abort-question");
    w.press(Qt::Key_Escape);
    ASSERT_TRUE(waitUntil([&] { return w.text(QStringLiteral("Abort Mission?")) == nullptr; }));
    EXPECT_EQ(question(w), first);
    w.type(QStringLiteral("2"));
    EXPECT_EQ(typed(w), QStringLiteral("42"));

    // The mission's own control asks the same; Cancel with the mouse changes nothing.
    ASSERT_NE(w.named("mission.abort"), nullptr);
    w.click(w.named("mission.abort"));
    ASSERT_TRUE(waitUntil([&] { return w.text(QStringLiteral("Abort Mission?")) != nullptr; }));
    ASSERT_TRUE(w.clickText(QStringLiteral("Cancel")));
    ASSERT_TRUE(waitUntil([&] { return w.text(QStringLiteral("Abort Mission?")) == nullptr; }));
    EXPECT_EQ(question(w), first);
    w.type(QStringLiteral("1"));
    EXPECT_EQ(typed(w), QStringLiteral("421"));

    // Abort leaves for the launch pad with nothing banked.
    w.press(Qt::Key_Escape);
    ASSERT_TRUE(waitUntil([&] { return w.text(QStringLiteral("Abort Mission?")) != nullptr; }));
    ASSERT_TRUE(w.clickText(QStringLiteral("Abort")));
    ASSERT_TRUE(waitUntil([&] { return w.named("launchPad.launch") != nullptr; })) << w.texts().join(" | ").toStdString();
    // The launch pad shows while the mission still slides away.
    EXPECT_TRUE(waitUntil([&] { return w.named("mission.question") == nullptr; }));
    w.click(w.named("launchPad.launch"));
    ASSERT_TRUE(waitUntil([&] { return w.named("mission.question") != nullptr; }));
    EXPECT_NE(w.textStarting(QStringLiteral("0 of ")), nullptr);
    EXPECT_TRUE(w.textStarting(QStringLiteral("0 of "))->property("text").toString().endsWith(QStringLiteral("0 coins")));
}

// A mission waiting for the child's answer repaints only its blinking caret, and
// once nothing has happened for a while not even that: no frames at all.
// Frames are counted over two seconds of the clock, so this test cannot be free of
// timing. Its limits hold on a loaded machine all the same: a late timer brings fewer
// blinks, not more, and the caret's quiet spell is waited for by its own timer running
// out, not by the clock.
TEST(MissionWindow, AWaitingMissionRendersOnlyItsCaretAndThenNothing) {
    TempDir dir;
    GameSession game({dir.path()});
    auto& w = game.reader();
    launchMission(w);
    answer(w, product(w));  // the fly-by, the star burst, the coin pop and the next question
    waitForStillness(w);

    FrameCounter counter(w.window());
    pump(2000);
    const double windowArea = double(w.window()->width()) * w.window()->height();
    // Four blinks at the desktop's half-second pace; what renders on (a fly-by, a spinner) renders far more.
    EXPECT_LE(counter.frames, 6) << "a blinking caret";
    if (w.window()->rendererInterface()->graphicsApi() == QSGRendererInterface::Software)
        EXPECT_LT(counter.largestArea, 0.002 * windowArea) << "a frame repainted more than the caret";

    // The caret blinks for ten seconds after the last change to the field, then holds still.
    QQuickItem* field = w.named("mission.answer");
    ASSERT_NE(field, nullptr);
    ASSERT_TRUE(waitUntil([&] { return !timerPending(field, 10000); }, 30000)) << "the caret never stopped blinking";
    EXPECT_TRUE(w.waitStill());
    counter.reset();
    pump(2000);
    EXPECT_EQ(counter.frames, 0) << "a still mission keeps rendering";
}

}  // namespace
}  // namespace vornabel::test
