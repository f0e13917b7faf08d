// The account bridge of a test application: the service is a loopback port
// that refuses at once (or a test server), the session lives in memory and the
// device is a fixed record, so no test reaches the network or the secret store.
#pragma once

#include <memory>
#include <string>

#include "QuorinTransport/CurlTransport.hpp"
#include "Vornabel/App/Account/VLAccount.hpp"

namespace vornabel::test {

inline VLAccountSetup testAccountSetup(const std::string& baseURL = "https://127.0.0.1:9",
                                       std::shared_ptr<quorin::AccountStore> store = nullptr) {
    VLAccountSetup setup;
    setup.configuration = {"vornabel", *quorin::Url::parse(baseURL), "com.zelto.vornabel.auth"};
    setup.identity = {"com.zelto.Vornabel", "1.0.0", "1", quorin::DistributionChannel::direct(),
                      quorin::ClientPlatform::macos};
    quorin::CurlTransport::Config config;
    config.policy.allowLoopbackHttp = true;
    setup.transport = std::make_shared<quorin::CurlTransport>(config);
    setup.store = store ? std::move(store) : std::make_shared<quorin::InMemoryAccountStore>();
    setup.device = quorin::DeviceDescription{"TESTDEVICE-0000", "Test Machine", "macOS 12.0", "en_GB"};
    return setup;
}

inline std::function<std::unique_ptr<VLAccount>()> testAccount(VLAccountSetup setup = testAccountSetup()) {
    return [setup] { return VLAccount::make(setup); };
}

}  // namespace vornabel::test
