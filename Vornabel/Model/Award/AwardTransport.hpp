// How the award video service moves bytes: one GET of an address into a sink.
// The app uses libcurl; tests use a fake or a loopback server. A transport call
// blocks its own thread, never the service's worker.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

namespace vornabel {

// Where a body goes while it arrives; false stops the transfer.
class BodySink {
public:
    virtual ~BodySink() = default;
    virtual bool write(const char* bytes, std::size_t count) = 0;
};

struct TransferRequest {
    std::string url;
    // Fetch from the server, never from any local copy (the indexes).
    bool reloadIgnoringCache = false;
    // Whole exchange for the indexes; for videos only the connection and a stall
    // limit apply, like the platform's defaults.
    std::optional<double> timeoutSeconds;
    // A body longer than this fails with dataLengthExceedsMaximum.
    std::uint64_t maxBytes = 0;
};

struct TransferResponse {
    // None when the answer is not an HTTP response.
    std::optional<int> httpStatus;
};

class AwardTransport {
public:
    virtual ~AwardTransport() = default;
    // Blocks until the body has gone to the sink. Throws TransferError; stops
    // soon after `cancel` becomes true.
    virtual TransferResponse get(const TransferRequest& request, BodySink& sink,
                                 const std::atomic<bool>& cancel) = 0;
};

}  // namespace vornabel
