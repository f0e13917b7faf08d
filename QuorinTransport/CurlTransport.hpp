// The transport the application ships: each request is one independent libcurl
// exchange (no cookies, no cache, no connection reuse, redirects handed back
// as they are). Failures come back as URLError, untranslated.
#pragma once

#include <cstdint>

#include "QuorinTransport/AddressPolicy.hpp"
#include "QuorinTransport/QuorinTransport.hpp"

namespace quorin {

class CurlTransport final : public QuorinTransport {
public:
    struct Config {
        AddressPolicy policy;
        // Service answers are small documents; a larger body is refused.
        std::uint64_t maxBodyBytes = 16u << 20;
    };

    CurlTransport();
    explicit CurlTransport(Config config);

    [[nodiscard]] TransportResponse send(const UrlRequest& request, const std::optional<std::filesystem::path>& uploading,
                                         const CancellationToken& task) override;

    struct Timeouts {
        double idle = 0;   // the longest wait for data
        double total = 0;  // the whole exchange
        friend bool operator==(const Timeouts&, const Timeouts&) = default;
    };
    // The request's own interval for both; an upload gets max(size ÷ 32 KiB, 60) s in all.
    [[nodiscard]] static Timeouts timeouts(const UrlRequest& request, const std::optional<std::filesystem::path>& uploading);
    [[nodiscard]] static double uploadTimeout(const std::filesystem::path& file);

private:
    Config config_;
};

}  // namespace quorin
