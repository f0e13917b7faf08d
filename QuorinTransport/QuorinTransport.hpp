// The one narrow interface every service request travels through: a finished
// request (and optionally a file whose bytes are its body) in, one HTTP answer
// out. A transport knows nothing of the service, tokens, JSON or being offline.
#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "QuorinCore/Net/Url.hpp"
#include "QuorinTransport/TaskCancellation.hpp"

namespace quorin {

// An HTTP request: address, method, header fields in the order they were set,
// optional body bytes and the time-out interval (seconds).
class UrlRequest {
public:
    UrlRequest() = default;
    explicit UrlRequest(std::optional<Url> url, double timeoutInterval = 60)
        : url_(std::move(url)), timeoutInterval_(timeoutInterval) {}

    [[nodiscard]] const std::optional<Url>& url() const { return url_; }
    // Nothing when no method was set; senders use GET then.
    [[nodiscard]] const std::optional<std::string>& httpMethod() const { return method_; }
    void setHttpMethod(std::string method) { method_ = std::move(method); }
    [[nodiscard]] double timeoutInterval() const { return timeoutInterval_; }
    void setTimeoutInterval(double seconds) { timeoutInterval_ = seconds; }
    [[nodiscard]] const std::optional<std::string>& httpBody() const { return body_; }
    void setHttpBody(std::string body) { body_ = std::move(body); }

    // Names compare without regard to case; setting a name again replaces its value in place.
    void setValue(std::string value, std::string_view field);
    [[nodiscard]] std::optional<std::string> value(std::string_view field) const;
    [[nodiscard]] const std::vector<std::pair<std::string, std::string>>& allHeaderFields() const {
        return headers_;
    }

private:
    std::optional<Url> url_;
    std::optional<std::string> method_;
    double timeoutInterval_ = 60;
    std::optional<std::string> body_;
    std::vector<std::pair<std::string, std::string>> headers_;
};

[[nodiscard]] std::string lowercasedAscii(std::string_view text);

// One HTTP answer. Header names are kept lower-case.
struct TransportResponse {
    int status = 0;
    std::map<std::string, std::string> headers;
    std::string body;

    TransportResponse() = default;
    // Lower-cases every name; of two names that become equal, the first one met is kept.
    TransportResponse(int status, const std::vector<std::pair<std::string, std::string>>& headers, std::string body);

    // The value under the name in any case, or nothing.
    [[nodiscard]] std::optional<std::string> header(std::string_view name) const;

    friend bool operator==(const TransportResponse&, const TransportResponse&) = default;
};

class QuorinTransport {
public:
    virtual ~QuorinTransport() = default;
    // Exactly one exchange; blocks the calling thread. Failures of the transfer
    // (URLError, CancellationError) reach the caller untranslated.
    [[nodiscard]] virtual TransportResponse send(const UrlRequest& request,
                                                 const std::optional<std::filesystem::path>& uploading,
                                                 const CancellationToken& task) = 0;
};

}  // namespace quorin
