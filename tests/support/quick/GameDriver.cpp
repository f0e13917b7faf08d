#include "support/quick/GameDriver.hpp"

#include "support/quick/TestAccount.hpp"

#include <gtest/gtest.h>

#include <QAnimationDriver>
#include <QBasicTimer>
#include <QCoreApplication>
#include <QDateTime>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QPointer>
#include <QQuickItem>
#include <QThread>
#include <QWheelEvent>
#include <cstdio>
#include <QtTest/QTest>
#include <private/qabstractanimationjob_p.h>
#include <private/qparallelanimationgroupjob_p.h>
#include <private/qpauseanimationjob_p.h>

#include "Vornabel/App/Shell/VornabelApp.hpp"
#include "support/core/TestEnvironment.hpp"

namespace vornabel::test {

void pump(int milliseconds) {
    QElapsedTimer timer;
    timer.start();
    do {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QThread::msleep(1);
    } while (timer.elapsed() < milliseconds);
}

bool waitUntil(const std::function<bool()>& condition, int milliseconds) {
    QElapsedTimer timer;
    timer.start();
    while (!condition()) {
        if (timer.elapsed() > milliseconds) return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        QThread::msleep(2);
    }
    return true;
}

namespace {
// Drives the animation clock as Qt's own driver does, a tick every frame, but moves it on by
// the time that passed only up to a limit: a tick that comes late moves animations on by no
// more than a few frames. On a machine that keeps up, animations keep to the clock.
class SteadyAnimationDriver final : public QAnimationDriver {
public:
    [[nodiscard]] qint64 elapsed() const override { return time_; }

protected:
    void start() override {
        wall_.start();
        last_ = 0;
        time_ = 0;
        timer_.start(kFrame, Qt::PreciseTimer, this);
        QAnimationDriver::start();
    }
    void stop() override {
        timer_.stop();
        QAnimationDriver::stop();
    }
    void timerEvent(QTimerEvent* event) override {
        if (event->timerId() != timer_.timerId()) return QAnimationDriver::timerEvent(event);
        const qint64 now = wall_.elapsed();
        time_ += std::min<qint64>(now - last_, kLongestStep);
        last_ = now;
        advance();
    }

private:
    static constexpr int kFrame = 16;
    static constexpr qint64 kLongestStep = 50;
    QBasicTimer timer_;
    QElapsedTimer wall_;
    qint64 last_ = 0;
    qint64 time_ = 0;
};
}  // namespace

void useSteadyAnimationTime() {
    // Installed once for the thread's animations and kept for the run.
    static auto* driver = new SteadyAnimationDriver;
    driver->install();
}

// The animation timer keeps its running jobs to itself; this reads that list (an explicit
// instantiation may name a private member) so a test can tell a running fade or transition
// from an endless spinner.
namespace {
using Jobs = QList<QAbstractAnimationJob*>;
using JobsOfTimer = Jobs QQmlAnimationTimer::*;
JobsOfTimer runningJobs();
JobsOfTimer startingJobs();
template <JobsOfTimer Running, JobsOfTimer Starting>
struct AnimationTimerLists {
    friend JobsOfTimer runningJobs() { return Running; }
    friend JobsOfTimer startingJobs() { return Starting; }
};
template struct AnimationTimerLists<&QQmlAnimationTimer::animations, &QQmlAnimationTimer::animationsToStart>;

// A one-shot QML Timer runs as a pause job too: a pop's delay counts, a text field's
// ten-second caret window does not.
constexpr int kLongestAwaitedTimer = 2000;

bool ends(QAbstractAnimationJob* job) {
    if (!job || job->state() == QAbstractAnimationJob::Stopped || job->totalDuration() < 0) return false;
    return !(dynamic_cast<QPauseAnimationJob*>(job) && job->totalDuration() > kLongestAwaitedTimer);
}

// Running animations with an end; `transitions` counts those that are a state
// transition's group (a transition runs as one parallel group).
int animationsWithAnEnd(int* transitions = nullptr) {
    QQmlAnimationTimer* timer = QQmlAnimationTimer::instance(false);
    int count = 0;
    if (transitions) *transitions = 0;
    if (!timer) return 0;
    for (const Jobs* jobs : {&(timer->*runningJobs()), &(timer->*startingJobs())}) {
        for (QAbstractAnimationJob* job : *jobs) {
            if (!ends(job)) continue;
            ++count;
            if (transitions && dynamic_cast<QParallelAnimationGroupJob*>(job)) ++*transitions;
        }
    }
    return count;
}

// Scroll bars and indicators fade out a while after each scroll: running transitions
// under them are no part of what a person waits for.
int scrollBarFades(const QQuickItem* item) {
    if (!item || !item->isVisible()) return 0;
    if (item->inherits("QQuickScrollBar") || item->inherits("QQuickScrollIndicator")) {
        int running = 0;
        for (const QObject* child : item->findChildren<QObject*>())
            if (child->inherits("QQuickTransition") && child->property("running").toBool()) ++running;
        return running;
    }
    int running = 0;
    for (const QQuickItem* child : item->childItems()) running += scrollBarFades(child);
    return running;
}
}  // namespace

bool animationsRunning(const QQuickItem* root) {
    int transitions = 0;
    const int running = animationsWithAnEnd(&transitions);
    if (running == 0 || !root) return running > 0;
    // Every running one is a transition, and there are no more than the scroll bars' fades.
    return !(running == transitions && running <= scrollBarFades(root));
}

namespace {
// A tap's release timer: about 0.1 s.
constexpr int kTapTimer = 300;
}  // namespace

bool anythingMoving(const QQuickItem* item) {
    if (!item || !item->isVisible()) return false;
    if (item->property("isAnimating").toBool()) return true;
    for (const QQuickItem* child : item->childItems())
        if (anythingMoving(child)) return true;
    return false;
}

bool timerPending(const QQuickItem* item, int longest) {
    if (!item) return false;
    for (const QObject* child : item->children()) {
        if (!child->inherits("QQmlTimer") || !child->property("running").toBool() || child->property("repeat").toBool())
            continue;
        if (child->property("interval").toInt() <= longest) return true;
    }
    for (const QQuickItem* child : item->childItems())
        if (timerPending(child, longest)) return true;
    return false;
}

// ---- reading the window -----------------------------------------------------------

QRectF WindowReader::windowRect(const QQuickItem* item) {
    return item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
}

bool WindowReader::isShown(const QQuickItem* item) const {
    if (!item || !window_ || item->window() != window_ || !item->isVisible()) return false;
    if (item->width() <= 0 && item->height() <= 0) return false;
    const QRectF rect = windowRect(item);
    const QRectF windowArea(0, 0, window_->width(), window_->height());
    if (!rect.intersects(windowArea)) return false;
    for (const QQuickItem* p = item; p; p = p->parentItem()) {
        if (p->opacity() < 0.01) return false;
        if (p != item && p->clip() && !windowRect(p).intersects(rect)) return false;
    }
    return true;
}

void WindowReader::visit(QQuickItem* item, const std::function<void(QQuickItem*)>& f) const {
    if (!item) return;
    f(item);
    QList<QQuickItem*> children = item->childItems();
    // Painting order: z first, then the order of the children.
    std::stable_sort(children.begin(), children.end(),
                     [](const QQuickItem* a, const QQuickItem* b) { return a->z() < b->z(); });
    for (QQuickItem* child : children) visit(child, f);
}

QList<QQuickItem*> WindowReader::withText(const QString& text) const {
    QList<QQuickItem*> found;
    if (!window_) return found;
    visit(window_->contentItem(), [&](QQuickItem* item) {
        const QVariant value = item->property("text");
        if (value.isValid() && value.toString() == text && isShown(item)) found << item;
    });
    return found;
}

QQuickItem* WindowReader::text(const QString& text) const {
    const auto found = withText(text);
    return found.isEmpty() ? nullptr : found.last();
}

QQuickItem* WindowReader::waitForText(const QString& text, int milliseconds) const {
    QQuickItem* found = nullptr;
    waitUntil([&] { return (found = this->text(text)) != nullptr; }, milliseconds);
    return found;
}

QQuickItem* WindowReader::anyText(const QString& text) const {
    QQuickItem* found = nullptr;
    if (!window_) return nullptr;
    visit(window_->contentItem(), [&](QQuickItem* item) {
        const QVariant value = item->property("text");
        if (!value.isValid() || value.toString() != text || !item->isVisible()) return;
        for (const QQuickItem* p = item; p; p = p->parentItem())
            if (p->opacity() < 0.01) return;
        found = item;
    });
    return found;
}

QQuickItem* WindowReader::textStarting(const QString& prefix) const {
    QQuickItem* found = nullptr;
    if (!window_) return nullptr;
    visit(window_->contentItem(), [&](QQuickItem* item) {
        if (found) return;
        const QVariant value = item->property("text");
        if (value.isValid() && value.toString().startsWith(prefix) && isShown(item)) found = item;
    });
    return found;
}

QStringList WindowReader::texts() const {
    QStringList out;
    if (!window_) return out;
    visit(window_->contentItem(), [&](QQuickItem* item) {
        // Only the items that draw text: their type names end in Text, TextInput or TextEdit.
        const QString type = QString::fromLatin1(item->metaObject()->className());
        if (!type.contains(QLatin1String("QQuickText"))) return;
        const QString value = item->property("text").toString();
        if (!value.isEmpty() && isShown(item)) out << value;
    });
    return out;
}

QQuickItem* WindowReader::named(const QString& objectName) const {
    QQuickItem* found = nullptr;
    if (!window_) return nullptr;
    visit(window_->contentItem(), [&](QQuickItem* item) {
        if (item->objectName() == objectName && isShown(item)) found = item;
    });
    return found;
}

QQuickItem* WindowReader::waitForNamed(const QString& objectName, int milliseconds) const {
    QQuickItem* found = nullptr;
    waitUntil([&] { return (found = named(objectName)) != nullptr; }, milliseconds);
    return found;
}

QQuickItem* WindowReader::visibleNamed(const QString& objectName) const {
    QQuickItem* found = nullptr;
    if (!window_) return nullptr;
    visit(window_->contentItem(), [&](QQuickItem* item) {
        if (!found && item->objectName() == objectName && item->isVisible()) found = item;
    });
    return found;
}

QQuickItem* WindowReader::anyNamed(const QString& objectName) const {
    QQuickItem* found = nullptr;
    if (!window_) return nullptr;
    visit(window_->contentItem(), [&](QQuickItem* item) {
        if (!found && item->objectName() == objectName) found = item;
    });
    return found;
}

QList<QQuickItem*> WindowReader::ofType(const char* typeFragment) const {
    QList<QQuickItem*> found;
    if (!window_) return found;
    visit(window_->contentItem(), [&](QQuickItem* item) {
        if (QString::fromLatin1(item->metaObject()->className()).contains(QLatin1String(typeFragment)) &&
            isShown(item))
            found << item;
    });
    return found;
}

QQuickItem* WindowReader::clickTargetAt(QPointF point) const {
    QQuickItem* found = nullptr;
    if (!window_) return nullptr;
    visit(window_->contentItem(), [&](QQuickItem* item) {
        if (!isShown(item) || !item->isEnabled()) return;
        if (!(item->acceptedMouseButtons() & Qt::LeftButton)) return;
        if (!windowRect(item).contains(point)) return;
        found = item;
    });
    return found;
}

// ---- driving the window -------------------------------------------------------------

void WindowReader::clickAt(QPointF point, Qt::MouseButton button) const {
    settle();
    QTest::mouseMove(window_, point.toPoint());
    QTest::mousePress(window_, button, Qt::NoModifier, point.toPoint());
    QTest::mouseRelease(window_, button, Qt::NoModifier, point.toPoint(), 40);
    // A person's next step comes a moment later; pressed looks release after about 0.1 s,
    // and a tile or card acts once its release timer fires (late on a loaded machine).
    pump(150);
    waitUntil([this] { return !timerPending(window_->contentItem(), kTapTimer); });
}

void WindowReader::settle() const {
    // Pages slide in and out; a person waits until they stand still.
    waitUntil([this] {
        bool busy = false;
        visit(window_->contentItem(), [&](QQuickItem* item) {
            if (!busy && item->isVisible() && item->inherits("QQuickStackView")) busy = item->property("busy").toBool();
        });
        return !busy;
    });
    pump(10);
}

bool WindowReader::waitStill(int milliseconds) const {
    settle();
    // Still across two looks a frame apart: a finished fade can start the next one, and a
    // short one-shot timer (a pop's delay, a tap's release) still has something to show.
    const auto still = [this] {
        return !animationsRunning(window_->contentItem()) && !anythingMoving(window_->contentItem()) &&
               !timerPending(window_->contentItem());
    };
    return waitUntil([&] {
        if (!still()) return false;
        pump(20);
        return still();
    }, milliseconds);
}

void WindowReader::click(QQuickItem* item, Qt::MouseButton button) const {
    if (!item) {
        ADD_FAILURE_AT(__FILE__, __LINE__) << "nothing to click";
        return;
    }
    QPointer<QQuickItem> target(item);
    settle();
    if (!target) {
        ADD_FAILURE_AT(__FILE__, __LINE__) << "the item went away before the click";
        return;
    }
    // Rows and columns place a new control when the window next polishes them; on a busy
    // machine no frame may have come yet. A person sees it placed: place it now.
    for (QQuickItem* p = target; p; p = p->parentItem()) p->ensurePolished();
    // A person scrolls until the middle of what they want to click is in view.
    const auto centreInView = [this, &target] {
        QRectF area(0, 0, window_->width(), window_->height());
        for (const QQuickItem* p = target->parentItem(); p; p = p->parentItem())
            if (p->clip()) area = area.intersected(windowRect(p));
        // Inside by a pixel: a point on the bottom or right edge lies outside the window.
        return isShown(target) && area.adjusted(1, 1, -1, -1).contains(windowRect(target).center());
    };
    if (!centreInView()) scrollTo(target);
    clickAt(windowRect(target).center(), button);
}

bool WindowReader::clickText(const QString& text, Qt::MouseButton button) const {
    QQuickItem* item = waitForText(text);
    if (!item) return false;
    click(item, button);
    return true;
}

void WindowReader::type(const QString& text) const {
    settle();
    // One press and release per character, carrying its text, as a keyboard sends them.
    for (const QChar c : text) {
        const char16_t u = c.toUpper().unicode();
        const auto key = u < 0x80 ? static_cast<Qt::Key>(u) : Qt::Key_unknown;
        QTest::sendKeyEvent(QTest::Press, window_, key, QString(c), Qt::NoModifier);
        QTest::sendKeyEvent(QTest::Release, window_, key, QString(c), Qt::NoModifier);
        pump(5);
    }
    pump(20);
}

void WindowReader::press(Qt::Key key, Qt::KeyboardModifiers modifiers) const {
    settle();
    QTest::keyClick(window_, key, modifiers);
    pump(30);
}

void WindowReader::wheel(QPointF point, int steps) const {
    const QPoint global = window_->mapToGlobal(point.toPoint());
    QWheelEvent event(point, global, QPoint(0, steps * 40), QPoint(0, steps * 120), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    // Each turn later than the last, as a real wheel's are; a list ignores turns that seem to come at once.
    static quint64 timestamp = 0;
    timestamp = std::max<quint64>(timestamp + 200, static_cast<quint64>(QDateTime::currentMSecsSinceEpoch() & 0xffffffff));
    event.setTimestamp(timestamp);
    QGuiApplication::sendEvent(window_, &event);
    pump(40);
}

bool WindowReader::scrollTo(QQuickItem* item) const {
    if (!item || !item->isVisible()) return false;
    // The nearest flickable parent is what a person would scroll.
    QQuickItem* flickable = item->parentItem();
    while (flickable && !QString::fromLatin1(flickable->metaObject()->className()).contains("Flickable") &&
           !flickable->inherits("QQuickFlickable"))
        flickable = flickable->parentItem();
    if (!flickable) return isShown(item);
    for (int i = 0; i < 60; ++i) {
        const QRectF view = windowRect(flickable).intersected(QRectF(0, 0, window_->width(), window_->height()));
        const QRectF rect = windowRect(item);
        if (view.adjusted(1, 1, -1, -1).contains(rect.center()) && isShown(item)) return true;
        wheel(view.center(), rect.center().y() > view.center().y() ? -1 : 1);
        // A wheel turn can leave the list gliding; a person waits until it stands still.
        waitUntil([flickable] { return !flickable->property("moving").toBool(); }, 5000);
        pump(20);
    }
    return isShown(item);
}

namespace {

bool isControl(const QQuickItem* item) {
    return item->inherits("QQuickAbstractButton") || item->inherits("QQuickTextInput") ||
           item->inherits("QQuickTextEdit") || item->inherits("QQuickSlider") || item->inherits("QQuickMouseArea");
}

bool isText(const QQuickItem* item) {
    return item->inherits("QQuickText") || item->inherits("QQuickTextInput") || item->inherits("QQuickTextEdit");
}

bool isAncestor(const QQuickItem* ancestor, const QQuickItem* item) {
    for (const QQuickItem* p = item ? item->parentItem() : nullptr; p; p = p->parentItem())
        if (p == ancestor) return true;
    return false;
}

QString describe(const QQuickItem* item) {
    QString text = item->property("text").toString();
    if (text.isEmpty()) text = item->property("symbol").toString();
    QString name = item->objectName();
    QString type = QString::fromLatin1(item->metaObject()->className()).section(QLatin1Char('_'), 0, 0);
    return type + (name.isEmpty() ? QString() : QLatin1Char('#') + name) +
           (text.isEmpty() ? QString() : QStringLiteral(" \"") + text.left(40) + QLatin1Char('"'));
}

// The part of a text item that has ink: its content box placed by its alignment.
QRectF inkRect(const QQuickItem* item) {
    const QRectF box = WindowReader::windowRect(item);
    const double scale = item->width() > 0 ? box.width() / item->width() : 1.0;
    const double w = std::min(item->width(), item->property("contentWidth").toDouble()) * scale;
    const double h = std::min(item->height(), item->property("contentHeight").toDouble()) * scale;
    double x = box.left();
    double y = box.top();
    const int horizontal = item->property("effectiveHorizontalAlignment").isValid()
                               ? item->property("effectiveHorizontalAlignment").toInt()
                               : item->property("horizontalAlignment").toInt();
    if (horizontal & Qt::AlignHCenter) x += (box.width() - w) / 2;
    else if (horizontal & Qt::AlignRight) x += box.width() - w;
    const int vertical = item->property("verticalAlignment").toInt();
    if (vertical & Qt::AlignVCenter) y += (box.height() - h) / 2;
    else if (vertical & Qt::AlignBottom) y += box.height() - h;
    return {x, y, w, h};
}

// The rectangle a person can see of the item: the window cut by every clipping parent.
QRectF visibleArea(const QQuickItem* item, QSizeF window) {
    QRectF area(QPointF(0, 0), window);
    for (const QQuickItem* p = item->parentItem(); p; p = p->parentItem())
        if (p->clip()) area = area.intersected(WindowReader::windowRect(p));
    return area;
}

const QQuickItem* scrollingParent(const QQuickItem* item) {
    for (const QQuickItem* p = item->parentItem(); p; p = p->parentItem())
        if (p->inherits("QQuickFlickable")) return p;
    return nullptr;
}

// Inside a clipping area that scrolls sideways and stands in the window, the rest
// of a text a person brings in by scrolling.
bool scrollsInSideways(const QQuickItem* item, QSizeF window) {
    for (const QQuickItem* p = item->parentItem(); p; p = p->parentItem()) {
        if (!p->inherits("QQuickFlickable") || !p->clip()) continue;
        if (p->property("contentWidth").toDouble() <= p->width() + 0.5) continue;
        const QRectF area = WindowReader::windowRect(p);
        return area.left() >= -1 && area.right() <= window.width() + 1;
    }
    return false;
}

}  // namespace

QStringList WindowReader::layoutProblems() const {
    QStringList problems;
    if (!window_) return problems;
    // What counts is the window once the entrance animations are over.
    if (!waitStill(5000)) std::fprintf(stderr, "layoutProblems: the window still moved after 5 s\n");
    const QSizeF size(window_->width(), window_->height());
    const double windowArea = size.width() * size.height();
    const auto isBackdrop = [&](const QQuickItem* item) {
        return item->inherits("QQuickMouseArea") && item->width() * item->height() > 0.5 * windowArea;
    };
    // Painting order; what lies under a modal overlay's backdrop is out of a person's reach.
    QList<QQuickItem*> painted;
    visit(window_->contentItem(), [&](QQuickItem* item) {
        if (isShown(item)) painted << item;
    });
    qsizetype first = 0;
    for (qsizetype i = 0; i < painted.size(); ++i) {
        if (isBackdrop(painted[i]) && painted[i]->width() * painted[i]->height() > 0.9 * windowArea) first = i + 1;
        // An open menu or popup lies over the page on purpose.
        if (painted[i]->inherits("QQuickPopupItem") && first <= i) first = i;
    }
    // Each item's geometry is read once; the pairs below compare plain rectangles.
    struct Placed {
        QQuickItem* item;
        qsizetype order;
        QRectF box;      // in the window
        QRectF visible;  // the box cut by the window and every clipping parent
        QRectF ink;      // texts: where the letters are, cut like the box
    };
    std::vector<Placed> controls;
    std::vector<Placed> texts;
    for (qsizetype i = first; i < painted.size(); ++i) {
        QQuickItem* item = painted[i];
        const bool control = isControl(item) && item->isEnabled() && !isBackdrop(item);
        const bool text = isText(item) && !item->property("text").toString().trimmed().isEmpty();
        if (!control && !text) continue;
        const QRectF box = windowRect(item);
        const QRectF area = visibleArea(item, size);
        Placed placed{item, i, box, box.intersected(area), {}};
        if (control) controls.push_back(placed);
        if (text) {
            placed.ink = inkRect(item);
            if ((placed.ink.left() < -1 || placed.ink.right() > size.width() + 1) && !scrollsInSideways(item, size))
                problems << QStringLiteral("out of the window: ") + describe(item);
            placed.ink = placed.ink.intersected(area);
            texts.push_back(placed);
        }
    }
    const auto cut = [&](const QQuickItem* item, const QRectF& rect) {
        const QRectF area = visibleArea(item, size);
        if (area.adjusted(-1, -1, 1, 1).contains(rect)) return false;
        // Inside a list or page that scrolls, a person scrolls to it, as far as its content reaches.
        const QQuickItem* flickable = scrollingParent(item);
        if (!flickable) return true;
        const QRectF view = WindowReader::windowRect(flickable);
        if (!view.adjusted(-1, -1, 1, 1).contains(QRectF(rect.left(), view.top(), rect.width(), 1))) return true;
        const auto* content = flickable->property("contentItem").value<QQuickItem*>();
        if (!content) return false;
        const QRectF inContent = content->mapRectFromScene(rect);
        const double reach = std::max(flickable->property("contentHeight").toDouble(), flickable->height());
        return inContent.top() < -1 || inContent.bottom() > reach + 1;
    };
    const auto area = [](const QRectF& r) { return r.isEmpty() ? 0.0 : r.width() * r.height(); };
    for (const Placed& control : controls)
        if (cut(control.item, control.box)) problems << QStringLiteral("cut: ") + describe(control.item);
    // A control covers another when it is painted later over the other's centre.
    for (std::size_t i = 0; i < controls.size(); ++i) {
        const QPointF centre = controls[i].box.center();
        if (!controls[i].visible.contains(centre)) continue;
        for (std::size_t j = i + 1; j < controls.size(); ++j) {
            if (!controls[j].visible.contains(centre)) continue;
            if (isAncestor(controls[i].item, controls[j].item) || isAncestor(controls[j].item, controls[i].item)) continue;
            problems << QStringLiteral("covered: ") + describe(controls[i].item) + QStringLiteral(" under ") +
                            describe(controls[j].item);
        }
    }
    for (std::size_t i = 0; i < texts.size(); ++i) {
        const Placed& a = texts[i];
        if (a.ink.isEmpty()) continue;
        // A text drawn over a control it is not part of (a field's own hint sits beside its input).
        for (const Placed& control : controls) {
            if (a.order < control.order) continue;
            const QRectF both = a.ink.intersected(control.visible);
            if (area(both) <= 0.15 * area(a.ink)) continue;
            if (isAncestor(control.item, a.item)) continue;
            const QQuickItem* owner = control.item->parentItem();
            if (a.item->parentItem() == owner || (owner && a.item->parentItem() == owner->parentItem())) continue;
            problems << QStringLiteral("over a control: ") + describe(a.item) + QStringLiteral(" on ") +
                            describe(control.item);
        }
        for (std::size_t j = i + 1; j < texts.size(); ++j) {
            const Placed& b = texts[j];
            // The ink of one inside the box of the other: a line drawn into another's place.
            const double shared = std::max(area(a.ink.intersected(b.visible)), area(b.ink.intersected(a.visible)));
            const double smaller = std::min(area(a.ink), area(b.ink));
            if (smaller <= 0 || shared <= 0.15 * smaller) continue;
            if (isAncestor(a.item, b.item) || isAncestor(b.item, a.item)) continue;
            problems << QStringLiteral("overlap: ") + describe(a.item) + QStringLiteral(" and ") + describe(b.item);
        }
    }
    return problems;
}

QImage WindowReader::grab() const {
    settle();
    pump(20);
    return window_->grabWindow();
}

void WindowReader::shoot(const QString& folder, const QString& name) const {
    const auto dir = outputFolder(folder.toStdString());
    grab().save(QString::fromStdString((dir / (name.toStdString() + ".png")).string()), "PNG");
}

// ---- the game ---------------------------------------------------------------------

GameSession::GameSession(Options options) : options_(std::move(options)) {
    std::filesystem::create_directories(options_.folder);
    AppOptions app;
    app.storeFile = storeFile();
    app.splashMedia = SplashMedia{options_.folder / "no-media"};
    // The game keeps a 90-point margin on each side of its square.
    app.availableArea = WindowSize{options_.side + 180, options_.side + 180};
    app.startCrashReports = false;
    app.preloadWrongVideos = [] {};
    if (options_.makeAccount)
        app.makeAccount = options_.makeAccount;
    else
        app.makeAccount = options_.serviceURL.empty() ? testAccount() : testAccount(testAccountSetup(options_.serviceURL));
    app.browserOpener = options_.browserOpener ? options_.browserOpener : [](const quorin::Url&) { return false; };
    app_ = std::make_unique<VornabelApp>(app);
    if (!app_->show()) {
        ADD_FAILURE() << "the window did not load";
        return;
    }
    reader_.setWindow(app_->mainWindow());
    EXPECT_TRUE(waitUntil([this] { return !app_->isShowingSplash(); })) << "the splash stayed";
    // The first page has slid in and faded up before a person acts.
    reader_.waitStill();
}

GameSession::~GameSession() {
    app_.reset();
    pump(20);
}

QQuickWindow* GameSession::window() const { return app_ ? app_->mainWindow() : nullptr; }

}  // namespace vornabel::test
