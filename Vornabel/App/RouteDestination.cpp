#include "Vornabel/App/RouteDestination.hpp"

namespace vornabel {

RoutePlaceholderViewModel::RoutePlaceholderViewModel(const AppRoute& route, QObject* parent)
    : QObject(parent), routeName_(QString::fromUtf8(routeKindName(route.kind()).data(),
                                                    static_cast<qsizetype>(routeKindName(route.kind()).size()))) {
    if (route.profilePayload()) explorerName_ = QString::fromStdString(route.profilePayload()->name);
}

RouteDestination destination(const AppRoute& route, const ScreenContext&) {
    // Screens plug in here as they are built; until then each route names itself.
    switch (route.kind()) {
        default:
            return {QUrl(QStringLiteral("qrc:/Vornabel/Vornabel/App/qml/RoutePlaceholder.qml")),
                    new RoutePlaceholderViewModel(route)};
    }
}

}  // namespace vornabel
