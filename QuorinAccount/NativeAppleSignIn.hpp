// Sign in with Apple through the platform's own sheet, in neutral types: the
// request the account model prepares, the credential Apple hands back and the
// authorizer that shows the sheet. This computer has no such sheet: its
// authorizer and credential query answer "unavailable", and the application,
// whose distribution channel is "direct", signs in through the browser instead.
#pragma once

#include <cstdint>
#include <exception>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "QuorinCore/Logging/CoreError.hpp"

namespace quorin {

enum class AppleIDScope { fullName, email };

struct AppleIDRequest {
    std::vector<AppleIDScope> requestedScopes;
    std::optional<std::string> nonce;  // the SHA-256 digest of the attempt's nonce, in hex
    std::optional<std::string> state;
    friend bool operator==(const AppleIDRequest&, const AppleIDRequest&) = default;
};

struct PersonName {
    std::string givenName;
    std::string familyName;
    // Given name, then family name, joined by one space; empty parts are left out.
    [[nodiscard]] std::string formatted() const;
    friend bool operator==(const PersonName&, const PersonName&) = default;
};

using CredentialBytes = std::vector<std::uint8_t>;

struct AppleIDCredential {
    std::string user;  // Apple's user identifier
    std::optional<std::string> state;
    std::optional<CredentialBytes> identityToken;
    std::optional<CredentialBytes> authorizationCode;
    std::optional<PersonName> fullName;
};

// What Apple returned: an Apple ID credential, or some other kind (none here).
struct AppleAuthorization {
    std::optional<AppleIDCredential> appleIDCredential;
};

// The outcome of one request: exactly one of the two is set.
struct AppleAuthorizationOutcome {
    std::optional<AppleAuthorization> authorization;
    std::exception_ptr error;
};

class AppleAuthorizationError final : public CoreError {
public:
    enum class Code : std::int64_t {
        unknown = 1000,
        canceled = 1001,
        invalidResponse = 1002,
        notHandled = 1003,
        failed = 1004,
        notInteractive = 1005,
    };
    explicit AppleAuthorizationError(Code code);
    // What this computer answers: there is no Sign in with Apple sheet here.
    [[nodiscard]] static AppleAuthorizationError unavailable() { return AppleAuthorizationError(Code::notHandled); }

    [[nodiscard]] Code errorCode() const { return code_; }
    [[nodiscard]] std::string typeName() const override { return "AuthenticationServices.ASAuthorizationError"; }
    [[nodiscard]] std::optional<std::string> domain() const override {
        return "com.apple.AuthenticationServices.AuthorizationError";
    }
    [[nodiscard]] std::int64_t code() const override { return static_cast<std::int64_t>(code_); }

private:
    Code code_;
};

// What Apple says of a credential the device holds.
enum class AppleCredentialState { revoked, authorized, notFound, transferred };

// Both call back on any thread; the account model brings the answer to the main executor.
using AppleAuthorizer = std::function<void(const AppleIDRequest&, std::function<void(AppleAuthorizationOutcome)>)>;
using AppleCredentialStateQuery =
    std::function<void(const std::string& appleUserID,
                       std::function<void(std::optional<AppleCredentialState>, std::exception_ptr)>)>;

struct NativeAppleSignIn {
    // This computer's sheet: always "unavailable".
    [[nodiscard]] static AppleAuthorizer platformAuthorizer();
    // This computer's credential query: always "unavailable".
    [[nodiscard]] static AppleCredentialStateQuery platformCredentialState();
};

}  // namespace quorin
