// What the account views read of the account model and start on it: the
// application's account and sign-in screens and the framework's ready-made
// sections. The application implements it over its one account model and its
// browser session; tests implement it with plain fields. Main executor only.
#pragma once

#include <functional>
#include <optional>
#include <string>

namespace quorin {

struct AccountViewNotice {
    std::string title;
    std::string text;
    friend bool operator==(const AccountViewNotice&, const AccountViewNotice&) = default;
};

class AccountViewSource {
public:
    virtual ~AccountViewSource() = default;

    // ---- state ----
    [[nodiscard]] virtual bool isSignedIn() const = 0;
    [[nodiscard]] virtual bool isSessionExpired() const = 0;
    [[nodiscard]] virtual bool isOnline() const = 0;
    [[nodiscard]] virtual bool isBusy() const = 0;
    [[nodiscard]] virtual bool isSigningIn() const = 0;
    // The sign-in page is open in the browser and its return link is awaited.
    [[nodiscard]] virtual bool isWaitingForBrowser() const = 0;
    // The saved sign-in could not be read at launch (the keyring failed or never answered).
    [[nodiscard]] virtual bool accountUnreadable() const { return false; }
    [[nodiscard]] virtual std::optional<AccountViewNotice> notice() const = 0;
    virtual void clearNotice() = 0;
    // A storage failure no screen has shown yet; taken once.
    [[nodiscard]] virtual std::optional<AccountViewNotice> takePendingStorageNotice() = 0;

    // The held account's name and e-mail (empty when none is held).
    [[nodiscard]] virtual std::string accountName() const = 0;
    [[nodiscard]] virtual std::string accountEmail() const = 0;
    [[nodiscard]] virtual bool hasAccount() const { return isSignedIn() || isSessionExpired(); }
    // The service status's "accountConfigured"; none while no status is held.
    [[nodiscard]] virtual std::optional<bool> accountConfigured() const = 0;
    [[nodiscard]] virtual bool isDirectChannel() const = 0;
    [[nodiscard]] virtual std::string deviceID() const = 0;
    [[nodiscard]] virtual bool diagnosticsAllowed() const = 0;

    // ---- operations; `done` runs on the main executor when the operation returned ----
    virtual void signInInBrowser(std::function<void()> done) = 0;
    // The platform's own Sign in with Apple sheet, for builds outside the direct channel.
    virtual void signInNatively() {}
    // Gives up the page that waits in the browser (the Cancel control).
    virtual void cancelBrowserSignIn() = 0;
    // `done` runs once the sign-in is gone from this device too (or could not be removed).
    virtual void signOut(std::function<void()> done) = 0;
    virtual void deleteAccount() = 0;
    virtual void checkIn(double minimumInterval, std::function<void()> done) = 0;
    virtual void checkAppleCredential(std::function<void()> done) = 0;

    // ---- observation: told after any of the state above changed ----
    virtual int observe(std::function<void()> changed) = 0;
    virtual void unobserve(int token) = 0;
};

}  // namespace quorin
