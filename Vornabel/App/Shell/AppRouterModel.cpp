/*
 * Mirrors the router's path onto the QML stack. The constructor observes the path and re-emits its
 * changes as pathChanged. QML then calls syncStack, which keeps the prefix the stack already
 * shows, builds a page and view model for each remaining route, and emits stackPlan. shown_ and
 * viewModels_ hold one entry per pushed page, with the root's model kept apart. Every view model
 * gets C++ ownership and is deleted here: a popped page's model is handed to deferred deletion,
 * and the destructor deletes whatever is left.
 */
#include "Vornabel/App/Shell/AppRouterModel.hpp"

#include <QQmlEngine>
#include <QVariantMap>
#include <algorithm>

#include "Vornabel/App/Shell/RouteDestination.hpp"

namespace vornabel {

AppRouterModel::AppRouterModel(AppRouter& router, ScreenContext context, QObject* parent)
    : QObject(parent), router_(router), context_(context) {
    routerObservation_ = router_.observe([this](AppRouter::Property property, AppRouter::Phase phase) {
        if (property == AppRouter::Property::path && phase == AppRouter::Phase::didChange) emit pathChanged();
    });
}

AppRouterModel::~AppRouterModel() {
    // Ends the observation first, so no path change reaches a model that is being destroyed.
    routerObservation_.reset();
    // Models of popped pages whose deferred deletion has not run yet go now, while
    // the router and the store they were built with still exist.
    for (auto& vm : leaving_) delete vm.data();
    for (auto& vm : viewModels_) delete vm.data();
    delete rootViewModel_.data();
}

QStringList AppRouterModel::routeNames() const {
    QStringList names;
    for (const auto& route : router_.path()) {
        const auto name = routeKindName(route.kind());
        names << QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size()));
    }
    return names;
}

QVariantMap AppRouterModel::build(const AppRoute& route) {
    const RouteDestination d = destination(route, context_);
    // Without C++ ownership, the QML engine could collect a view model it reaches through the
    // returned map.
    if (d.viewModel) QQmlEngine::setObjectOwnership(d.viewModel, QQmlEngine::CppOwnership);
    return {{QStringLiteral("page"), d.page}, {QStringLiteral("viewModel"), QVariant::fromValue(d.viewModel)}};
}

QVariantMap AppRouterModel::rootPage() {
    QVariantMap page = build(AppRoute::profileChooser());
    // A repeated call replaces the root's view model and deletes the old one.
    delete rootViewModel_.data();
    rootViewModel_ = page.value(QStringLiteral("viewModel")).value<QObject*>();
    return page;
}

void AppRouterModel::syncStack() {
    const auto& path = router_.path();
    // Example: shown is [A,B,C] and the path is [A,B,D,E]. keep becomes 2, C's model leaves, D and
    // E are built, and stackPlan(2, [D,E]) is emitted.
    std::size_t keep = 0;
    while (keep < shown_.size() && keep < path.size() && shown_[keep] == path[keep]) ++keep;
    // Pages that leave keep their view model until the stack has let go of them: the
    // stack hands its popped pages to deferred deletion first, so the models go after them.
    std::vector<QPointer<QObject>> leaving(viewModels_.begin() + static_cast<std::ptrdiff_t>(std::min(keep, viewModels_.size())),
                                           viewModels_.end());
    // keep never exceeds shown_'s size, so the filler route is never used.
    shown_.resize(keep, AppRoute::profileChooser());
    viewModels_.resize(keep);
    QVariantList pages;
    for (std::size_t i = keep; i < path.size(); ++i) {
        QVariantMap page = build(path[i]);
        shown_.push_back(path[i]);
        viewModels_.emplace_back(page.value(QStringLiteral("viewModel")).value<QObject*>());
        pages << page;
    }
    emit stackPlan(static_cast<int>(keep), pages);
    // Drops the entries whose deferred deletion has already run.
    std::erase_if(leaving_, [](const QPointer<QObject>& vm) { return vm.isNull(); });
    for (auto& viewModel : leaving) {
        if (!viewModel) continue;
        // The plan is emitted before this, so the stack hands over its popped pages first, and the
        // models are deleted after them.
        viewModel->deleteLater();
        leaving_.push_back(viewModel);
    }
}

void AppRouterModel::goBack() {
    auto path = router_.path();
    // With an empty path there is nothing to pop, and the router is left untouched.
    if (path.empty()) return;
    path.pop_back();
    router_.setPath(std::move(path));
}

std::vector<QObject*> AppRouterModel::pageViewModels() const {
    // The root's model comes first even when it is null, because rootPage has not been called.
    std::vector<QObject*> out{rootViewModel_.data()};
    for (const auto& vm : viewModels_) out.push_back(vm.data());
    return out;
}

}  // namespace vornabel
