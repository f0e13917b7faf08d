/*
 * Holds the device's account state on the main executor and announces each change to observers.
 * make reads the cached service status from defaults, then restores the stored account on the
 * store worker; calls made until then wait in afterRestore_. Every account write goes through
 * persist, which raises a restore-suppression flag before writing and clears it only when the
 * newest write succeeds, so a launch after an unconfirmed write discards the stored account.
 * Storage failures show a notice and also keep it pending, so it can be taken and shown later.
 */
#include "QuorinAccount/AccountModel.hpp"

#include <charconv>

#include "QuorinCore/Values/JsonSupport.hpp"
#include "QuorinCore/Service/QuorinError.hpp"
#include "QuorinAccount/AccountModelParts.hpp"

namespace quorin {
namespace {

// One static instance, compared by value to recognize this notice in notice_ and in the pending
// slot.
const AccountModel::Notice& storageNotice() {
    static const AccountModel::Notice notice{
        "Account Storage Failed",
        "The account change could not be saved on this device. Sign in again after the next launch."};
    return notice;
}

std::string flag(bool value) { return value ? "true" : "false"; }

std::string prefix8(const std::string& text) { return text.substr(0, 8); }

// Uses the general format, the shortest text that reads back to the same value: 2.5 gives "2.5"
// and 10 gives "10".
std::string secondsText(double seconds) {
    char buffer[32];
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, seconds, std::chars_format::general).ptr;
    return std::string(buffer, end);
}

}  // namespace

AccountStoreTimeout::AccountStoreTimeout(double seconds)
    : CoreError("The keychain did not answer within " + secondsText(seconds) + " s") {}

// Any value outside the four cases falls back to "idle".
std::string_view rawValue(AccountModel::Activity activity) {
    switch (activity) {
        case AccountModel::Activity::idle: return "idle";
        case AccountModel::Activity::signingIn: return "signingIn";
        case AccountModel::Activity::signingOut: return "signingOut";
        case AccountModel::Activity::deleting: return "deleting";
    }
    return "idle";
}

// A null error gives an empty string. Known error types give their own text, and anything else
// gets the generic sentence.
std::string accountErrorText(const std::exception_ptr& error) {
    if (!error) return {};
    try {
        std::rethrow_exception(error);
    } catch (const QuorinError& e) {
        return e.userText();
    } catch (const DiagnosticsInputError& e) {
        return e.userText();
    } catch (const AppleAuthorizationError& e) {
        return e.what();
    } catch (...) {
    }
    return "The operation couldn\u2019t be completed.";
}

// defaults and main are dereferenced, so both must be non-null. Missing clocks fall back to the
// shared ones, a missing store worker falls back to the background worker, and an empty app name
// becomes "this app".
AccountModel::AccountModel(Dependencies d)
    : device_(std::move(d.device)),
      client_(std::move(d.client)),
      store_(std::move(d.store)),
      defaults_(*d.defaults),
      storage_(std::move(d.storage)),
      appName_(d.appName.empty() ? "this app" : std::move(d.appName)),
      connectivity_(std::move(d.connectivity)),
      main_(*d.main),
      continuousClock_(d.continuousClock ? *d.continuousClock : BootClock::shared()),
      wallClock_(d.wallClock ? *d.wallClock : SystemClock::shared()),
      background_(std::move(d.background)),
      storeWorker_(d.storeWorker ? std::move(d.storeWorker) : background_),
      storeTimeLimit_(d.storeTimeLimit),
      promptTimeLimit_(d.promptTimeLimit),
      prepareStore_(std::move(d.prepareStore)),
      readDevice_(std::move(d.readDevice)) {
    // The monitor reports the first online state; without one the model counts itself online.
    isOnline_ = connectivity_ == nullptr;
    // An injected credential check takes precedence over the channel rule.
    if (d.appleCredentialState) {
        appleCredentialState_ = std::move(d.appleCredentialState);
    } else if (client_->identity().channel.isDirect()) {
        // Builds sold outside the stores never ask Apple.
        appleCredentialState_ = [](const std::string&, auto done) { done(AppleCredentialState::authorized, nullptr); };
    } else {
        appleCredentialState_ = NativeAppleSignIn::platformCredentialState();
    }
    authorizeApple_ = d.appleAuthorizer ? std::move(d.appleAuthorizer) : NativeAppleSignIn::platformAuthorizer();
    // The sleep captures this, so it must not outlive the model; it waits on the main executor
    // using the continuous clock.
    loopSleep_ = [this](double seconds, std::function<bool()> cancelled, std::function<void()> done) {
        sleepContinuously(main_, continuousClock_, seconds, std::move(cancelled), std::move(done));
    };
}

AccountModel::~AccountModel() {
    if (connectivity_) connectivity_->stop();
}

// make is the path that leaves the model owned by a shared_ptr, which weak_from_this needs. The
// snapshot is read before the restore so that the launch log sees the cached status.
std::shared_ptr<AccountModel> AccountModel::make(Dependencies dependencies) {
    std::shared_ptr<AccountModel> model(new AccountModel(std::move(dependencies)));
    model->readSnapshot();
    model->restore();
    return model;
}

// The carry-over, the device record and the stored account are read on the store
// worker; until they are in, the model holds no account and starts nothing that needs one.
void AccountModel::restore() {
    // An account change was never confirmed as saved: whatever the store holds is stale.
    const bool suppressed = defaults_.boolean(storage_.suppressAccountRestoreKey).value_or(false);
    struct Restored {
        std::optional<DeviceDescription> device;
        std::optional<StoredAccount> account;
        std::exception_ptr loadError;
    };
    auto store = store_;
    auto prepare = prepareStore_;
    auto readDevice = readDevice_;
    onStoreWorker<Restored>(
        storeTimeLimit_,
        [store, prepare, readDevice, suppressed] {
            if (prepare) prepare();
            Restored restored;
            if (readDevice) restored.device = readDevice();
            if (suppressed) return restored;
            try {
                restored.account = store->load();
            } catch (...) {
                restored.loadError = std::current_exception();
            }
            return restored;
        },
        [suppressed](AccountModel& self, std::optional<Restored> restored, std::exception_ptr error) {
            if (restored && restored->device) self.setDevice(std::move(*restored->device));
            // A worker error or a load error leaves no account and raises the storage notice.
            if (error || (restored && restored->loadError)) {
                self.restoreFailed(error ? error : restored->loadError);
            } else if (restored->account) {
                self.setAccount(std::move(restored->account));
            }
            // The stale store is overwritten with no account. persist raises the flag again and
            // clears it once that write is confirmed.
            if (suppressed) self.persist(std::nullopt);
            self.finishRestore();
        });
}

void AccountModel::restoreFailed(const std::exception_ptr& error) {
    accountLog().error("The stored account could not be loaded", error);
    setAccount(std::nullopt);
    accountUnreadable_ = true;
    storageFailed();
}

void AccountModel::finishRestore() {
    // The restoring flag is cleared before the queued calls run, so a resumed check-in proceeds
    // instead of queueing again.
    isRestoring_ = false;
    logLaunchState();
    changed(Field::restoring);
    // Moved out before running, so the list is never walked while it might change.
    const auto waiting = std::move(afterRestore_);
    afterRestore_.clear();
    for (const auto& resume : waiting) resume();
}

void AccountModel::setDevice(DeviceDescription value) {
    if (value == device_) return;
    device_ = std::move(value);
    changed(Field::device);
}

// If the data is missing, does not parse, or holds no status for this identity, status_ stays
// unset and the stored data is left as it is. resolvedAgain marks the status as provisional.
void AccountModel::readSnapshot() {
    const auto data = defaults_.data(storage_.snapshotKey);
    if (!data) return;
    std::optional<ServiceSnapshot::Result> result;
    try {
        const std::string text(data->begin(), data->end());
        result = ServiceSnapshot::fromJson(json::parseDocument(text)).statusFor(client_->identity());
    } catch (const std::exception&) {
        return;  // an unreadable cache is passed over and left as it is
    }
    if (!result) return;
    status_ = result->status;
    statusIsProvisional_ = result->resolvedAgain;
}

void AccountModel::logLaunchState() const {
    std::string prerelease = "unknown";
    if (status_ && status_->isPrerelease) prerelease = flag(*status_->isPrerelease);
    accountLog().info("Account state at launch: device " + device_.shortID() + ", signed in = " + flag(isSignedIn()) +
             ", session expired = " + flag(isSessionExpired()) + ", prerelease = " + prerelease +
             (statusIsProvisional_ ? " (provisional)" : ""));
}

void AccountModel::writeSnapshot(const ServiceStatus& status) {
    const auto& identity = client_->identity();
    try {
        // The snapshot is stamped with the identity, channel and wall time, which statusFor later
        // checks against.
        const ServiceSnapshot snapshot{status, identity.bundleID, identity.version, identity.channel,
                                       wallClock_.now()};
        const std::string text = json::dumpCompact(snapshot.toJson());
        defaults_.set(storage_.snapshotKey, DefaultsValue::data(std::vector<std::uint8_t>(text.begin(), text.end())));
    } catch (const std::exception&) {
        // A status that cannot be written is simply not cached.
    }
}

// The flag is set before writing and the in-memory account changes at once. Example: saves 1 and 2
// are in flight and 2 succeeds first, clearing the flag. If 1 then fails, it sets the flag and
// lastSaveFailed_ again. If 1 succeeds instead, 1 differs from saveSequence_ 2, so it clears
// nothing.
void AccountModel::persist(const std::optional<StoredAccount>& account, StorePrompt prompt, SaveDone done) {
    defaults_.set(storage_.suppressAccountRestoreKey, DefaultsValue::boolean(true));
    const auto tokenOf = [](const std::optional<StoredAccount>& a) {
        return a ? std::optional<std::string>(a->token) : std::nullopt;
    };
    const auto idOf = [](const std::optional<StoredAccount>& a) {
        return a ? std::optional<std::string>(a->accountID) : std::nullopt;
    };
    // A change in token or account ID advances the generation, which voids running check-ins and
    // sign-in attempts.
    if (tokenOf(account_) != tokenOf(account) || idOf(account_) != idOf(account)) {
        ++sessionGeneration_;
        changed(Field::sessionGeneration);
    }
    setAccount(account);
    const std::uint64_t sequence = ++saveSequence_;
    ++savesInFlight_;
    auto store = store_;
    onStoreWorker<bool>(
        prompt == StorePrompt::allowed ? promptTimeLimit_ : storeTimeLimit_,
        [store, account, prompt] {
            if (prompt == StorePrompt::allowed)
                store->saveAllowingPrompt(account);
            else
                store->save(account);
            return true;
        },
        [sequence, done = std::move(done)](AccountModel& self, std::optional<bool>, std::exception_ptr error) {
            // Decremented first, so that fail reads a count that no longer includes this save.
            --self.savesInFlight_;
            if (error) {
                accountLog().error("The stored account could not be updated; restoration is disabled", error);
                // A later save that landed first cleared the flag; this one did not land.
                self.defaults_.set(self.storage_.suppressAccountRestoreKey, DefaultsValue::boolean(true));
                self.lastSaveFailed_ = true;
                self.storageFailed();
                if (done) done(false);
                return;
            }
            // Only the newest change confirms what the store holds now.
            if (sequence == self.saveSequence_) {
                self.lastSaveFailed_ = false;
                self.defaults_.remove(self.storage_.suppressAccountRestoreKey);
                if (self.notice_ == storageNotice()) self.setNotice(std::nullopt);
                self.setPendingStorageNotice(std::nullopt);
            }
            if (done) done(true);
        });
}

void AccountModel::forgetAccount(StorePrompt prompt, SaveDone done) {
    // The expired token and the cached assertion are dropped before the write, so neither outlives
    // the account.
    expiredSessionToken_.reset();
    setAssertion(std::nullopt);
    persist(std::nullopt, prompt, std::move(done));
}

void AccountModel::settleStoreJob(const std::shared_ptr<StoreJob>& job) {
    job->settled = true;
    // Removes every entry equal to this job.
    std::erase(storeJobs_, job);
}

void AccountModel::storageFailed() {
    setNotice(storageNotice());
    setPendingStorageNotice(storageNotice());
}

void AccountModel::clearNotice() {
    // Clearing a visible storage notice also drops its pending copy, so it does not come back
    // later.
    if (notice_ == storageNotice()) setPendingStorageNotice(std::nullopt);
    setNotice(std::nullopt);
}

// Hands out the pending notice once, clears it, and hides it if it is the one shown now.
std::optional<AccountModel::Notice> AccountModel::takePendingStorageNotice() {
    auto notice = pendingStorageNotice_;
    setPendingStorageNotice(std::nullopt);
    if (notice && notice_ == notice) setNotice(std::nullopt);
    return notice;
}

// Returns three lines: the device ID, the account state with the first 8 characters of the ID, and
// the release status.
std::vector<std::string> AccountModel::supportSummary() const {
    std::string accountLine = "Account: ";
    accountLine += isSignedIn() ? "signed in" : isSessionExpired() ? "session expired" : "not signed in";
    if (account_) accountLine += ", " + prefix8(account_->accountID);
    std::string release = "Release: ";
    if (!status_) {
        release += "service never reached";
    } else {
        release += "prerelease = ";
        release += status_->isPrerelease ? flag(*status_->isPrerelease) : "unknown";
        release += ", production version " + status_->productionVersion.value_or("none");
        if (statusIsProvisional_) release += " (provisional)";
    }
    return {"Device ID: " + device_.id, accountLine, release};
}

// ---- observation ----

int AccountModel::addObserver(Observer observer) {
    // IDs start at 1 and increase, so a removed observer's ID is never reused.
    observers_.emplace(++nextObserver_, std::move(observer));
    return nextObserver_;
}

void AccountModel::removeObserver(int token) { observers_.erase(token); }

void AccountModel::changed(Field field) {
    // An observer may remove itself or others while it is told.
    const auto observers = observers_;
    for (const auto& [token, observer] : observers)
        if (observers_.count(token) && observer) observer(field);
}

// Assigns and returns true only when the new value differs, so setters announce real changes only.
template <class T>
static bool assignIfChanged(T& field, T value) {
    if (field == value) return false;
    field = std::move(value);
    return true;
}

void AccountModel::setStatus(std::optional<ServiceStatus> value) {
    if (assignIfChanged(status_, std::move(value))) changed(Field::status);
}
void AccountModel::setStatusIsProvisional(bool value) {
    if (assignIfChanged(statusIsProvisional_, value)) changed(Field::statusIsProvisional);
}
void AccountModel::setAccount(std::optional<StoredAccount> value) {
    if (assignIfChanged(account_, std::move(value))) changed(Field::account);
}
void AccountModel::setActivity(Activity value) {
    if (assignIfChanged(activity_, value)) changed(Field::activity);
}
void AccountModel::setIsCheckingIn(bool value) {
    if (assignIfChanged(isCheckingIn_, value)) changed(Field::isCheckingIn);
}
void AccountModel::setIsOnline(bool value) {
    if (assignIfChanged(isOnline_, value)) changed(Field::isOnline);
}
void AccountModel::setNotice(std::optional<Notice> value) {
    if (assignIfChanged(notice_, std::move(value))) changed(Field::notice);
}
void AccountModel::setPendingStorageNotice(std::optional<Notice> value) {
    if (assignIfChanged(pendingStorageNotice_, std::move(value))) changed(Field::pendingStorageNotice);
}
void AccountModel::setAssertion(std::optional<CachedAssertion> value) {
    // Every write is announced, equal or not.
    assertion_ = std::move(value);
    changed(Field::assertion);
}

}  // namespace quorin
