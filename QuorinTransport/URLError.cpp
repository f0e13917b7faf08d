/*
 * Gives each URLError code its sentence for the user, which is fixed at construction as the
 * CoreError message, while the numeric code is kept separately.
 */
#include "QuorinTransport/URLError.hpp"

namespace quorin {
namespace {

// Maps a code to the message handed to CoreError. The sentence is chosen only by the switch, and
// anything that leaves it ends at the generic sentence below.
std::string textOf(URLError::Code code) {
    switch (code) {
        case URLError::cancelled: return "cancelled";
        case URLError::badURL: return "unsupported URL";
        case URLError::timedOut: return "The request timed out.";
        case URLError::unsupportedURL: return "unsupported URL";
        case URLError::cannotFindHost: return "A server with the specified hostname could not be found.";
        case URLError::cannotConnectToHost: return "Could not connect to the server.";
        case URLError::networkConnectionLost: return "The network connection was lost.";
        case URLError::resourceUnavailable: return "The requested resource is unavailable.";
        case URLError::badServerResponse: return "The server returned a bad response.";
        case URLError::dataLengthExceedsMaximum: return "The resource exceeds the maximum size.";
        case URLError::fileDoesNotExist: return "The requested file does not exist.";
        case URLError::secureConnectionFailed:
            return "An SSL error has occurred and a secure connection to the server cannot be made.";
        case URLError::serverCertificateUntrusted: return "The certificate for this server is invalid.";
        // unknown breaks out instead of returning, so it shares the fallback with any value the
        // enum names do not cover, such as URLError::Code(-42).
        case URLError::unknown: break;
    }
    return "An unknown error occurred.";
}

}  // namespace

// The text is computed before the base is built, so the base's message matches the code from
// construction on.
URLError::URLError(Code code) : CoreError(textOf(code)), code_(code) {}

}  // namespace quorin
