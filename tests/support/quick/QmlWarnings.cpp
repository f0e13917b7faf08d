/*
 * Routes every Qt message through a handler that fails the running test for each QML warning no
 * live ExpectQmlWarning names. Each ExpectQmlWarning registers its fragment with a count of zero,
 * and a matching warning raises that count. The map of fragments is shared between the handler and
 * the guards, so all access takes one mutex. Every message is then passed on to the handler that
 * was installed before.
 */
#include "support/quick/QmlWarnings.hpp"

#include <gtest/gtest.h>

#include <QMessageLogContext>
#include <QMutex>
#include <QStringList>
#include <map>

namespace vornabel::test {
namespace {

QMutex lock;
std::map<QString, int>& expected() {
    static std::map<QString, int> fragments;
    return fragments;
}
QtMessageHandler previous = nullptr;

void handler(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (isQmlWarning(type, context.category, message)) {
        bool named = false;
        {
            QMutexLocker guard(&lock);
            // One message raises the count of every fragment it contains.
            for (auto& [fragment, count] : expected()) {
                if (message.contains(fragment)) {
                    ++count;
                    named = true;
                }
            }
        }
        // The failure is added after the lock is released.
        if (!named) ADD_FAILURE() << "QML warning: " << message.toStdString();
    }
    if (previous) previous(type, context, message);
}

}  // namespace

bool isQmlWarning(QtMsgType type, const char* category, const QString& message) {
    // Debug and info messages never count; a null category is treated as empty.
    if (type == QtDebugMsg || type == QtInfoMsg) return false;
    const QString cat = QString::fromLatin1(category ? category : "");
    if (cat == QLatin1String("qml") || cat == QLatin1String("js") || cat.startsWith(QLatin1String("qt.qml")))
        return true;
    // A list model's broken promise (QAbstractItemModelTester in warning mode) fails the same way.
    if (cat == QLatin1String("qt.modeltest")) return true;
    // Without a QML category, the text decides; "inding loop" matches both "Binding loop" and
    // "binding loop".
    static const QStringList markers = {
        QStringLiteral(".qml:"),          QStringLiteral("TypeError"),      QStringLiteral("ReferenceError"),
        QStringLiteral("Unable to assign"), QStringLiteral("inding loop"),  QStringLiteral("is not installed"),
        QStringLiteral("is not a type"),  QStringLiteral("QQmlComponent"),  QStringLiteral("QML "),
        QStringLiteral("qrc:/"),
    };
    for (const QString& marker : markers)
        if (message.contains(marker)) return true;
    return false;
}

void failTestsOnQmlWarnings() { previous = qInstallMessageHandler(handler); }

ExpectQmlWarning::ExpectQmlWarning(QString fragment) : fragment_(std::move(fragment)) {
    QMutexLocker guard(&lock);
    // A second guard with the same fragment keeps the existing entry and its count, and the first
    // of the two destroyed removes it.
    expected().emplace(fragment_, 0);
}

ExpectQmlWarning::~ExpectQmlWarning() {
    QMutexLocker guard(&lock);
    expected().erase(fragment_);
}

int ExpectQmlWarning::count() const {
    QMutexLocker guard(&lock);
    const auto it = expected().find(fragment_);
    // A fragment with no entry reads as zero.
    return it == expected().end() ? 0 : it->second;
}

}  // namespace vornabel::test
