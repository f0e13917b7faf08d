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

void AccountModel::signOut() {
    if (activity_ != Activity::idle || !account_) return;
    const StoredAccount signedOut = *account_;
    forgetAccount();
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
                const bool saved = self.forgetAccount();
                accountLog().notice("Account deleted");
                std::string text = "Your " + self.appName_ + " account has been deleted.";
                if (!saved) {
                    text += " The saved sign-in could not be removed from this device. " + self.appName_ +
                            " will ignore it at launch.";
                    // This notice says it all; the storage one is not shown as well.
                    self.setPendingStorageNotice(std::nullopt);
                }
                self.setNotice(Notice{"Account Deleted", text});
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
    if (defaults_.boolean(storage_.suppressAccountRestoreKey).value_or(false))
        text += "\n\nThe account change could not be saved on this device. Sign in again after the next launch.";
    setNotice(Notice{title, text});
}

}  // namespace quorin
