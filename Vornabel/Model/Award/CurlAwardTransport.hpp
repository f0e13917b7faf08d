// The award video transfers over libcurl: one easy handle per exchange, no
// redirects, no cookies, certificates and host names verified, and only the
// addresses the policy allows (https; plain http to loopback only in tests).
#pragma once

#include "Vornabel/Model/Award/AwardIndex.hpp"
#include "Vornabel/Model/Award/AwardTransport.hpp"

namespace vornabel {

class CurlAwardTransport final : public AwardTransport {
public:
    explicit CurlAwardTransport(AddressPolicy policy = {});

    TransferResponse get(const TransferRequest& request, BodySink& sink, const std::atomic<bool>& cancel) override;

    // Connection and stall limits of video downloads (seconds).
    static constexpr long connectTimeout = 30;
    static constexpr long stallTimeout = 60;

private:
    AddressPolicy policy_;
};

}  // namespace vornabel
