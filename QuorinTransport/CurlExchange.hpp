// One HTTP exchange over libcurl, the way every transfer of this program runs:
// one easy handle per exchange, no redirects followed, no cookies, certificates
// and host names verified, and only addresses the policy allows. Failures are
// URLError values, so a time-out and a cancellation stay distinguishable.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "QuorinTransport/AddressPolicy.hpp"

namespace quorin {

struct CurlExchange {
    std::string url;
    std::string method = "GET";
    std::vector<std::pair<std::string, std::string>> headers;
    std::optional<std::string> body;              // sent as it is
    std::optional<std::filesystem::path> upload;  // streamed from the file as the body
    std::optional<double> connectTimeout;         // seconds
    std::optional<double> idleTimeout;            // the longest wait without any bytes moving
    std::optional<double> totalTimeout;           // the whole exchange
    std::uint64_t maxBodyBytes = 0;               // 0: no limit
};

struct CurlAnswer {
    int status = 0;  // 0 when the answer was not HTTP
    // As received, in order; names as the server wrote them.
    std::vector<std::pair<std::string, std::string>> headers;
};

// Blocks until the exchange ends. The body goes to `onBody` piece by piece (false
// stops the transfer as cancelled); `isCancelled` is polled while it runs.
// Throws URLError.
CurlAnswer performCurl(const CurlExchange& exchange, const AddressPolicy& policy,
                       const std::function<bool(const char*, std::size_t)>& onBody,
                       const std::function<bool()>& isCancelled);

}  // namespace quorin
