/*
 * Loads QML into a shared engine, shows the result in a window and lets tests run the event loop,
 * grab frames and save them as PNG. A Window root is used as the harness window, and an Item root
 * gets a window the harness owns. Both load paths share finish(), which records the root and shows
 * the window. pump() runs events for a fixed time, while settle() waits until animations in
 * visible windows end. grabItem and findItem work on any item, without a harness.
 */
#include "support/quick/QmlHarness.hpp"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QQmlComponent>
#include <QQuickItemGrabResult>
#include <QSignalSpy>
#include <QGuiApplication>
#include <QThread>
#include <cstdio>

#include "Vornabel/App/Controls/AccessibleButtons.hpp"
#include "support/core/TestEnvironment.hpp"
#include "support/quick/GameDriver.hpp"

namespace vornabel::test {

// The import path lets `import Vornabel` resolve against the compiled-in resources.
QmlHarness::QmlHarness() : engine_(std::make_unique<QQmlEngine>()) {
    engine_->addImportPath("qrc:/");
    installAccessibleButtons();
}

// root_ is deleted before ownedWindow_ so an Item root goes before the window it sits in; for a
// Window root, root_ is the window itself and ownedWindow_ is empty.
QmlHarness::~QmlHarness() {
    delete root_;
    ownedWindow_.reset();
}

// A do-while, so even pump(0) runs one pass of events.
void QmlHarness::pump(int milliseconds) {
    QElapsedTimer timer;
    timer.start();
    do {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QThread::msleep(2);
    } while (timer.elapsed() < milliseconds);
}

// The fixed pump comes first, then the loop waits for motion to stop.
void QmlHarness::settle(int milliseconds) {
    pump(milliseconds);
    const auto moving = [] {
        // A global false ends the check at once; a global true counts only if a visible window's
        // content is animating.
        if (!animationsRunning()) return false;
        // Only a scroll bar fading out in a window is no reason to wait.
        for (QWindow* window : QGuiApplication::topLevelWindows()) {
            auto* quick = qobject_cast<QQuickWindow*>(window);
            if (quick && quick->isVisible() && animationsRunning(quick->contentItem())) return true;
        }
        return false;
    };
    // Still across two looks a moment apart: a finished fade can start the next one.
    const bool still = waitUntil([&] {
        if (moving()) return false;
        pump(10);
        return !moving();
    }, 10000);
    // A timeout is only reported on stderr; the test goes on.
    if (!still) std::fprintf(stderr, "QmlHarness::settle: the windows still moved after 10 s\n");
}

QObject* QmlHarness::loadUrl(const QUrl& url, QSize size, const QVariantMap& properties) {
    QQmlComponent component(engine_.get(), url);
    // Qt 6.4 crashes when a component with errors is created with initial properties.
    QObject* root = component.isError() ? nullptr : component.createWithInitialProperties(properties);
    if (!root) {
        errors_ = component.errorString();
        return nullptr;
    }
    return finish(root, size);
}

QObject* QmlHarness::loadInline(const QByteArray& qml, QSize size, const QVariantMap& properties) {
    QQmlComponent component(engine_.get());
    component.setData(qml, QUrl("qrc:/test/Inline.qml"));
    // Qt 6.4 crashes when a component with errors is created with initial properties.
    QObject* root = component.isError() ? nullptr : component.createWithInitialProperties(properties);
    if (!root) {
        errors_ = component.errorString();
        return nullptr;
    }
    return finish(root, size);
}

QObject* QmlHarness::finish(QObject* root, QSize size) {
    root_ = root;
    if (auto* win = qobject_cast<QQuickWindow*>(root)) {
        window_ = win;
        // A Window root keeps its own size unless a valid size is given.
        if (size.isValid()) window_->resize(size);
    } else if (auto* item = qobject_cast<QQuickItem*>(root)) {
        ownedWindow_ = std::make_unique<QQuickWindow>();
        window_ = ownedWindow_.get();
        // An Item root's window and the item both take the size as given.
        window_->resize(size);
        item->setParentItem(window_->contentItem());
        item->setSize(size);
    }
    // A root that is neither a window nor an item is returned without being shown.
    if (window_) {
        window_->show();
        pump(30);
    }
    return root;
}

QImage QmlHarness::grab() {
    if (!window_) return {};
    // The short pump lets a pending frame render before the grab.
    pump(20);
    return window_->grabWindow();
}

QString QmlHarness::savePng(const QImage& image, const QString& folder, const QString& name) {
    const auto dir = outputFolder(folder.toStdString());
    const QString path = QString::fromStdString((dir / (name.toStdString() + ".png")).string());
    // The save result is not checked; the path is returned either way.
    image.save(path, "PNG");
    return path;
}

QImage grabItem(QQuickItem* item, QSize size) {
    auto result = item->grabToImage(size);
    if (!result) return {};
    QSignalSpy ready(result.data(), &QQuickItemGrabResult::ready);
    if (!ready.wait(5000)) return {};
    return result->image();
}

// Depth-first in child order, with `from` itself checked first, so the first match in that order
// wins.
QQuickItem* findItem(QQuickItem* from, const QString& name) {
    if (!from) return nullptr;
    if (from->objectName() == name) return from;
    for (QQuickItem* child : from->childItems())
        if (QQuickItem* found = findItem(child, name)) return found;
    return nullptr;
}

}  // namespace vornabel::test
