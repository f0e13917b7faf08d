// The support form's account while the program has no account sign-in: never
// signed in, so the form says so and keeps its send button off.
#pragma once

#include <stdexcept>

#include "VornabelSupport/Model/SupportAccount.hpp"

namespace vornabel {

class SignedOutSupportAccount final : public SupportAccount {
public:
    explicit SignedOutSupportAccount(quorin::ClientIdentity identity = {}) : identity_(std::move(identity)) {}

    [[nodiscard]] bool isSignedIn() const override { return false; }
    [[nodiscard]] bool isOnline() const override { return true; }
    [[nodiscard]] std::optional<quorin::ServiceStatus> status() const override { return std::nullopt; }
    [[nodiscard]] std::optional<quorin::StoredAccount> account() const override { return std::nullopt; }
    [[nodiscard]] quorin::ClientIdentity identity() const override { return identity_; }
    // The form refuses to send while signed out, so an upload never gets here.
    void submitDiagnostics(const std::filesystem::path&, const std::string&, const std::string&,
                           const std::optional<std::string>&, SubmitDone done) override {
        if (done) done(std::nullopt, std::make_exception_ptr(std::runtime_error("not signed in")));
    }

private:
    quorin::ClientIdentity identity_;
};

}  // namespace vornabel
