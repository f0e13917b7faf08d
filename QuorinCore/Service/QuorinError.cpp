/*
 * Turns service failures and failed pre-upload checks into two texts. One is a sentence for
 * people, built by the userTextOf helpers. The other is a log-safe description that names only the
 * kind and, for status failures, the HTTP code, never the transport reason. Each constructor hands
 * the people's sentence to CoreError, and userText() rebuilds it from the stored fields, so both
 * give the same words. DiagnosticDescription measures and trims problem descriptions in UTF-16
 * units without splitting grapheme clusters.
 */
#include "QuorinCore/Service/QuorinError.hpp"

#include "QuorinCore/Values/TextSupport.hpp"

namespace quorin {
namespace {

// Five status codes have their own sentence; any other code is named in the text, so 500 gives
// "…(HTTP 500).".
std::string userTextOfStatus(int code) {
    switch (code) {
        case 401: return "Your sign-in expired. Sign in with Apple again.";
        case 403: return "This is not available for this version of the app.";
        case 413: return "The log archive is too large to send. Choose a shorter timeframe and try again.";
        case 429: return "Too many requests. Wait a little and try again.";
        case 503: return "The service is not available right now. Try again later.";
        default:
            return "The service could not complete the request (HTTP " + std::to_string(code) + ").";
    }
}

std::string userTextOf(QuorinError::Kind kind, int status, const std::string& reason) {
    switch (kind) {
        case QuorinError::Kind::status: return userTextOfStatus(status);
        case QuorinError::Kind::transport:
            // Only this exact reason text picks the slow-upload sentence; any other transport
            // reason, an empty one included, gets the unreachable-service sentence.
            if (reason == "upload timed out")
                return "The log archive took too long to send. Try again on a faster connection, or choose a shorter timeframe.";
            return "The service cannot be reached. You can continue offline.";
        case QuorinError::Kind::invalidResponse:
            return "The service gave an answer this version does not understand.";
    }
    return {};
}

std::string userTextOf(DiagnosticsInputError::Kind kind) {
    switch (kind) {
        case DiagnosticsInputError::Kind::emptyArchive:
            return "The log archive is empty or could not be read. Try again.";
        case DiagnosticsInputError::Kind::archiveTooLarge:
            return "The log archive is too large to send. Choose a shorter timeframe and try again.";
        case DiagnosticsInputError::Kind::descriptionTooLong:
            return "The description is too long. Shorten it and try again.";
    }
    return {};
}

}  // namespace

QuorinError::QuorinError(Kind kind, int status, std::string reason)
    : CoreError(userTextOf(kind, status, reason)), kind_(kind), status_(status), reason_(std::move(reason)) {}

std::string QuorinError::userText() const { return userTextOf(kind_, status_, reason_); }

std::string QuorinError::safeDescription() const {
    switch (kind_) {
        case Kind::status: return "QuorinError.status(" + std::to_string(status_) + ")";
        case Kind::transport: return "QuorinError.transport";
        case Kind::invalidResponse: return "QuorinError.invalidResponse";
    }
    return {};
}

DiagnosticsInputError::DiagnosticsInputError(Kind kind) : CoreError(userTextOf(kind)), kind_(kind) {}

std::string DiagnosticsInputError::userText() const { return userTextOf(kind_); }

std::string DiagnosticsInputError::safeDescription() const {
    switch (kind_) {
        case Kind::emptyArchive: return "DiagnosticsInputError.emptyArchive";
        case Kind::archiveTooLarge: return "DiagnosticsInputError.archiveTooLarge";
        case Kind::descriptionTooLong: return "DiagnosticsInputError.descriptionTooLong";
    }
    return {};
}

// Counts UTF-16 code units, not bytes or characters: a precomposed "é" is 2 UTF-8 bytes but 1
// unit, and a character outside the Basic Multilingual Plane counts 2.
std::size_t DiagnosticDescription::length(std::string_view utf8) { return utf16Length(utf8); }

// Adds whole clusters while the running UTF-16 total stays within maxLength and stops at the first
// one that would pass it, so no cluster is cut; end tracks the same prefix in UTF-8 bytes.
// Example: 3999 ASCII letters followed by a two-unit emoji give 3999 + 2 > 4000, so the result is
// the 3999 letters.
std::string DiagnosticDescription::clamped(std::string_view utf8) {
    std::size_t total = 0;
    std::size_t end = 0;
    for (const auto& cluster : graphemeClusters(utf8)) {
        const std::size_t units = utf16Length(cluster);
        if (total + units > maxLength) break;
        total += units;
        end += cluster.size();
    }
    return std::string(utf8.substr(0, end));
}

}  // namespace quorin
