/*
 * Implements the award screen's platform adapters. Announcements is one process-wide object shared
 * by QML and C++: it keeps the last and current text and a count, and it raises an accessibility
 * Alert. QmlAwardVideo stores load and play calls as values and signals changed.
 * GuiThreadAwardSource forwards each fetch to the wrapped source and posts the answer back through
 * the application object's event queue.
 */
#include "Vornabel/Screens/Award/AwardPlatform.hpp"

#include <QAccessible>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QMetaObject>
#include <QPointer>
#include <QQmlEngine>
#include <QWindow>

namespace vornabel {

Announcements& Announcements::shared() {
    // Allocated once and never deleted, so every QML engine and every C++ caller gets the same
    // instance.
    static auto* announcements = new Announcements;
    return *announcements;
}

Announcements* Announcements::create(QQmlEngine*, QJSEngine*) {
    auto* instance = &shared();
    // CppOwnership keeps any QML engine from deleting the shared instance when the engine is torn
    // down.
    QQmlEngine::setObjectOwnership(instance, QQmlEngine::CppOwnership);
    return instance;
}

void Announcements::setRegion(QObject* region) {
    // Setting the same region again emits nothing.
    if (region_ == region) return;
    region_ = region;
    emit regionChanged();
}

void Announcements::announce(std::string_view text) {
    // The string is built from pointer and size because a string_view need not end in a null.
    last_ = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
    current_ = last_;
    ++count_;
    // The region takes the new text first, so the alert it reports reads it.
    emit currentTextChanged();
    emit announced(last_);
    // With no active accessibility client, the texts, the count and the signals still update, but
    // no event is sent.
    if (!QAccessible::isActive()) return;
    // Screen readers hear alerts of the focused window: the region's, else the window itself.
    if (region_) {
        QAccessibleEvent event(region_.data(), QAccessible::Alert);
        QAccessible::updateAccessibility(&event);
    } else if (QWindow* window = QGuiApplication::focusWindow()) {
        QAccessibleEvent event(window, QAccessible::Alert);
        QAccessible::updateAccessibility(&event);
    }
}

void Announcements::screenGone() {
    // An already empty current text emits nothing.
    if (current_.isEmpty()) return;
    current_.clear();
    emit currentTextChanged();
}

void QmlAwardVideo::load(const std::filesystem::path& file) {
    url_ = QUrl::fromLocalFile(QString::fromStdString(file.string()));
    emit changed();
}

void QmlAwardVideo::play() {
    playing_ = true;
    emit changed();
}

void GuiThreadAwardSource::fetchAwardVideoUrl(const Profile& profile, double accuracy,
                                              std::function<void(AwardOutcome<std::filesystem::path>)> done) {
    QPointer<QCoreApplication> app = QCoreApplication::instance();
    source_.fetchAwardVideoUrl(profile, accuracy, [app, done](AwardOutcome<std::filesystem::path> outcome) {
        // If the application object is gone before the answer comes, the result is dropped instead
        // of being posted to a destroyed object.
        if (!app) return;
        // Queued onto the application's thread, whatever thread answered.
        QMetaObject::invokeMethod(app, [done, outcome] { done(outcome); }, Qt::QueuedConnection);
    });
}

GuiThreadAwardSource& GuiThreadAwardSource::shared() {
    static auto* source = new GuiThreadAwardSource(AwardService::shared());
    return *source;
}

}  // namespace vornabel
