// Plays the real game the way a person does: the application object with its
// window, routes and a store file in a folder of the test's, driven only by
// key and mouse events sent to the window, read through what the window shows.
#pragma once

#include <QImage>
#include <QPointF>
#include <QQuickItem>
#include <QQuickWindow>
#include <QString>
#include <QStringList>
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <string>

#include "QuorinCore/Net/Url.hpp"

namespace vornabel {
class VornabelApp;
class VLAccount;
}

namespace vornabel::test {

// Reads and drives the items of a window as a person sees them.
class WindowReader {
public:
    explicit WindowReader(QQuickWindow* window = nullptr) : window_(window) {}
    void setWindow(QQuickWindow* window) { window_ = window; }
    [[nodiscard]] QQuickWindow* window() const { return window_; }

    // Whether a person can see the item: shown, not transparent, inside the
    // window and inside every clipping parent.
    [[nodiscard]] bool isShown(const QQuickItem* item) const;
    // The item's rectangle in window coordinates.
    [[nodiscard]] static QRectF windowRect(const QQuickItem* item);

    // Every shown item whose `text` is exactly this text, topmost (last painted) last.
    [[nodiscard]] QList<QQuickItem*> withText(const QString& text) const;
    // The topmost shown item with this text, or null.
    [[nodiscard]] QQuickItem* text(const QString& text) const;
    // Waits until an item with this text shows and returns it; null when none came in time.
    // What an input or a timer brings up comes a while later on a loaded machine.
    QQuickItem* waitForText(const QString& text, int milliseconds = 10000) const;
    // The last item with this text that is visible, shown now or only after scrolling.
    [[nodiscard]] QQuickItem* anyText(const QString& text) const;
    // The first shown item whose text starts with this prefix, or null.
    [[nodiscard]] QQuickItem* textStarting(const QString& prefix) const;
    // Every text a person can read, in painting order.
    [[nodiscard]] QStringList texts() const;
    // The shown item with this object name, or null.
    [[nodiscard]] QQuickItem* named(const QString& objectName) const;
    // Waits until an item with this object name shows and returns it; null when none came in time.
    QQuickItem* waitForNamed(const QString& objectName, int milliseconds = 10000) const;
    // The first item with this object name that is visible, shown now or only after scrolling.
    [[nodiscard]] QQuickItem* visibleNamed(const QString& objectName) const;
    // Any item with this object name, shown or not.
    [[nodiscard]] QQuickItem* anyNamed(const QString& objectName) const;
    // Every shown item of a QML type (class name containing the fragment).
    [[nodiscard]] QList<QQuickItem*> ofType(const char* typeFragment) const;

    // The topmost item under a window point that takes mouse clicks.
    [[nodiscard]] QQuickItem* clickTargetAt(QPointF point) const;

    // Mouse and keys, as a person uses them.
    void click(QQuickItem* item, Qt::MouseButton button = Qt::LeftButton) const;
    void clickAt(QPointF point, Qt::MouseButton button = Qt::LeftButton) const;
    // Clicks the topmost shown item with this text once it shows (a menu or an alert the
    // last input opened comes in a while later); false when none came in time.
    bool clickText(const QString& text, Qt::MouseButton button = Qt::LeftButton) const;
    void type(const QString& text) const;
    void press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) const;
    // Turns the mouse wheel over a point (positive: away from the user, content moves down).
    void wheel(QPointF point, int steps) const;
    // Scrolls the item's scrolling parents with the wheel until it is shown; false if it never is.
    bool scrollTo(QQuickItem* item) const;

    // What a person would find wrong with the window as it stands: controls cut by
    // the window or a clipping parent with no way to scroll them in, a control
    // whose centre is covered by another control, texts drawn over other texts,
    // texts running out of the window. Empty when nothing is wrong.
    [[nodiscard]] QStringList layoutProblems() const;

    // Waits until no page is sliding in or out.
    void settle() const;
    // Waits until the window stands still: no page sliding, no fade, slide, spring or
    // popup transition with an end still running, no painted item still moving.
    // Endless animations (spinners) do not count. False if something still moved at the end.
    bool waitStill(int milliseconds = 10000) const;

    [[nodiscard]] QImage grab() const;
    // Writes the window under test-output/<folder>/<name>.png.
    void shoot(const QString& folder, const QString& name) const;

private:
    void visit(QQuickItem* item, const std::function<void(QQuickItem*)>& f) const;
    QQuickWindow* window_;
};

// Lets events, timers and animations run until the condition holds or the time is up.
// The time is generous: a loaded machine runs animations and workers late, and the
// wait ends as soon as the condition holds.
bool waitUntil(const std::function<bool()>& condition, int milliseconds = 10000);
void pump(int milliseconds);

// Waits until `read()` gives `expected`, then says whether it did; a failure tells what it read
// last. For a value an input or a timer changes: EXPECT_TRUE(eventually([&] { return title(w); }, "Coins")).
template <class Read, class Expected>
::testing::AssertionResult eventually(Read read, const Expected& expected, int milliseconds = 10000) {
    if (waitUntil([&] { return read() == expected; }, milliseconds)) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "after " << milliseconds << " ms still " << ::testing::PrintToString(read())
                                         << " instead of " << ::testing::PrintToString(expected);
}

// Lets a tick of the animation clock move animations on by a few frames at most, however late
// it comes. On a loaded machine ticks can come seconds apart; a pop that lives for a second
// would then come and go within one tick, never shown. This way animations run slower there
// instead of skipping ahead, and keep to the clock elsewhere. The app tests' main calls it
// once, before any window.
void useSteadyAnimationTime();

// Whether an animation with an end (a Behavior, a fade, a transition, a one-shot timer of
// up to 2 s) is running or about to start on this thread; endless ones (spinners, loops)
// do not count, nor, given the window's root item, its scroll bars fading out after a scroll.
bool animationsRunning(const QQuickItem* root = nullptr);
// Whether any shown painted item under this one still moves (its `isAnimating` is true).
bool anythingMoving(const QQuickItem* item);
// Whether a one-shot QML timer under the item, no longer than `longest`, is still to fire:
// a pop's delay, a tap's release. A text field's ten-second caret window is not waited for.
bool timerPending(const QQuickItem* item, int longest = 2000);

class GameSession {
public:
    struct Options {
        std::filesystem::path folder;  // holds the store file; kept between sessions
        double side = 695;             // the window's content side
        std::string serviceURL;        // the maker's service; empty: a loopback port that refuses
        // Where a sign-in page goes; none: nowhere (no test ever starts a browser).
        std::function<bool(const quorin::Url&)> browserOpener;
        // The account bridge; none: the test account over `serviceURL`.
        std::function<std::unique_ptr<VLAccount>()> makeAccount;
    };
    explicit GameSession(Options options);
    ~GameSession();
    GameSession(const GameSession&) = delete;
    GameSession& operator=(const GameSession&) = delete;

    [[nodiscard]] VornabelApp& app() { return *app_; }
    [[nodiscard]] QQuickWindow* window() const;
    [[nodiscard]] WindowReader& reader() { return reader_; }
    [[nodiscard]] std::filesystem::path storeFile() const { return options_.folder / "default.store"; }

private:
    Options options_;
    std::unique_ptr<VornabelApp> app_;
    WindowReader reader_;
};

}  // namespace vornabel::test
