// What the support form needs of the account model: sign-in, network and
// service state, the session token, the application's identity, and the
// upload. The account model implements it; tests use a fake.
#pragma once

#include <exception>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "QuorinCore/Service/AccountAssertion.hpp"
#include "QuorinCore/Service/ClientIdentity.hpp"
#include "QuorinCore/Service/Models.hpp"
#include "QuorinCore/Service/ServiceStatus.hpp"

namespace vornabel {

class SupportAccount {
public:
    // Exactly one of the two is set. Called on the main thread.
    using SubmitDone = std::function<void(std::optional<quorin::DiagnosticReceipt>, std::exception_ptr)>;

    virtual ~SupportAccount() = default;
    [[nodiscard]] virtual bool isSignedIn() const = 0;
    [[nodiscard]] virtual bool isOnline() const = 0;
    [[nodiscard]] virtual std::optional<quorin::ServiceStatus> status() const = 0;
    [[nodiscard]] virtual std::optional<quorin::StoredAccount> account() const = 0;
    [[nodiscard]] virtual quorin::ClientIdentity identity() const = 0;
    // Uploads the archive with the held session; an empty e-mail means no reply address.
    virtual void submitDiagnostics(const std::filesystem::path& archive, const std::string& description,
                                   const std::string& email, const std::optional<std::string>& category,
                                   SubmitDone done) = 0;
};

}  // namespace vornabel
