/*
 * Maps each route to the QML page that shows it and a newly made view model, which the caller
 * owns; AppRouterModel takes it and deletes it. A route must carry every payload its case
 * dereferences: the profile for most kinds, and the mission, fact or progress where used. grownUps
 * without a store, math without a store or router, and any kind not listed fall through to the
 * placeholder page, which shows the route's name.
 */
#include "Vornabel/App/Shell/RouteDestination.hpp"

#include "QuorinCore/Storage/BundleInfo.hpp"
#include "QuorinCore/Storage/DefaultsStore.hpp"
#include "QuorinUI/OurAppsViewModel.hpp"
#include "Vornabel/App/Account/VLOurApps.hpp"
#include "Vornabel/App/Platform/AppEnvironment.hpp"
#include "Vornabel/App/Account/AppAccountSource.hpp"
#include "Vornabel/Screens/Account/AccountScreens.hpp"
#include "Vornabel/Model/Shell/CoinText.hpp"
#include "Vornabel/Screens/GrownUps/GrownUpsScreen.hpp"
#include "Vornabel/Screens/LaunchPad/LaunchPadScreen.hpp"
#include "Vornabel/Screens/Mission/MathViewModel.hpp"
#include "Vornabel/Screens/Mission/MissionReviewViewModel.hpp"
#include "Vornabel/Screens/Profiles/AvatarChooserScreen.hpp"
#include "Vornabel/Screens/Profiles/ProfileChooserScreen.hpp"
#include "Vornabel/Screens/Shop/ShopScreen.hpp"
#include "Vornabel/Model/Shell/AppRouter.hpp"
#include "Vornabel/Screens/Award/AwardScreenModel.hpp"
#include "Vornabel/Screens/StarMap/TableViewModel.hpp"
#include "Vornabel/Screens/TrophyCase/VLTrophyCaseViewModel.hpp"

namespace vornabel {

RoutePlaceholderViewModel::RoutePlaceholderViewModel(const AppRoute& route, QObject* parent)
    : QObject(parent), routeName_(QString::fromUtf8(routeKindName(route.kind()).data(),
                                                    static_cast<qsizetype>(routeKindName(route.kind()).size()))) {
    // The explorer's name is set only when the route carries a profile; otherwise it stays empty.
    if (route.profilePayload()) explorerName_ = QString::fromStdString(route.profilePayload()->name);
}

RouteDestination destination(const AppRoute& route, const ScreenContext& context) {
    // Screens plug in here as they are built; until then each route names itself.
    switch (route.kind()) {
        case AppRoute::Kind::profileChooser:
            return {QUrl(QStringLiteral("qrc:/Vornabel/Vornabel/Screens/Profiles/qml/ProfileChooserPage.qml")),
                    new ProfileChooserScreen(context)};
        case AppRoute::Kind::profile:
            return {QUrl(QStringLiteral("qrc:/Vornabel/Vornabel/Screens/LaunchPad/qml/LaunchPadPage.qml")),
                    new LaunchPadScreen(*route.profilePayload(), context)};
        case AppRoute::Kind::grownUps:
            // break, not return: without a store the route falls through to the placeholder.
            if (!context.store) break;
            return {QUrl(QStringLiteral("qrc:/Vornabel/Vornabel/Screens/GrownUps/qml/GrownUpsPage.qml")),
                    new GrownUpsScreen(*route.profilePayload(), context)};
        case AppRoute::Kind::avatarChooser:
            return {QUrl(QStringLiteral("qrc:/Vornabel/Vornabel/Screens/Profiles/qml/AvatarChooserPage.qml")),
                    new AvatarChooserScreen(*route.profilePayload(), context)};
        // Braces give the local services and model their own scope inside the switch.
        case AppRoute::Kind::award: {
            AwardScreenModel::Services services;
            services.router = context.router;
            services.store = context.store;
            auto* model = new AwardScreenModel(*route.profilePayload(), *route.missionPayload(), services);
            // Reduce motion is taken from the app environment when the page is built.
            model->setReduceMotion(AppEnvironment::shared().reduceMotion());
            return {QUrl(QStringLiteral("qrc:/Vornabel/Vornabel/Screens/Award/qml/AwardPage.qml")), model};
        }
        case AppRoute::Kind::math:
            // The math model needs both the store and the router; without either, the placeholder
            // is shown.
            if (!context.store || !context.router) break;
            return {QUrl(QStringLiteral("qrc:/Vornabel/Vornabel/Screens/Mission/MathView.qml")),
                    new MathViewModel(*route.profilePayload(), context, MathViewModel::appEnvironment())};
        case AppRoute::Kind::missionReview:
            return {QUrl(QStringLiteral("qrc:/Vornabel/Vornabel/Screens/Mission/MissionReview.qml")),
                    new MissionReviewViewModel(*route.profilePayload(), *route.missionPayload(), context,
                                               &quorin::DefaultsStore::standard(), userLocaleName())};
        case AppRoute::Kind::fact:
            return {QUrl(QStringLiteral("qrc:/Vornabel/Vornabel/Screens/Mission/FactReview.qml")),
                    new FactViewModel(*route.profilePayload(), *route.factPayload(), context, userLocaleName())};
        // Without a shelf payload the shop opens on the explorer shelf; the item ID is passed on
        // as the route has it.
        case AppRoute::Kind::shop:
            return {QUrl(QStringLiteral("qrc:/Vornabel/Vornabel/Screens/Shop/qml/ShopPage.qml")),
                    new ShopScreen(*route.profilePayload(), route.shelfPayload().value_or(ShopShelf::explorer),
                                   route.itemIDPayload(), context)};
        case AppRoute::Kind::table:
            return {QUrl(QStringLiteral("qrc:/Vornabel/Vornabel/Screens/StarMap/qml/StarMapPage.qml")),
                    new TableViewModel(*route.profilePayload(), *route.progressPayload(), context,
                                       &quorin::DefaultsStore::standard(), userLocaleName())};
        case AppRoute::Kind::trophyCase:
            return {QUrl(QStringLiteral("qrc:/Vornabel/Vornabel/Screens/TrophyCase/qml/TrophyCasePage.qml")),
                    new TrophyCaseViewModel(*route.profilePayload(), context, TheaterServices::shared(),
                                            makeMediaVideoPlayer, &quorin::DefaultsStore::standard(),
                                            userLocaleName())};
        case AppRoute::Kind::ourApps: {
            // The close action captures only the router pointer; with a null router, closing does
            // nothing.
            AppRouter* router = context.router;
            // The Mac's platform word: the list offers what a desktop computer opens.
            return {QUrl(QStringLiteral("qrc:/Vornabel/Vornabel/Screens/OurApps/qml/OurAppsPage.qml")),
                    new quorin::OurAppsViewModel(sharedOurApps(), quorin::AppPlatform::mac,
                                                 quorin::BundleInfo::main().bundleIdentifier(),
                                                 &quorin::OurAppsViewModel::openWebLink, [router] {
                                                     if (router) router->closeOurApps();
                                                 })};
        }
        case AppRoute::Kind::account:
            return {QUrl(QStringLiteral("qrc:/Vornabel/Vornabel/Screens/Account/qml/AccountPage.qml")),
                    new AccountViewModel(appAccountSource(), context.router)};
        case AppRoute::Kind::signin:
            return {QUrl(QStringLiteral("qrc:/Vornabel/Vornabel/Screens/Account/qml/SignInPage.qml")),
                    new SignInViewModel(appAccountSource(), context.router)};
        // Every kind without its own case reaches the placeholder below.
        default:
            break;
    }
    // The placeholder's model needs only the route, so it is built even when the context lacks a
    // store or router.
    return {QUrl(QStringLiteral("qrc:/Vornabel/Vornabel/App/qml/RoutePlaceholder.qml")),
            new RoutePlaceholderViewModel(route)};
}

}  // namespace vornabel
