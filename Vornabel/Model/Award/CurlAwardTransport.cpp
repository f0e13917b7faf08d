/*
 * Adapts AwardTransport to quorin::performCurl. The request's address, size cap, timeouts and
 * no-cache flag become a CurlExchange; body chunks go straight to the sink, and the cancel flag is
 * polled through a callback.
 */
#include "Vornabel/Model/Award/CurlAwardTransport.hpp"

#include "QuorinTransport/CurlExchange.hpp"
#include "Vornabel/Model/Award/AwardErrors.hpp"

namespace vornabel {

CurlAwardTransport::CurlAwardTransport(AddressPolicy policy) : policy_(policy) {}

TransferResponse CurlAwardTransport::get(const TransferRequest& request, BodySink& sink,
                                         const std::atomic<bool>& cancel) {
    quorin::CurlExchange exchange;
    exchange.url = request.url;
    exchange.maxBodyBytes = request.maxBytes;
    exchange.connectTimeout = static_cast<double>(connectTimeout);
    // Indexes get a limit for the whole exchange; videos only a stall limit.
    if (request.timeoutSeconds)
        exchange.totalTimeout = *request.timeoutSeconds;
    else
        exchange.idleTimeout = static_cast<double>(stallTimeout);
    // Asks caches along the way to revalidate with the server rather than answer from a stored
    // copy.
    if (request.reloadIgnoringCache) exchange.headers.emplace_back("Cache-Control", "no-cache");
    const auto answer = quorin::performCurl(
        exchange, policy_, [&sink](const char* bytes, std::size_t count) { return sink.write(bytes, count); },
        [&cancel] { return cancel.load(); });
    // A status of zero or below is reported as an answer that is not HTTP, so httpStatus stays
    // empty.
    if (answer.status <= 0) return TransferResponse{std::nullopt};
    return TransferResponse{answer.status};
}

}  // namespace vornabel
