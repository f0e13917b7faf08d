// The root view's own work besides navigation: the "Update Available" offer and
// the credential recheck, both run each time the root view is shown.
#pragma once

#include <QObject>
#include <QUrl>
#include <QtQml/qqmlregistration.h>
#include <functional>

#include "Vornabel/Model/Shell/UpdateOffer.hpp"

namespace vornabel {

class RootViewModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the application")
    Q_PROPERTY(bool showUpdateAlert READ showUpdateAlert NOTIFY showUpdateAlertChanged)

public:
    using UrlOpener = std::function<void(const QUrl&)>;

    RootViewModel(UpdateStatusSource& status, quorin::MainExecutor& executor, UrlOpener openUrl,
                  QObject* parent = nullptr);

    [[nodiscard]] bool showUpdateAlert() const { return offer_.showUpdateAlert(); }
    [[nodiscard]] UpdateOffer& offer() { return offer_; }

    Q_INVOKABLE void appeared();
    Q_INVOKABLE void disappeared();
    // "Update": opens the product's page; the game keeps running.
    Q_INVOKABLE void update();
    // "Cancel".
    Q_INVOKABLE void cancelUpdate();

signals:
    void showUpdateAlertChanged();

private:
    UpdateOffer offer_;
    UrlOpener openUrl_;
};

}  // namespace vornabel
