#include "Vornabel/Model/Award/AwardErrors.hpp"

#include <cerrno>

namespace vornabel {

namespace {

std::string transferText(TransferError::Code code) {
    switch (code) {
        case TransferError::cancelled: return "cancelled";
        case TransferError::badURL: return "unsupported URL";
        case TransferError::timedOut: return "The request timed out.";
        case TransferError::unsupportedURL: return "unsupported URL";
        case TransferError::cannotFindHost: return "A server with the specified hostname could not be found.";
        case TransferError::cannotConnectToHost: return "Could not connect to the server.";
        case TransferError::networkConnectionLost: return "The network connection was lost.";
        case TransferError::resourceUnavailable: return "The requested resource is unavailable.";
        case TransferError::dataLengthExceedsMaximum: return "The resource exceeds the maximum size.";
        case TransferError::secureConnectionFailed:
            return "An SSL error has occurred and a secure connection to the server cannot be made.";
        case TransferError::serverCertificateUntrusted:
            return "The certificate for this server is invalid.";
        case TransferError::unknown: break;
    }
    return "An unknown error occurred.";
}

std::int64_t fileCode(int e) {
    switch (e) {
        case EACCES:
        case EPERM:
        case EROFS: return 513;  // no permission to write
        case ENOSPC:
        case EDQUOT: return 640;  // out of space
        default: return 512;      // unknown write failure
    }
}

std::string fileText(int e) {
    switch (fileCode(e)) {
        case 513: return "You don’t have permission to save the file.";
        case 640: return "The file couldn’t be saved because there isn’t enough space.";
        default: return "The file couldn’t be saved.";
    }
}

}  // namespace

TransferError::TransferError(Code code) : CoreError(transferText(code)), code_(code) {}

CacheFileError::CacheFileError(int errnoValue)
    : CoreError(fileText(errnoValue)), errno_(errnoValue), code_(fileCode(errnoValue)) {}

}  // namespace vornabel
