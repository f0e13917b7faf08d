#include "support/quick/LayoutSweep.hpp"

#include <QPointer>

namespace vornabel::test {

QQuickItem* scrollingAreaOf(QQuickItem* item) {
    for (QQuickItem* p = item; p; p = p->parentItem())
        if (p->inherits("QQuickFlickable") && p->property("contentHeight").toDouble() > p->height() + 0.5)
            return p;
    return nullptr;
}

namespace {

// A point of the area where a wheel turn reaches it: away from sideways rows and
// covered parts, so the middle of its left margin, where only the page lies.
QPointF wheelPoint(const QQuickItem* area) {
    const QRectF rect = WindowReader::windowRect(area);
    return {rect.left() + 6, rect.center().y()};
}

bool waitStill(QQuickItem* area) {
    return waitUntil([area] { return !area->property("moving").toBool(); }, 3000);
}

}  // namespace

QStringList layoutProblemsWhileScrolling(const WindowReader& w, QQuickItem* area, const QString& folder,
                                         const QString& name) {
    QStringList problems;
    const auto note = [&](int stop) {
        for (const QString& p : w.layoutProblems())
            if (!problems.contains(p)) problems << p;
        if (!folder.isEmpty()) w.shoot(folder, name + QLatin1Char('-') + QString::number(stop));
    };
    QPointer<QQuickItem> guard(area);
    if (!area) {
        note(0);
        return problems;
    }
    for (int i = 0; i < 200 && area->property("contentY").toDouble() > area->property("originY").toDouble() + 0.5;
         ++i) {
        w.wheel(wheelPoint(area), 5);
        waitStill(area);
    }
    for (int stop = 0; stop < 60 && guard; ++stop) {
        pump(60);
        note(stop);
        // Down by about two thirds of the area: every part is seen at least once whole.
        const double before = area->property("contentY").toDouble();
        double moved = 0;
        for (int turn = 0; turn < 40 && moved < area->height() * 0.66; ++turn) {
            w.wheel(wheelPoint(area), -1);
            waitStill(area);
            const double now = area->property("contentY").toDouble() - before;
            if (std::abs(now - moved) < 0.5) break;
            moved = now;
        }
        if (moved < 0.5) break;
    }
    return problems;
}

}  // namespace vornabel::test
