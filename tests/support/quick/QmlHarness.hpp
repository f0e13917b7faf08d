// Loads QML offscreen, lets a test drive it and grabs what it shows to PNG.
#pragma once

#include <QImage>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QString>
#include <QVariantMap>
#include <memory>

namespace vornabel::test {

class QmlHarness {
public:
    QmlHarness();
    ~QmlHarness();

    QQmlEngine& engine() { return *engine_; }

    // Loads a component from a URL or from inline QML (`import Vornabel` reaches the app's types).
    // A Window root is used as it is; an Item root is put into a window of the given size.
    QObject* loadUrl(const QUrl& url, QSize size, const QVariantMap& properties = {});
    QObject* loadInline(const QByteArray& qml, QSize size, const QVariantMap& properties = {});

    [[nodiscard]] QQuickWindow* window() const { return window_; }
    // Lets pending events, bindings and animations run for a while, and then on until
    // the fades, slides and short one-shot timers of every window have ended (a loaded
    // machine runs them late); endless animations do not count.
    static void settle(int milliseconds = 50);
    // Lets events run for exactly this while: a moment in the middle of an animation.
    static void pump(int milliseconds);
    [[nodiscard]] QImage grab();
    // Writes the grab under test-output/<folder>/<name>.png and returns the path.
    QString savePng(const QImage& image, const QString& folder, const QString& name);
    [[nodiscard]] QString errors() const { return errors_; }

private:
    QObject* finish(QObject* root, QSize size);
    std::unique_ptr<QQmlEngine> engine_;
    QQuickWindow* window_ = nullptr;
    std::unique_ptr<QQuickWindow> ownedWindow_;
    QObject* root_ = nullptr;
    QString errors_;
};

// An item drawn alone at a pixel size (a density-2 screen at twice its size); null when it cannot be.
QImage grabItem(QQuickItem* item, QSize size);
// The item of that object name at or below `from` in the visual tree: Repeater and
// Loader items have no object parent, so findChild misses them.
QQuickItem* findItem(QQuickItem* from, const QString& name);

}  // namespace vornabel::test
