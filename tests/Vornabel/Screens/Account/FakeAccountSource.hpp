// An account the screen tests set by hand: its state is plain fields, and each
// operation records that it was asked and does what a test scripted.
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <utility>

#include "QuorinAccount/AccountViewSource.hpp"

namespace vornabel::test {

// Stands in for quorin::AccountViewSource. A test writes the fields and then calls changed() so
// that observers read them again; each operation counts its call and moves the fields the way the
// scripted case needs.
class FakeAccountSource final : public quorin::AccountViewSource {
public:
    using Notice = quorin::AccountViewNotice;

    // ---- state a test sets, then announces with changed() ----
    bool signedIn = false;
    bool expired = false;
    bool online = true;
    bool signingIn = false;
    bool otherWork = false;  // busy with something other than signing in
    bool waiting = false;
    std::optional<Notice> currentNotice;
    std::optional<Notice> pendingStorage;
    std::string name;
    std::string email;
    std::optional<bool> configured;
    bool direct = true;
    std::string device = "4F3A9C1E-0000-4000-8000-00000000ABCD";
    bool diagnostics = true;
    bool unreadable = false;

    // ---- what the screens asked ----
    int signIns = 0, cancels = 0, signOuts = 0, deletions = 0, checkIns = 0, credentialChecks = 0;
    // Stays at -1 until the first checkIn, so a test can tell "never asked" apart from any
    // interval.
    double lastMinimumInterval = -1;
    std::function<void()> signInDone;

    // What a sign-out leaves (none: nothing).
    std::optional<Notice> signOutNotice;

    // Loops over a copy, so an observer that calls observe or unobserve while being notified
    // cannot break the loop; std::map calls them in rising token order.
    void changed() {
        auto copy = observers_;
        for (auto& [token, f] : copy) f();
    }
    // The browser sign-in ends: signed in, or with a notice, or with nothing.
    void endSignIn(bool success, std::optional<Notice> notice = std::nullopt) {
        // The sign-in flags are cleared before changed(), so observers see it as over.
        signingIn = false;
        waiting = false;
        if (success) {
            signedIn = true;
            expired = false;
        }
        // Replaced even with nullopt, so a sign-in that ends with nothing also drops an older
        // notice.
        currentNotice = std::move(notice);
        changed();
        // The callback is taken out before it runs, so it runs at most once and only after the
        // observers have been notified.
        if (auto done = std::exchange(signInDone, {})) done();
    }

    bool isSignedIn() const override { return signedIn; }
    bool isSessionExpired() const override { return expired; }
    bool isOnline() const override { return online; }
    // otherWork makes the account busy without signingIn, so the progress stays off while the
    // button is off.
    bool isBusy() const override { return signingIn || otherWork; }
    bool isSigningIn() const override { return signingIn; }
    bool isWaitingForBrowser() const override { return waiting; }
    bool accountUnreadable() const override { return unreadable; }
    std::optional<Notice> notice() const override { return currentNotice; }
    // Observers are told only when a notice was present, so clearing an empty notice causes no new
    // round.
    void clearNotice() override {
        if (!currentNotice) return;
        currentNotice.reset();
        changed();
    }
    // Hands over the stored notice and leaves pendingStorage empty, so a second take gets nothing.
    std::optional<Notice> takePendingStorageNotice() override { return std::exchange(pendingStorage, std::nullopt); }
    std::string accountName() const override { return name; }
    std::string accountEmail() const override { return email; }
    // An expired session still counts as an account.
    bool hasAccount() const override { return signedIn || expired; }
    std::optional<bool> accountConfigured() const override { return configured; }
    bool isDirectChannel() const override { return direct; }
    std::string deviceID() const override { return device; }
    bool diagnosticsAllowed() const override { return diagnostics; }

    void signInInBrowser(std::function<void()> done) override {
        ++signIns;
        // A call made while busy is counted but finishes at once and changes nothing.
        if (signingIn || otherWork) {
            if (done) done();
            return;
        }
        signingIn = true;
        waiting = true;
        currentNotice.reset();
        signInDone = std::move(done);
        changed();
    }
    void cancelBrowserSignIn() override {
        ++cancels;
        // Ends the sign-in only while waiting, and with no notice, so a cancel leaves no message.
        if (waiting) endSignIn(false);
    }
    // The keyring's answer to a sign-out comes later when a test holds it.
    bool holdSignOut = false;
    std::function<void()> signOutDone;
    void signOut(std::function<void()> done) override {
        ++signOuts;
        // With no account, done runs at once, with no changed() and no notice.
        if (!signedIn && !expired) {
            if (done) done();
            return;
        }
        signedIn = false;
        expired = false;
        changed();
        signOutDone = [this, done = std::move(done)] {
            // Copies signOutNotice over any older notice, and nullopt clears it.
            currentNotice = signOutNotice;
            changed();
            if (done) done();
        };
        // Without holdSignOut the keyring answers at once; with it, the test calls signOutDone
        // itself.
        if (!holdSignOut) std::exchange(signOutDone, {})();
    }
    void deleteAccount() override { ++deletions; }
    void checkIn(double minimumInterval, std::function<void()> done) override {
        ++checkIns;
        lastMinimumInterval = minimumInterval;
        if (done) done();
    }
    void checkAppleCredential(std::function<void()> done) override {
        ++credentialChecks;
        if (done) done();
    }
    int observe(std::function<void()> f) override {
        observers_[next_] = std::move(f);
        // Tokens start at 1 and only grow, so a token is never reused.
        return next_++;
    }
    void unobserve(int token) override { observers_.erase(token); }
    [[nodiscard]] std::size_t observerCount() const { return observers_.size(); }

private:
    std::map<int, std::function<void()>> observers_;
    int next_ = 1;
};

}  // namespace vornabel::test
