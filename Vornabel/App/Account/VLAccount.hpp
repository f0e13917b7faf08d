// The application's one bridge to the account: it holds the account model,
// the support form and the maker's app list for the life of the run, mirrors
// the status switches "isAppReview" and "isPrerelease" into the user defaults,
// and answers the root view's two questions at start: is the service status
// confirmed yet, and is a newer version out.
#pragma once

#include <QObject>
#include <functional>
#include <memory>
#include <optional>

#include "QuorinAccount/AccountModel.hpp"
#include "QuorinCore/Service/QuorinConfiguration.hpp"
#include "Vornabel/Model/Shell/UpdateOffer.hpp"

namespace quorin {
class PromoModel;
}

namespace vornabel {

class DiagnosticSupportModel;
class SupportAccount;

// Everything the bridge builds its account model from. The application's
// standard setup and a test's differ only here.
struct VLAccountSetup {
    // The production service as this application's project.
    quorin::QuorinConfiguration configuration{"vornabel", quorin::QuorinConfiguration::productionBaseURL(),
                                              "com.zelto.vornabel.auth"};
    quorin::ClientIdentity identity;
    std::shared_ptr<quorin::QuorinTransport> transport;
    std::shared_ptr<quorin::AccountStore> store;
    quorin::KeyValueStore* defaults = nullptr;          // none: the standard user defaults
    std::shared_ptr<quorin::NetworkConnectivity> connectivity;  // none: always online
    std::optional<quorin::DeviceDescription> device;    // none: this computer's
    quorin::MainExecutor* main = nullptr;               // none: the GUI thread
    const quorin::ContinuousClock* clock = nullptr;     // none: the boot clock
    quorin::AccountModel::Background background;        // none: the thread pool
    quorin::AccountModel::Background storeWorker;       // none: `background` if given, else a thread of its own
    double storeTimeLimit = 10;                         // seconds for a quiet keyring call
    double promptTimeLimit = 300;                       // seconds for one that may prompt
    // The store worker's jobs at launch (see AccountModel).
    std::function<void()> prepareStore;
    std::function<std::optional<quorin::DeviceDescription>()> readDevice;

    // The production service as this application, the session in its store. Nothing
    // here calls the keychain: that is the account model's store worker's to do.
    [[nodiscard]] static VLAccountSetup standard();
};

class VLAccount final : public QObject, public UpdateStatusSource {
    Q_OBJECT
    Q_PROPERTY(bool isSignedIn READ isSignedIn NOTIFY changed)
    Q_PROPERTY(bool isSessionExpired READ isSessionExpired NOTIFY changed)
    Q_PROPERTY(bool isUpdateAvailable READ isUpdateAvailable NOTIFY changed)

public:
    VLAccount(std::shared_ptr<quorin::AccountModel> model, quorin::KeyValueStore& defaults,
              std::shared_ptr<quorin::PromoModel> ourApps, quorin::MainExecutor& main,
              const quorin::ContinuousClock& clock, QObject* parent = nullptr);
    ~VLAccount() override;

    // Builds the account model (it reads the cached status and starts restoring the
    // stored account), the app list over its client, and the bridge.
    [[nodiscard]] static std::unique_ptr<VLAccount> make(VLAccountSetup setup);
    [[nodiscard]] static std::shared_ptr<quorin::AccountModel> makeAccountModel(const VLAccountSetup& setup);
    // The running application's bridge, or none.
    [[nodiscard]] static VLAccount* current();

    [[nodiscard]] quorin::AccountModel& model() const { return *model_; }
    [[nodiscard]] const std::shared_ptr<quorin::AccountModel>& sharedModel() const { return model_; }
    [[nodiscard]] DiagnosticSupportModel& supportDraft() const;
    // The support form's view of this account; lives for the whole run.
    [[nodiscard]] SupportAccount& supportAccount() const;
    [[nodiscard]] const std::shared_ptr<quorin::PromoModel>& ourApps() const { return ourApps_; }
    [[nodiscard]] quorin::KeyValueStore& defaults() const { return defaults_; }

    [[nodiscard]] bool isSignedIn() const { return model_->isSignedIn(); }
    [[nodiscard]] bool isSessionExpired() const { return model_->isSessionExpired(); }

    // Writes each switch only when its stored value differs.
    void mirrorFlags();
    // Calls `done` once a confirmed status is held, the timeout passed or the wait was cancelled.
    void waitForStatus(double timeout, std::function<void()> done, std::function<bool()> cancelled = {});

    // UpdateStatusSource
    [[nodiscard]] bool hasConfirmedStatus() const override;
    [[nodiscard]] bool isUpdateAvailable() const override;
    void checkCredential() override;
    void onStatusChange(std::function<void()> observer) override { statusObserver_ = std::move(observer); }

signals:
    void changed();

private:
    std::shared_ptr<quorin::AccountModel> model_;
    quorin::KeyValueStore& defaults_;
    std::shared_ptr<quorin::PromoModel> ourApps_;
    quorin::MainExecutor& main_;
    const quorin::ContinuousClock& clock_;
    int observer_ = 0;
    std::function<void()> statusObserver_;
    std::shared_ptr<VLAccount*> self_;
};

}  // namespace vornabel
