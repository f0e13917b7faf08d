// The one state machine of the user's account at the maker's service: the last
// known service status, the signed-in account with its session, what the
// account machinery is busy with and the message it leaves for the user. It
// restores the stored account and the cached status at launch, checks the
// device in once a day, signs in, out and deletes, and hands out account
// assertions. Everything runs on the main executor; service calls run on a
// background worker and bring their answers back there, where each is checked
// against the session it was asked for before it is applied. The store's calls
// (the desktop's keyring) run one at a time on a store worker, each with a time
// limit: the model starts with its account not known yet, and a keyring that
// never answers ends as a storage failure instead of holding anything up.
#pragma once

#include <atomic>
#include <cstdint>
#include <exception>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "QuorinAccount/AccountStore.hpp"
#include "QuorinAccount/ContinuousClock.hpp"
#include "QuorinAccount/NativeAppleSignIn.hpp"
#include "QuorinCore/Service/AccountAssertion.hpp"
#include "QuorinCore/Platform/Clock.hpp"
#include "QuorinCore/Storage/DefaultsStore.hpp"
#include "QuorinCore/Platform/MainExecutor.hpp"
#include "QuorinCore/Service/Models.hpp"
#include "QuorinCore/Service/ServiceStatus.hpp"
#include "QuorinCore/Values/Uuid.hpp"
#include "QuorinDevice/NetworkConnectivity.hpp"
#include "QuorinTransport/QuorinClient.hpp"

namespace quorin {

class AccountModel : public std::enable_shared_from_this<AccountModel> {
public:
    enum class Activity { idle, signingIn, signingOut, deleting };

    struct Notice {
        std::string title;
        std::string text;
        friend bool operator==(const Notice&, const Notice&) = default;
    };

    // The two user-defaults keys of the model.
    struct Storage {
        std::string snapshotKey;
        std::string suppressAccountRestoreKey;
        explicit Storage(const std::string& prefix)
            : snapshotKey(prefix + ".serviceSnapshot"), suppressAccountRestoreKey(prefix + ".suppressAccountRestore") {}
    };

    struct CachedAssertion {
        std::string token;
        AccountAssertion value;
        double renewAt = 0;  // on the continuous clock
    };

    // What observers are told changed.
    enum class Field {
        status,
        statusIsProvisional,
        account,
        activity,
        isCheckingIn,
        isOnline,
        notice,
        pendingStorageNotice,
        sessionGeneration,
        assertion,
        signOutTasks,
        restoring,
        device,
    };
    using Observer = std::function<void(Field)>;

    // Runs one blocking job away from the main executor.
    using Background = std::function<void(std::function<void()>)>;
    // The check-in loop's wait: calls `done` on the main executor after `seconds`
    // unless `cancelled` answers true first.
    using LoopSleep = std::function<void(double seconds, std::function<bool()> cancelled, std::function<void()> done)>;

    using CheckInDone = std::function<void(bool applied)>;
    using SaveDone = std::function<void(bool saved)>;
    using AssertionDone = std::function<void(std::optional<AccountAssertion>, std::exception_ptr)>;
    using ReceiptDone = std::function<void(std::optional<DiagnosticReceipt>, std::exception_ptr)>;

    struct Dependencies {
        std::shared_ptr<QuorinClient> client;
        std::shared_ptr<AccountStore> store;
        KeyValueStore* defaults = nullptr;
        Storage storage{"Quorin"};
        DeviceDescription device;
        std::shared_ptr<NetworkConnectivity> connectivity;  // none: the model counts itself online
        std::string appName = "this app";
        MainExecutor* main = nullptr;
        const ContinuousClock* continuousClock = nullptr;  // none: the boot clock
        const Clock* wallClock = nullptr;                  // none: the system clock
        Background background;
        AppleCredentialStateQuery appleCredentialState;  // none: by distribution channel
        AppleAuthorizer appleAuthorizer;                 // none: this computer's (unavailable)

        // Runs the store's jobs one at a time, in the order given; none: `background`.
        Background storeWorker;
        // How long a store job may take before it counts as failed (seconds), counted
        // from when it was asked for, plus the limits of the jobs still ahead of it.
        double storeTimeLimit = 10;
        // The same for a grown-up's own change, which may wait on the keyring's prompt.
        double promptTimeLimit = 300;
        // On the store worker, before the stored account is read: the carry-over of
        // an earlier sign-in. Must not throw.
        std::function<void()> prepareStore;
        // On the store worker, after that: this device's record, which replaces
        // `device` once the restore has finished in time. None or nothing keeps `device`.
        std::function<std::optional<DeviceDescription>()> readDevice;
    };

    static constexpr double assertionRenewalMargin = 120;

    // Reads the cached status and starts restoring the stored account; the launch
    // line is logged once the account is known (or could not be read in time).
    [[nodiscard]] static std::shared_ptr<AccountModel> make(Dependencies dependencies);
    AccountModel(const AccountModel&) = delete;
    AccountModel& operator=(const AccountModel&) = delete;
    ~AccountModel();

    // ---- observed state ----
    [[nodiscard]] const std::optional<ServiceStatus>& status() const { return status_; }
    [[nodiscard]] bool statusIsProvisional() const { return statusIsProvisional_; }
    [[nodiscard]] const std::optional<StoredAccount>& account() const { return account_; }
    [[nodiscard]] Activity activity() const { return activity_; }
    [[nodiscard]] bool isCheckingIn() const { return isCheckingIn_; }
    [[nodiscard]] bool isOnline() const { return isOnline_; }
    [[nodiscard]] const std::optional<Notice>& notice() const { return notice_; }
    // The stored account is still being read: no check-in or sign-in starts before it is known.
    [[nodiscard]] bool isRestoring() const { return isRestoring_; }
    // The stored account could not be read at launch (the store failed or never answered).
    [[nodiscard]] bool accountUnreadable() const { return accountUnreadable_; }
    // A screen showed the notice. Showing the storage notice also shows the pending one.
    void clearNotice();
    // A storage failure of the restore, an expiry or a sign-in, kept until a
    // screen shows it: operations clear `notice` as they start, and nothing
    // would otherwise show a failure no screen asked for.
    [[nodiscard]] const std::optional<Notice>& pendingStorageNotice() const { return pendingStorageNotice_; }
    [[nodiscard]] std::optional<Notice> takePendingStorageNotice();
    [[nodiscard]] std::uint64_t sessionGeneration() const { return sessionGeneration_; }
    [[nodiscard]] const std::optional<std::string>& expiredSessionToken() const { return expiredSessionToken_; }
    [[nodiscard]] const std::optional<CachedAssertion>& assertion() const { return assertion_; }
    [[nodiscard]] std::size_t assertionRequestCount() const { return assertionRequests_.size(); }
    [[nodiscard]] std::size_t signOutTaskCount() const { return signOutTasks_.size(); }
    [[nodiscard]] bool hasCheckInLoop() const { return checkInLoop_ != nullptr; }
    [[nodiscard]] const std::optional<std::string>& pendingNonce() const { return pendingNonce_; }
    [[nodiscard]] const std::optional<std::string>& pendingState() const { return pendingState_; }
    [[nodiscard]] const std::optional<std::uint64_t>& nativeSignInGeneration() const {
        return nativeSignInGeneration_;
    }

    // ---- constants ----
    [[nodiscard]] const DeviceDescription& device() const { return device_; }
    [[nodiscard]] const QuorinClient& client() const { return *client_; }
    [[nodiscard]] const std::shared_ptr<QuorinClient>& sharedClient() const { return client_; }
    [[nodiscard]] const Storage& storage() const { return storage_; }
    [[nodiscard]] const std::string& appName() const { return appName_; }

    // ---- derived ----
    [[nodiscard]] bool isSignedIn() const { return account_ && !account_->token.empty(); }
    [[nodiscard]] bool isSessionExpired() const { return account_ && account_->token.empty(); }
    [[nodiscard]] bool isBusy() const { return activity_ != Activity::idle; }
    [[nodiscard]] bool isProductionRelease() const { return status_ && status_->isRelease(); }
    [[nodiscard]] bool isDirectDistribution() const { return client_->identity().channel.isDirect(); }
    // True until a status says otherwise.
    [[nodiscard]] bool diagnosticsAllowed() const { return !status_ || status_->diagnosticsEnabled; }
    // "Device ID: …", "Account: …", "Release: …".
    [[nodiscard]] std::vector<std::string> supportSummary() const;

    int addObserver(Observer observer);
    void removeObserver(int token);

    // ---- the stored account and the cached status ----
    // Holds the account at once and saves it on the store worker (nothing deletes
    // it); `done` learns whether the store saved it in time. Only a grown-up's own
    // change (signing in, out, deleting) lets the store prompt.
    void persist(const std::optional<StoredAccount>& account, StorePrompt prompt = StorePrompt::never,
                 SaveDone done = {});
    void forgetAccount(StorePrompt prompt = StorePrompt::never, SaveDone done = {});
    void writeSnapshot(const ServiceStatus& status);

    // ---- check-ins and session upkeep ----
    void startCheckIns();
    void stopCheckIns();
    // Runs a check-in now, or joins the one running; false when none ran or its answer was dropped.
    void checkIn(double minimumInterval, CheckInDone done = {});
    void checkInNow();
    void refresh(double minimumInterval, std::function<void()> done = {});
    void checkAppleCredential(std::function<void()> done = {});
    void expireSession(const std::string& token);
    void applyConnectivity(bool online);
    void startCheckInLoop();
    void applyAccountSummary(const AccountSummary& summary, const std::string& token);

    // ---- native sign-in ----
    void prepare(AppleIDRequest& request);
    void signInWithAppleNatively(std::function<void()> done = {});
    void completeSignIn(AppleAuthorizationOutcome outcome, std::function<void()> done = {});
    // `done` runs once the store answered (saved or not).
    void adoptSignIn(const AccountSummary& summary, const std::string& token, const std::string& appleUserID,
                     std::function<void()> done = {});

    // ---- sign-out and deletion ----
    // `done` runs once the store has forgotten the account (or failed to).
    void signOut(std::function<void()> done = {});
    void deleteAccount(std::function<void()> done = {});
    void fail(const std::exception_ptr& error, const std::string& token, const std::string& title,
              const std::string& during);
    [[nodiscard]] bool isCurrentSession(const std::string& token) const;

    // ---- assertion and diagnostics ----
    void accountAssertion(bool refresh, AssertionDone done);
    void submitDiagnostics(const std::filesystem::path& archive, const std::string& description,
                           const std::string& email, const std::optional<std::string>& category, ReceiptDone done);

    // Tests replace the loop's wait.
    void setLoopSleep(LoopSleep sleep) { loopSleep_ = std::move(sleep); }

private:
    // The browser sign-in sets the activity and the notice as the model's own flows do.
    friend class AccountModelBrowserHost;
    struct CheckInRun;
    struct LoopRun;
    struct AssertionRequest;
    struct StoreJob;

    explicit AccountModel(Dependencies dependencies);
    void restore();
    void finishRestore();
    void restoreFailed(const std::exception_ptr& error);
    void setDevice(DeviceDescription value);
    void readSnapshot();
    void logLaunchState() const;

    void performCheckIn(const std::shared_ptr<CheckInRun>& run);
    void finishCheckIn(const std::shared_ptr<CheckInRun>& run, bool result);
    void loopTurn(const std::shared_ptr<LoopRun>& run);
    void endNativeSignIn();
    void failSignIn(const std::exception_ptr& error, std::uint64_t attempt,
                    const std::optional<std::string>& priorToken);
    [[nodiscard]] bool attemptStillCurrent(std::uint64_t attempt, const std::optional<std::string>& priorToken) const;
    void finishAssertion(const std::string& token, const std::shared_ptr<AssertionRequest>& request,
                         const std::optional<AccountAssertion>& value, const std::exception_ptr& error);

    // Runs `job` on the worker, then `then` on the main executor while this model lives.
    template <class Result>
    void offMain(std::function<Result()> job, std::function<void(AccountModel&, std::optional<Result>, std::exception_ptr)> then);
    // Runs `job` on the store worker after the jobs asked for before it; `then` runs
    // once on the main executor with its result, or with AccountStoreTimeout when
    // the limit passed first (the job is then skipped if it has not started).
    template <class Result>
    void onStoreWorker(double limit, std::function<Result()> job,
                       std::function<void(AccountModel&, std::optional<Result>, std::exception_ptr)> then);
    void settleStoreJob(const std::shared_ptr<StoreJob>& job);

    void setStatus(std::optional<ServiceStatus> value);
    void setStatusIsProvisional(bool value);
    void setAccount(std::optional<StoredAccount> value);
    void setActivity(Activity value);
    void setIsCheckingIn(bool value);
    void setIsOnline(bool value);
    void setNotice(std::optional<Notice> value);
    void setPendingStorageNotice(std::optional<Notice> value);
    void setAssertion(std::optional<CachedAssertion> value);
    void changed(Field field);
    void storageFailed();

    std::optional<ServiceStatus> status_;
    bool statusIsProvisional_ = false;
    std::optional<StoredAccount> account_;
    Activity activity_ = Activity::idle;
    bool isCheckingIn_ = false;
    bool isOnline_ = true;
    std::optional<Notice> notice_;
    std::optional<Notice> pendingStorageNotice_;
    DeviceDescription device_;
    std::shared_ptr<QuorinClient> client_;
    std::shared_ptr<AccountStore> store_;
    KeyValueStore& defaults_;
    Storage storage_;
    std::string appName_;
    std::shared_ptr<NetworkConnectivity> connectivity_;
    AppleCredentialStateQuery appleCredentialState_;
    AppleAuthorizer authorizeApple_;
    MainExecutor& main_;
    const ContinuousClock& continuousClock_;
    const Clock& wallClock_;
    Background background_;
    Background storeWorker_;
    double storeTimeLimit_;
    double promptTimeLimit_;
    std::function<void()> prepareStore_;
    std::function<std::optional<DeviceDescription>()> readDevice_;
    // Store jobs asked for and not yet answered, in order.
    std::vector<std::shared_ptr<StoreJob>> storeJobs_;
    std::uint64_t saveSequence_ = 0;
    // A save failed and no newer one has landed: the suppress-restore flag stays for that reason.
    bool lastSaveFailed_ = false;
    int savesInFlight_ = 0;
    bool isRestoring_ = true;
    bool accountUnreadable_ = false;
    std::vector<std::function<void()>> afterRestore_;

    std::shared_ptr<LoopRun> checkInLoop_;
    std::shared_ptr<CheckInRun> checkInTask_;
    std::optional<std::string> checkInToken_;
    std::optional<double> lastCheckInEnded_;
    std::optional<std::string> pendingNonce_;
    std::optional<std::string> pendingState_;
    std::optional<std::uint64_t> nativeSignInGeneration_;
    std::uint64_t sessionGeneration_ = 0;
    std::map<Uuid, CancellationToken> signOutTasks_;
    std::optional<std::string> expiredSessionToken_;
    std::optional<CachedAssertion> assertion_;
    std::map<std::string, std::shared_ptr<AssertionRequest>> assertionRequests_;
    LoopSleep loopSleep_;

    std::map<int, Observer> observers_;
    int nextObserver_ = 0;
};

// A job's answer, or what it threw, to hand to the main executor.
template <class Result>
std::pair<std::optional<Result>, std::exception_ptr> accountRunCaught(const std::function<Result()>& job) {
    try {
        return {job(), nullptr};
    } catch (...) {
        return {std::nullopt, std::current_exception()};
    }
}

template <class Result>
void AccountModel::offMain(std::function<Result()> job,
                           std::function<void(AccountModel&, std::optional<Result>, std::exception_ptr)> then) {
    std::weak_ptr<AccountModel> weak = weak_from_this();
    MainExecutor* main = &main_;
    background_([job = std::move(job), then = std::move(then), weak, main] {
        auto [value, error] = accountRunCaught(job);
        main->post([weak, then, value, error] {
            if (auto self = weak.lock()) then(*self, value, error);
        });
    });
}

struct AccountModel::StoreJob {
    double limit = 0;
    // Set on the main executor once answered or given up; the worker skips a job given up.
    std::atomic<bool> settled{false};
};

template <class Result>
void AccountModel::onStoreWorker(double limit, std::function<Result()> job,
                                 std::function<void(AccountModel&, std::optional<Result>, std::exception_ptr)> then) {
    auto entry = std::make_shared<StoreJob>();
    entry->limit = limit;
    // A job waits for the ones ahead of it, so it may take their limits as well.
    double wait = limit;
    for (const auto& ahead : storeJobs_) wait += ahead->limit;
    storeJobs_.push_back(entry);
    auto shared = std::make_shared<std::function<void(AccountModel&, std::optional<Result>, std::exception_ptr)>>(
        std::move(then));
    std::weak_ptr<AccountModel> weak = weak_from_this();
    MainExecutor* main = &main_;
    // Whichever comes first answers; what `then` holds goes with it, not with the other's timer.
    main_.postAfter(wait, [weak, entry, shared, wait] {
        auto self = weak.lock();
        if (!self || entry->settled) return;
        self->settleStoreJob(entry);
        const auto answer = std::exchange(*shared, nullptr);
        answer(*self, std::nullopt, std::make_exception_ptr(AccountStoreTimeout(wait)));
    });
    storeWorker_([job = std::move(job), weak, main, entry, shared] {
        // Given up already: a late call could only write stale data or show a prompt nobody waits for.
        if (entry->settled) return;
        auto [value, error] = accountRunCaught(job);
        main->post([weak, entry, shared, value = std::move(value), error]() mutable {
            auto self = weak.lock();
            if (!self || entry->settled) return;
            self->settleStoreJob(entry);
            const auto answer = std::exchange(*shared, nullptr);
            answer(*self, std::move(value), error);
        });
    });
}

[[nodiscard]] std::string_view rawValue(AccountModel::Activity activity);
// The sentence shown for a failed account operation.
[[nodiscard]] std::string accountErrorText(const std::exception_ptr& error);

}  // namespace quorin
