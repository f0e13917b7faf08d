// Each route becomes one screen: a QML page and a fresh view model for it.
#pragma once

#include <QObject>
#include <QString>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

#include "Vornabel/App/Shell/ScreenContext.hpp"
#include "Vornabel/Model/Shell/AppRoute.hpp"

namespace vornabel {

struct RouteDestination {
    QUrl page;
    QObject* viewModel = nullptr;  // owned by the caller
};

// Builds the screen of a route (the root explorer chooser uses profileChooser).
[[nodiscard]] RouteDestination destination(const AppRoute& route, const ScreenContext& context);

// The page a route shows until its screen exists: it names the route.
class RoutePlaceholderViewModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the root view")
    Q_PROPERTY(QString routeName READ routeName CONSTANT)
    Q_PROPERTY(QString explorerName READ explorerName CONSTANT)

public:
    explicit RoutePlaceholderViewModel(const AppRoute& route, QObject* parent = nullptr);
    [[nodiscard]] QString routeName() const { return routeName_; }
    [[nodiscard]] QString explorerName() const { return explorerName_; }

private:
    QString routeName_;
    QString explorerName_;
};

}  // namespace vornabel
