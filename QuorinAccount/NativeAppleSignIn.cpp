/*
 * Gives the neutral Sign in with Apple types their small behaviour, and supplies the stubs this
 * computer uses. Both platform entry points answer at once, on the calling thread, with the
 * `notHandled` error.
 */
#include "QuorinAccount/NativeAppleSignIn.hpp"

namespace quorin {

std::string PersonName::formatted() const {
    // Given "First" and "Last" this yields "First Last"; if both parts are empty it yields an
    // empty string.
    if (givenName.empty()) return familyName;
    if (familyName.empty()) return givenName;
    return givenName + " " + familyName;
}

AppleAuthorizationError::AppleAuthorizationError(Code code)
    : CoreError(code == Code::notHandled ? "Sign in with Apple is not available on this computer."
                                         : "The operation couldn\u2019t be completed."),
      code_(code) {}

AppleAuthorizer NativeAppleSignIn::platformAuthorizer() {
    return [](const AppleIDRequest&, std::function<void(AppleAuthorizationOutcome)> done) {
        done(AppleAuthorizationOutcome{std::nullopt, std::make_exception_ptr(AppleAuthorizationError::unavailable())});
    };
}

AppleCredentialStateQuery NativeAppleSignIn::platformCredentialState() {
    return [](const std::string&, std::function<void(std::optional<AppleCredentialState>, std::exception_ptr)> done) {
        done(std::nullopt, std::make_exception_ptr(AppleAuthorizationError::unavailable()));
    };
}

}  // namespace quorin
