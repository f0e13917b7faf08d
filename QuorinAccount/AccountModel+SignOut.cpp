// Sign-out (forget at once, tell the service in the background), account
// deletion, and the one rule for reporting a failed account change.
#include "QuorinAccount/AccountModel.hpp"

#include "QuorinCore/Service/QuorinError.hpp"
#include "QuorinAccount/AccountModelParts.hpp"

namespace quorin {
namespace {

bool isStatus(const std::exception_ptr& error, int code) {
    try {
        std::rethrow_exception(error);
    } catch (const QuorinError& e) {
        return e.kind() == QuorinError::Kind::status && e.statusCode() == code;
    } catch (...) {
        return false;
    }
}

}  // namespace

bool AccountModel::isCurrentSession(const std::string& token) const {
    if (!account_) return false;
    if (account_->token == token) return true;
    return account_->token.empty() && expiredSessionToken_ == token;
}

void AccountModel::signOut(std::function<void()> done) {
    if (activity_ != Activity::idle || !account_) {
        if (done) done();
        return;
    }
    const StoredAccount signedOut = *account_;
    // A grown-up's own action: the keyring may ask to be unlocked to forget the sign-in.
    forgetAccount(StorePrompt::allowed, [done = std::move(done)](bool) {
        if (done) done();
    });
    if (signedOut.token.empty() || !isOnline_) return;

    const Uuid id = RandomUuidSource::shared().make();
    const CancellationToken cancel = CancellationToken::make();
    signOutTasks_.emplace(id, cancel);
    changed(Field::signOutTasks);
    auto client = client_;
    offMain<bool>(
        [client, token = signedOut.token, cancel] {
            try {
                client->endSession(token, cancel);
            } catch (...) {
                // The device has already forgotten the session; the request logs its own failure.
            }
            return true;
        },
        [id](AccountModel& self, std::optional<bool>, std::exception_ptr) {
            if (self.signOutTasks_.erase(id) > 0) self.changed(Field::signOutTasks);
        });
}

void AccountModel::deleteAccount(std::function<void()> done) {
    if (!done) done = [] {};
    if (activity_ != Activity::idle || !account_ || account_->token.empty()) {
        done();
        return;
    }
    const std::string token = account_->token;
    setActivity(Activity::deleting);
    accountLog().notice("Deleting account " + account_->accountID.substr(0, 8) + " at the user's request");
    auto client = client_;
    offMain<bool>(
        [client, token] {
            client->deleteAccount(token);
            return true;
        },
        [token, done](AccountModel& self, std::optional<bool>, std::exception_ptr error) {
            if (error) {
                self.fail(error, token, "Could Not Delete Account", "The account deletion failed");
            } else if (self.isCurrentSession(token)) {
                // Still deleting until the keyring has forgotten the sign-in too.
                self.forgetAccount(StorePrompt::allowed, [weak = self.weak_from_this(), done](bool saved) {
                    auto model = weak.lock();
                    if (!model) return done();
                    accountLog().notice("Account deleted");
                    std::string text = "Your " + model->appName_ + " account has been deleted.";
                    if (!saved) {
                        text += " The saved sign-in could not be removed from this device. " + model->appName_ +
                                " will ignore it at launch.";
                        // This notice says it all; the storage one is not shown as well.
                        model->setPendingStorageNotice(std::nullopt);
                    }
                    model->setNotice(Notice{"Account Deleted", text});
                    model->setActivity(Activity::idle);
                    done();
                });
                return;
            }
            self.setActivity(Activity::idle);
            done();
        });
}

void AccountModel::fail(const std::exception_ptr& error, const std::string& token, const std::string& title,
                        const std::string& during) {
    if (!isCurrentSession(token)) return;
    accountLog().error(during, error);
    if (isStatus(error, 401)) expireSession(token);
    std::string text = accountErrorText(error);
    // The flag also stands while a write is on its way (the expiry's, just now): that one has not failed.
    const bool flagged = defaults_.boolean(storage_.suppressAccountRestoreKey).value_or(false);
    if (lastSaveFailed_ || (flagged && savesInFlight_ == 0))
        text += "\n\nThe account change could not be saved on this device. Sign in again after the next launch.";
    setNotice(Notice{title, text});
}

}  // namespace quorin
