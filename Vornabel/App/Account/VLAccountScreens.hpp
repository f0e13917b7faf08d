// The game's account screens over the real account model: the browser sign-in
// with its page in the person's browser, and the return link that a second
// start of the game hands over.
#pragma once

#include <map>
#include <memory>
#include <string>

#include "QuorinAccount/AccountModel.hpp"
#include "QuorinAccount/AccountViewSource.hpp"
#include "QuorinAccount/BrowserSession.hpp"
#include "QuorinAccount/BrowserSignIn.hpp"

namespace vornabel {

class VLAccountScreens final : public quorin::AccountViewSource {
public:
    // The opener defaults to the desktop's (the person's browser).
    VLAccountScreens(std::shared_ptr<quorin::AccountModel> model, quorin::MainExecutor& main,
                     quorin::BrowserOpener opener = {});
    ~VLAccountScreens() override;

    // A return link from a second start: taken only while a sign-in waits for one, and only once.
    bool deliverReturnLink(std::string link);
    [[nodiscard]] quorin::BrowserSession& browser() { return session_; }

    bool isSignedIn() const override { return model_->isSignedIn(); }
    bool isSessionExpired() const override { return model_->isSessionExpired(); }
    bool isOnline() const override { return model_->isOnline(); }
    // Nothing starts while the saved sign-in is still being read.
    bool isBusy() const override { return model_->isBusy() || model_->isRestoring(); }
    bool isSigningIn() const override { return model_->activity() == quorin::AccountModel::Activity::signingIn; }
    bool isWaitingForBrowser() const override { return session_.isWaiting(); }
    bool accountUnreadable() const override { return model_->accountUnreadable(); }
    std::optional<quorin::AccountViewNotice> notice() const override;
    void clearNotice() override { model_->clearNotice(); }
    std::optional<quorin::AccountViewNotice> takePendingStorageNotice() override;
    std::string accountName() const override { return model_->account() ? model_->account()->name : std::string(); }
    std::string accountEmail() const override { return model_->account() ? model_->account()->email : std::string(); }
    std::optional<bool> accountConfigured() const override;
    bool isDirectChannel() const override { return model_->isDirectDistribution(); }
    std::string deviceID() const override { return model_->device().id; }
    bool diagnosticsAllowed() const override { return model_->diagnosticsAllowed(); }

    void signInInBrowser(std::function<void()> done) override;
    void signInNatively() override { model_->signInWithAppleNatively(); }
    void cancelBrowserSignIn() override { session_.cancel(); }
    void signOut(std::function<void()> done) override { model_->signOut(std::move(done)); }
    void deleteAccount() override { model_->deleteAccount(); }
    void checkIn(double minimumInterval, std::function<void()> done) override;
    void checkAppleCredential(std::function<void()> done) override { model_->checkAppleCredential(std::move(done)); }
    int observe(std::function<void()> changed) override;
    void unobserve(int token) override { observers_.erase(token); }

private:
    void notify();

    std::shared_ptr<quorin::AccountModel> model_;
    quorin::BrowserSession session_;
    std::shared_ptr<quorin::AccountModelBrowserHost> host_;
    int modelObserver_ = 0;
    std::map<int, std::function<void()>> observers_;
    int nextObserver_ = 1;
};

// The desktop's opener: the person's default browser.
[[nodiscard]] quorin::BrowserOpener desktopBrowserOpener();

}  // namespace vornabel
