/*
 * Picks the promo list the screens share: a test's list first, then the running bridge's, and
 * otherwise one standalone list built once on first use.
 */
#include "Vornabel/App/Account/VLOurApps.hpp"

#include <QThreadPool>

#include "QuorinCore/Storage/BundleInfo.hpp"
#include "QuorinCore/Service/ClientIdentity.hpp"
#include "QuorinCore/Storage/DefaultsStore.hpp"
#include "QuorinPromo/PromoModel.hpp"
#include "QuorinTransport/CurlTransport.hpp"
#include "Vornabel/App/Platform/QtMainExecutor.hpp"
#include "Vornabel/App/Account/VLAccount.hpp"

namespace vornabel {

namespace {

// A function-local static, so the override exists whenever it is first touched; empty means no
// override.
std::shared_ptr<quorin::PromoModel>& testingModel() {
    static std::shared_ptr<quorin::PromoModel> model;
    return model;
}

}  // namespace

// Passing none clears the override.
void setSharedOurAppsForTesting(std::shared_ptr<quorin::PromoModel> model) { testingModel() = std::move(model); }

std::shared_ptr<quorin::PromoModel> sharedOurApps() {
    if (testingModel()) return testingModel();
    // The running application's list asks through the account's client.
    if (VLAccount* account = VLAccount::current()) return account->ourApps();
    // A screen shown without the application gets a list of its own.
    static const std::shared_ptr<quorin::PromoModel> model = [] {
        // The same project, service and auth values as the default configuration of
        // VLAccountSetup.
        quorin::QuorinConfiguration configuration{"vornabel", quorin::QuorinConfiguration::productionBaseURL(),
                                                  "com.zelto.vornabel.auth"};
        quorin::QuorinClient client(std::move(configuration),
                                    quorin::ClientIdentity::fromBundle(quorin::BundleInfo::main()),
                                    std::make_shared<quorin::CurlTransport>(), [] { return true; });
        // Background jobs go to Qt's global thread pool; the static initializer runs once, so
        // later calls return this same list.
        return quorin::PromoModel::make(
            std::move(client), quorin::DefaultsStore::standard(), "Quorin.otherApps", false,
            QtMainExecutor::shared(), quorin::SystemClock::shared(),
            [](std::function<void()> job) { QThreadPool::globalInstance()->start(std::move(job)); });
    }();
    // An override or bridge that appears later still wins, since both are checked before this
    // list.
    return model;
}

}  // namespace vornabel
