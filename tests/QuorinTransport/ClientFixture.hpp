// A client of a test service over the scripted transport, with a clock the
// transport can move and a switch for the network.
#pragma once

#include <atomic>
#include <memory>

#include <gtest/gtest.h>

#include "QuorinTransport/QuorinClient.hpp"
#include "support/core/FakeServiceTransport.hpp"
#include "support/core/LogCapture.hpp"

namespace vornabel::test {

// The identity for the clients built here; only the channel varies. The fixed macos platform is
// what the loopback test later reads back in the X-Quorin-Platform header.
inline quorin::ClientIdentity testIdentity(std::string channel = "direct") {
    return {"com.zelto.Vornabel", "1.4", "77", {std::move(channel)}, quorin::ClientPlatform::macos};
}

inline quorin::QuorinConfiguration testConfiguration() {
    return {"vornabel", *quorin::Url::parse("https://service.test"), "com.zelto.vornabel.auth"};
}

class ClientFixture : public ::testing::Test {
protected:
    // Each call builds a new client over `transport_` as it stands at that moment, so tests that
    // replace `transport_` must make their client afterwards. The lambdas capture `this` and read
    // the atomics on every call, so flipping `online_` or moving `now_` takes effect in the middle
    // of a request. The client must not outlive the fixture.
    quorin::QuorinClient makeClient(quorin::ClientIdentity identity = testIdentity()) {
        return quorin::QuorinClient(testConfiguration(), std::move(identity), transport_, [this] { return online_.load(); },
                                    [this] { return now_.load(); });
    }
    // Keeps only lines in the quorin.transport category, in capture order.
    std::vector<std::string> logTexts() const {
        std::vector<std::string> out;
        for (const auto& line : capture_.lines())
            if (line.category == "quorin.transport") out.push_back(line.text);
        return out;
    }
    // The message part of each transport line, after the arrow.
    std::vector<std::pair<quorin::QuorinLogger::Level, std::string>> logMessages() const {
        std::vector<std::pair<quorin::QuorinLogger::Level, std::string>> out;
        for (const auto& line : capture_.lines()) {
            if (line.category != "quorin.transport") continue;
            // The arrow is three bytes in UTF-8, and with the space that makes four, hence `arrow
            // + 4`; a line without an arrow is kept whole.
            const auto arrow = line.text.find("→ ");
            out.emplace_back(line.level, arrow == std::string::npos ? line.text : line.text.substr(arrow + 4));
        }
        return out;
    }

    // Some tests replace this pointer between rounds so that `sent()` counts one round only.
    std::shared_ptr<FakeServiceTransport> transport_ = std::make_shared<FakeServiceTransport>();
    std::atomic<bool> online_{true};
    // Seconds on the client's clock, starting at 100; `onSend` hooks advance it to produce the
    // durations that appear in log lines.
    std::atomic<double> now_{100};
    LogCapture capture_;
};

}  // namespace vornabel::test
