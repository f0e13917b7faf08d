/*
 * Builds the account model and the bridge screens use. standard gathers the desktop's store,
 * connectivity and device parts; makeAccountModel fills every Dependencies slot the setup leaves
 * empty; make adds a promo model on a copy of the same client. The bridge attaches the shared
 * support account, mirrors the confirmed service status into the isAppReview and isPrerelease
 * defaults, and feeds ServiceFlags. Closures that can outlive the bridge reach it through a weak
 * pointer to self_, so work after destruction finds nothing and stops.
 */
#include "Vornabel/App/Account/VLAccount.hpp"

#include "Vornabel/App/Platform/QtPathMonitor.hpp"
#include "Vornabel/App/Account/ServiceFlags.hpp"
#include "Vornabel/Model/Account/VLQuorin.hpp"

#include <QThreadPool>
#include <mutex>

#include "QuorinAccount/StoreWorker.hpp"
#include "QuorinCore/Storage/BundleInfo.hpp"
#include "QuorinCore/Values/VersionNumber.hpp"
#include "QuorinDevice/DeviceIdentity.hpp"
#include "QuorinPromo/PromoModel.hpp"
#include "QuorinTransport/CurlTransport.hpp"
#include "Vornabel/App/Platform/QtMainExecutor.hpp"
#include "VornabelSupport/Screen/SupportShared.hpp"

namespace vornabel {
namespace {

// Set by each constructor and cleared only by the destructor of the bridge it still names, so the
// latest bridge made is the current one.
VLAccount* currentBridge = nullptr;

// The support form's account. It outlives every bridge, because a report
// being sent holds on to it; without a bridge it reads as signed out.
class BridgeSupportAccount final : public SupportAccount {
public:
    static BridgeSupportAccount& shared() {
        // Made on the heap and never deleted, so it is still there at exit while a report holds on
        // to it.
        static auto* account = new BridgeSupportAccount();
        return *account;
    }
    void attach(const std::shared_ptr<quorin::AccountModel>& model) {
        model_ = model;
        // The identity is copied on attach, so identity() still answers after the model is gone.
        identity_ = model->client().identity();
    }

    [[nodiscard]] bool isSignedIn() const override { return model() && model()->isSignedIn(); }
    [[nodiscard]] bool isOnline() const override { return model() && model()->isOnline(); }
    [[nodiscard]] std::optional<quorin::ServiceStatus> status() const override {
        return model() ? model()->status() : std::nullopt;
    }
    [[nodiscard]] std::optional<quorin::StoredAccount> account() const override {
        return model() ? model()->account() : std::nullopt;
    }
    [[nodiscard]] quorin::ClientIdentity identity() const override { return identity_; }
    void submitDiagnostics(const std::filesystem::path& archive, const std::string& description,
                           const std::string& email, const std::optional<std::string>& category,
                           SubmitDone done) override {
        auto held = model();
        if (!held) {
            // With no model the submission fails at once with a 401 status error, passed through
            // done.
            if (done) done(std::nullopt, std::make_exception_ptr(quorin::QuorinError::status(401)));
            return;
        }
        held->submitDiagnostics(archive, description, email, category,
                                [done](std::optional<quorin::DiagnosticReceipt> receipt, std::exception_ptr error) {
                                    if (done) done(std::move(receipt), std::move(error));
                                });
    }

private:
    [[nodiscard]] std::shared_ptr<quorin::AccountModel> model() const { return model_.lock(); }
    std::weak_ptr<quorin::AccountModel> model_;
    quorin::ClientIdentity identity_;
};

quorin::AccountModel::Background poolBackground() {
    // Each job goes to Qt's global thread pool.
    return [](std::function<void()> job) { QThreadPool::globalInstance()->start(std::move(job)); };
}

}  // namespace

VLAccountSetup VLAccountSetup::standard() {
    VLAccountSetup setup;
    setup.configuration = VLQuorin::configuration();
    setup.identity = quorin::ClientIdentity::fromBundle(quorin::BundleInfo::main());
    setup.transport = std::make_shared<quorin::CurlTransport>();
    // The session lives in the desktop's secret store; an earlier sign-in is carried
    // over before the model restores, and the device record comes from our keychain
    // items: both on the model's store worker, never on the GUI thread.
    VLQuorin::Environment environment;
    environment.makeMonitor = QtPathMonitor::factory();
    environment.transport = setup.transport;
    auto parts = VLQuorin::makeAccountParts(quorin::DefaultsStore::standard(), std::move(environment));
    setup.store = std::move(parts.store);
    setup.connectivity = std::move(parts.connectivity);
    setup.device = std::move(parts.device);
    setup.prepareStore = std::move(parts.prepareStore);
    setup.readDevice = std::move(parts.readDevice);
    return setup;
}

std::shared_ptr<quorin::AccountModel> VLAccount::makeAccountModel(const VLAccountSetup& setup) {
    const quorin::ContinuousClock& clock = setup.clock ? *setup.clock : quorin::BootClock::shared();
    auto connectivity = setup.connectivity;
    // With no connectivity part the client counts as online.
    quorin::QuorinClient::IsOnline isOnline = [connectivity] { return !connectivity || connectivity->isOnline(); };
    auto client = std::make_shared<quorin::QuorinClient>(setup.configuration, setup.identity, setup.transport,
                                                         std::move(isOnline), [&clock] { return clock.now(); });
    quorin::AccountModel::Dependencies d;
    d.client = client;
    d.store = setup.store ? setup.store : std::make_shared<quorin::InMemoryAccountStore>();
    d.defaults = setup.defaults ? setup.defaults : &quorin::DefaultsStore::standard();
    d.storage = quorin::AccountModel::Storage("Vornabel");
    // An identity without a bundle ID falls back to the app's own ID for the keychain-free device.
    const std::string bundleID = setup.identity.bundleID.empty() ? "com.zelto.Vornabel" : setup.identity.bundleID;
    d.device = setup.device ? *setup.device : quorin::DeviceIdentity::withoutKeychain(bundleID);
    d.connectivity = connectivity;
    d.appName = "Vornabel";
    d.main = setup.main ? setup.main : &QtMainExecutor::shared();
    d.continuousClock = &clock;
    d.background = setup.background ? setup.background : poolBackground();
    // A setup that brings its own background (a test's, on a manual executor) runs the store there too.
    d.storeWorker = setup.storeWorker  ? setup.storeWorker
                    : setup.background ? setup.background
                                       : quorin::StoreWorker::background(std::make_shared<quorin::StoreWorker>());
    d.storeTimeLimit = setup.storeTimeLimit;
    d.promptTimeLimit = setup.promptTimeLimit;
    d.prepareStore = setup.prepareStore;
    d.readDevice = setup.readDevice;
    return quorin::AccountModel::make(std::move(d));
}

std::unique_ptr<VLAccount> VLAccount::make(VLAccountSetup setup) {
    auto model = makeAccountModel(setup);
    // The executor and defaults are resolved the same way as in makeAccountModel, so the promo
    // model and the account share them.
    quorin::MainExecutor& main = setup.main ? *setup.main : QtMainExecutor::shared();
    quorin::KeyValueStore& defaults = setup.defaults ? *setup.defaults : quorin::DefaultsStore::standard();
    // The app list asks the same service as the account, through a copy of its client.
    auto ourApps = quorin::PromoModel::make(model->client(), defaults, "Quorin.otherApps", false, main,
                                            quorin::SystemClock::shared(),
                                            setup.background ? setup.background : poolBackground());
    const quorin::ContinuousClock& clock = setup.clock ? *setup.clock : quorin::BootClock::shared();
    return std::make_unique<VLAccount>(std::move(model), defaults, std::move(ourApps), main, clock);
}

VLAccount::VLAccount(std::shared_ptr<quorin::AccountModel> model, quorin::KeyValueStore& defaults,
                     std::shared_ptr<quorin::PromoModel> ourApps, quorin::MainExecutor& main,
                     const quorin::ContinuousClock& clock, QObject* parent)
    : QObject(parent),
      model_(std::move(model)),
      defaults_(defaults),
      ourApps_(std::move(ourApps)),
      main_(main),
      clock_(clock),
      self_(std::make_shared<VLAccount*>(this)) {
    (void)supportDraft();  // the support form exists before the account, as the run's one draft
    BridgeSupportAccount::shared().attach(model_);
    setSharedSupportAccount(&BridgeSupportAccount::shared());
    std::weak_ptr<VLAccount*> weak = self_;
    // Runs on every field change and always emits changed; only status changes touch the flags and
    // the status observer.
    observer_ = model_->addObserver([this, weak](quorin::AccountModel::Field field) {
        using Field = quorin::AccountModel::Field;
        if (field == Field::status || field == Field::statusIsProvisional) {
            // The switches follow one main turn after the change, never inside it.
            main_.post([weak] {
                if (auto alive = weak.lock()) (*alive)->mirrorFlags();
            });
            if (statusObserver_) {
                const auto observer = statusObserver_;  // it may replace itself
                observer();
            }
        }
        emit changed();
    });
    // The first mirror brings the defaults in line with the model before any change arrives.
    mirrorFlags();
    ServiceFlags::setProductionReleaseSource([weak] {
        auto alive = weak.lock();
        return alive && (*alive)->model_->isProductionRelease();
    });
    currentBridge = this;
}

VLAccount::~VLAccount() {
    if (currentBridge == this) {
        currentBridge = nullptr;
        // Only the current bridge clears the flag source, so a newer bridge's source is left in
        // place.
        ServiceFlags::setProductionReleaseSource({});
    }
    model_->removeObserver(observer_);
    // The check-in loop and its timers end with the model; nothing else holds it for long.
    model_->stopCheckIns();
}

VLAccount* VLAccount::current() { return currentBridge; }

DiagnosticSupportModel& VLAccount::supportDraft() const { return sharedSupportDraft(); }

SupportAccount& VLAccount::supportAccount() const { return BridgeSupportAccount::shared(); }

void VLAccount::mirrorFlags() {
    const auto& status = model_->status();
    // A provisional status counts as none: both mirrored flags read false until the status is
    // confirmed.
    const bool confirmed = status && !model_->statusIsProvisional();
    const bool appReview = confirmed && status->isAppReview;
    const bool prerelease = confirmed && status->isPrerelease.value_or(false);
    // Written only when the stored value differs; an absent key reads as false, so a false flag
    // writes nothing when absent.
    if (defaults_.boolean("isAppReview").value_or(false) != appReview)
        defaults_.set("isAppReview", quorin::DefaultsValue::boolean(appReview));
    if (defaults_.boolean("isPrerelease").value_or(false) != prerelease)
        defaults_.set("isPrerelease", quorin::DefaultsValue::boolean(prerelease));
}

void VLAccount::waitForStatus(double timeout, std::function<void()> done, std::function<bool()> cancelled) {
    struct Wait {
        double deadline;
        std::function<void()> done;
        std::function<bool()> cancelled;
    };
    // The deadline is the clock's now plus timeout: 2 seconds allows about 20 checks at the
    // 0.1-second spacing below.
    auto wait = std::make_shared<Wait>(Wait{clock_.now() + timeout, std::move(done), std::move(cancelled)});
    std::weak_ptr<VLAccount*> weak = self_;
    auto check = std::make_shared<std::function<void()>>();
    *check = [weak, wait, check] {
        auto alive = weak.lock();
        // Any one of four conditions ends the wait: the bridge is gone, a confirmed status
        // arrived, the deadline passed, or cancelled says so; done then runs once.
        if (!alive || (*alive)->hasConfirmedStatus() || (*alive)->clock_.now() >= wait->deadline ||
            (wait->cancelled && wait->cancelled())) {
            // Clearing the function destroys this closure and its captures: keep what is needed first.
            const auto ending = wait;
            *check = nullptr;  // ends the cycle of the check holding itself
            if (ending->done) ending->done();
            return;
        }
        (*alive)->main_.postAfter(0.1, [check] {
            // A check already ended has cleared the shared function, so a late timer does nothing.
            if (*check) (*check)();
        });
    };
    (*check)();
}

bool VLAccount::hasConfirmedStatus() const { return model_->status() && !model_->statusIsProvisional(); }

bool VLAccount::isUpdateAvailable() const {
    // No update is offered without a confirmed status that names a production version.
    if (!hasConfirmedStatus() || !model_->status()->productionVersion) return false;
    const auto production = quorin::VersionNumber::parse(*model_->status()->productionVersion);
    const auto running = quorin::VersionNumber::parse(model_->client().identity().version);
    // Either version failing to parse means no update.
    if (!production || !running) return false;
    // Strictly greater: a build at the production version sees no update.
    return *production > *running;
}

void VLAccount::checkCredential() { model_->checkAppleCredential(); }

}  // namespace vornabel
