/*
 * Turns a UrlRequest into one CurlExchange, runs it through performCurl under the configured
 * address policy, and returns the result as a TransportResponse. The body is collected in memory
 * as it arrives, cancellation is polled from the caller's token, and both time-outs come from
 * timeouts().
 */
#include "QuorinTransport/CurlTransport.hpp"

#include <algorithm>
#include <system_error>

#include "QuorinTransport/CurlExchange.hpp"
#include "QuorinTransport/URLError.hpp"

namespace quorin {

CurlTransport::CurlTransport() : CurlTransport(Config{}) {}

CurlTransport::CurlTransport(Config config) : config_(config) {}

double CurlTransport::uploadTimeout(const std::filesystem::path& file) {
    std::error_code ec;
    const auto size = std::filesystem::file_size(file, ec);
    const double bytes = ec ? 0.0 : static_cast<double>(size);
    // Allows 32 KiB per second with a floor of 60 s. A 10 MiB file (10,485,760 bytes) gets 320 s,
    // a 1 MiB file gets 60 s, and a file whose size cannot be read counts as 0 bytes and gets 60
    // s.
    return std::max(bytes / 32'768.0, 60.0);
}

CurlTransport::Timeouts CurlTransport::timeouts(const UrlRequest& request,
                                                const std::optional<std::filesystem::path>& uploading) {
    const double interval = request.timeoutInterval();
    // Without an upload both limits equal the request's interval; an upload changes only the
    // total.
    return Timeouts{interval, uploading ? uploadTimeout(*uploading) : interval};
}

TransportResponse CurlTransport::send(const UrlRequest& request, const std::optional<std::filesystem::path>& uploading,
                                      const CancellationToken& task) {
    if (!request.url()) throw URLError(URLError::badURL);
    const Timeouts limits = timeouts(request, uploading);
    CurlExchange exchange;
    exchange.url = request.url()->absoluteString();
    exchange.method = request.httpMethod().value_or("GET");
    exchange.headers = request.allHeaderFields();
    exchange.body = request.httpBody();
    exchange.upload = uploading;
    // The connect limit reuses the idle limit.
    exchange.connectTimeout = limits.idle;
    exchange.idleTimeout = limits.idle;
    exchange.totalTimeout = limits.total;
    exchange.maxBodyBytes = config_.maxBodyBytes;

    std::string body;
    const CurlAnswer answer = performCurl(
        exchange, config_.policy,
        [&body](const char* bytes, std::size_t count) {
            body.append(bytes, count);
            return true;
        },
        [&task] { return task.isCancelled(); });
    // A status of 0 means the exchange ended without an HTTP answer.
    if (answer.status <= 0) throw URLError(URLError::badServerResponse);

    // Lower-cased names; a later field replaces an earlier one of the same name.
    std::map<std::string, std::string> headers;
    // Keys are lower-cased, so two fields named "ETag" and "etag" keep only the later value.
    for (const auto& [name, value] : answer.headers) headers[lowercasedAscii(name)] = value;
    TransportResponse response;
    response.status = answer.status;
    response.headers = std::move(headers);
    response.body = std::move(body);
    return response;
}

}  // namespace quorin
