// The desktop settings screens read that Linux has no common interface for.
// Reduce motion follows GNOME's "enable-animations" where that setting exists;
// tests set it directly.
#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

class QJSEngine;
class QQmlEngine;

namespace vornabel {

class AppEnvironment : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(bool reduceMotion READ reduceMotion WRITE setReduceMotion NOTIFY reduceMotionChanged)

public:
    [[nodiscard]] static AppEnvironment& shared();
    // QML gets the one shared object, owned by C++.
    static AppEnvironment* create(QQmlEngine*, QJSEngine*);

    [[nodiscard]] bool reduceMotion() const { return reduceMotion_; }
    void setReduceMotion(bool reduce);

signals:
    void reduceMotionChanged();

private:
    AppEnvironment();
    ~AppEnvironment() override;
    void watchDesktop();

    bool reduceMotion_ = false;
    void* settings_ = nullptr;  // GSettings, when the desktop has the schema
};

}  // namespace vornabel
