/*
 * Gives the screens one account source to read. appAccountSource returns the installed source when
 * there is one, and otherwise a static NoAccount that reports signed out, offline and idle and
 * calls each completion at once. The installed pointer lives in a function-local static that both
 * functions reach through installed().
 */
#include "Vornabel/App/Account/AppAccountSource.hpp"

namespace vornabel {
namespace {

class NoAccount final : public quorin::AccountViewSource {
public:
    bool isSignedIn() const override { return false; }
    bool isSessionExpired() const override { return false; }
    bool isOnline() const override { return false; }
    bool isBusy() const override { return false; }
    bool isSigningIn() const override { return false; }
    bool isWaitingForBrowser() const override { return false; }
    std::optional<quorin::AccountViewNotice> notice() const override { return std::nullopt; }
    void clearNotice() override {}
    std::optional<quorin::AccountViewNotice> takePendingStorageNotice() override { return std::nullopt; }
    std::string accountName() const override { return {}; }
    std::string accountEmail() const override { return {}; }
    std::optional<bool> accountConfigured() const override { return std::nullopt; }
    bool isDirectChannel() const override { return true; }
    std::string deviceID() const override { return {}; }
    bool diagnosticsAllowed() const override { return true; }
    // The completion runs at once, so a screen waiting on it is never left hanging.
    void signInInBrowser(std::function<void()> done) override {
        if (done) done();
    }
    void cancelBrowserSignIn() override {}
    void signOut(std::function<void()> done) override {
        if (done) done();
    }
    void deleteAccount() override {}
    void checkIn(double, std::function<void()> done) override {
        if (done) done();
    }
    void checkAppleCredential(std::function<void()> done) override {
        if (done) done();
    }
    // Hands back token 0 and never calls the observer; unobserve accepts any token and does
    // nothing.
    int observe(std::function<void()>) override { return 0; }
    void unobserve(int) override {}
};

quorin::AccountViewSource*& installed() {
    static quorin::AccountViewSource* source = nullptr;
    return source;
}

}  // namespace

quorin::AccountViewSource& appAccountSource() {
    static NoAccount none;
    // Checked on every call, so installing or clearing a source affects later calls; a reference
    // already returned keeps pointing where it did.
    return installed() ? *installed() : none;
}

void installAppAccountSource(quorin::AccountViewSource* source) { installed() = source; }

}  // namespace vornabel
