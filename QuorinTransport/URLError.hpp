// A transfer that did not complete, shaped like the URL-loading errors callers
// tell apart (a time-out and a cancellation stay distinct). The message is a
// sentence a screen may show; logs print only the type, domain and code.
#pragma once

#include <cstdint>
#include <string>

#include "QuorinCore/Logging/CoreError.hpp"

namespace quorin {

class URLError final : public CoreError {
public:
    enum Code : std::int64_t {
        unknown = -1,
        cancelled = -999,
        badURL = -1000,
        timedOut = -1001,
        unsupportedURL = -1002,
        cannotFindHost = -1003,
        cannotConnectToHost = -1004,
        networkConnectionLost = -1005,
        resourceUnavailable = -1008,
        badServerResponse = -1011,
        dataLengthExceedsMaximum = -1103,
        fileDoesNotExist = -1100,
        secureConnectionFailed = -1200,
        serverCertificateUntrusted = -1202,
    };

    explicit URLError(Code code);

    [[nodiscard]] std::string typeName() const override { return "Foundation.URLError"; }
    [[nodiscard]] std::optional<std::string> domain() const override { return std::string("NSURLErrorDomain"); }
    [[nodiscard]] std::int64_t code() const override { return code_; }

private:
    Code code_;
};

}  // namespace quorin
