// The router for QML: the root view's stack mirrors the path. Every change of
// the path becomes a plan (keep the first n pages, push these), and the stack's
// own back control writes the shortened path back.
#pragma once

#include <QObject>
#include <QPointer>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>
#include <vector>

#include "Vornabel/App/Shell/ScreenContext.hpp"
#include "Vornabel/Model/Shell/AppRouter.hpp"

namespace vornabel {

class AppRouterModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the application")
    Q_PROPERTY(int depth READ depth NOTIFY pathChanged)
    Q_PROPERTY(QStringList routeNames READ routeNames NOTIFY pathChanged)

public:
    AppRouterModel(AppRouter& router, ScreenContext context, QObject* parent = nullptr);
    ~AppRouterModel() override;

    [[nodiscard]] AppRouter& router() { return router_; }
    [[nodiscard]] int depth() const { return static_cast<int>(router_.path().size()); }
    [[nodiscard]] QStringList routeNames() const;

    // The stack's root page (the explorer chooser under the path).
    Q_INVOKABLE QVariantMap rootPage();
    // Pages of the current path that the stack does not show yet; emits stackPlan.
    Q_INVOKABLE void syncStack();
    // The stack's back control: the path without its top route.
    Q_INVOKABLE void goBack();

    // The view models of the pages on the stack, bottom first (the root first).
    [[nodiscard]] std::vector<QObject*> pageViewModels() const;

signals:
    void pathChanged();
    // Keep the root and the first `keep` pushed pages, then push `pages` ({page, viewModel}).
    void stackPlan(int keep, const QVariantList& pages);

private:
    QVariantMap build(const AppRoute& route);

    AppRouter& router_;
    ScreenContext context_;
    Observation routerObservation_;
    std::vector<AppRoute> shown_;
    std::vector<QPointer<QObject>> viewModels_;
    std::vector<QPointer<QObject>> leaving_;  // handed to deferred deletion
    QPointer<QObject> rootViewModel_;
};

}  // namespace vornabel
