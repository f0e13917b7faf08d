// An account model on a virtual clock, with a scripted service, a store that
// can be made to fail, defaults in memory and every log line captured.
#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "QuorinAccount/AccountModel.hpp"
#include "QuorinDevice/KeychainItem.hpp"
#include "support/core/FakeDefaults.hpp"
#include "support/core/FakeServiceTransport.hpp"
#include "support/core/LogCapture.hpp"

namespace vornabel::test {

// A store whose reads and writes can be made to fail as the secret store does.
struct ScriptedAccountStore final : quorin::AccountStore {
    std::optional<quorin::StoredAccount> value;
    bool failLoad = false;
    bool failSave = false;
    int saves = 0;
    int loads = 0;
    std::vector<quorin::StorePrompt> prompts;  // of each save, in order

    std::optional<quorin::StoredAccount> load() override {
        ++loads;
        if (failLoad) throw quorin::KeychainFailure(quorin::keychain_status::notAvailable);
        return value;
    }
    void save(const std::optional<quorin::StoredAccount>& account) override {
        write(account, quorin::StorePrompt::never);
    }
    void saveAllowingPrompt(const std::optional<quorin::StoredAccount>& account) override {
        write(account, quorin::StorePrompt::allowed);
    }
    void write(const std::optional<quorin::StoredAccount>& account, quorin::StorePrompt prompt) {
        ++saves;
        prompts.push_back(prompt);
        if (failSave) throw quorin::KeychainFailure(quorin::keychain_status::interactionNotAllowed);
        value = account;
    }
};

// The boot clock of the tests: the executor's time plus the time spent asleep.
struct SleepingClock final : quorin::ContinuousClock {
    explicit SleepingClock(const quorin::ManualExecutor& main) : main(main) {}
    [[nodiscard]] double now() const override { return main.now() + asleep; }
    const quorin::ManualExecutor& main;
    double asleep = 0;
};

// A path monitor the test reports through.
struct FakePathMonitor final : quorin::PathMonitor {
    std::function<void(bool)> onUpdate;
    void start(std::function<void(bool)> update) override { onUpdate = std::move(update); }
    void cancel() override { onUpdate = nullptr; }
};

inline quorin::ClientIdentity accountIdentity(std::string version = "1.4", std::string channel = "direct") {
    return {"com.zelto.Vornabel", std::move(version), "77", {std::move(channel)}, quorin::ClientPlatform::macos};
}

inline quorin::StoredAccount sampleAccount(std::string token = "tok-A") {
    return {"ACCT1234-5678", std::move(token), "apple.user.1", "ada@example.com", "Ada"};
}

// A check-in answer: the status members at the top level beside "session".
inline std::string checkInBody(const std::string& session, const std::string& extra = {}) {
    std::string body = R"({"service":"quorin","productionVersion":"1.5","isPrerelease":false,"session":")" + session +
                       "\"";
    if (!extra.empty()) body += "," + extra;
    return body + "}";
}

class AccountModelTest : public ::testing::Test {
protected:
    using Model = quorin::AccountModel;

    std::shared_ptr<Model> make(quorin::ClientIdentity identity = accountIdentity(),
                                std::shared_ptr<quorin::NetworkConnectivity> connectivity = nullptr) {
        client_ = std::make_shared<quorin::QuorinClient>(
            quorin::QuorinConfiguration{"vornabel", *quorin::Url::parse("https://service.test"),
                                        "com.zelto.vornabel.auth"},
            std::move(identity), transport, [this] { return online; }, [this] { return main.now(); });
        Model::Dependencies d;
        d.client = client_;
        d.store = store;
        d.defaults = &defaults;
        d.storage = Model::Storage("Vornabel");
        d.device = {"DEVICE01-AAAA-BBBB", "Test Model", "macOS 12.1", "en_GB"};
        d.connectivity = std::move(connectivity);
        d.appName = "Vornabel";
        d.main = &main;
        d.continuousClock = &boot;
        d.wallClock = &wall;
        d.background = [this](std::function<void()> job) {
            if (holdJobs) jobs.push_back(std::move(job));
            else job();
        };
        d.appleCredentialState = credentialState;
        d.appleAuthorizer = authorizer;
        d.storeTimeLimit = storeLimit;
        d.promptTimeLimit = promptLimit;
        d.readDevice = readDevice;
        auto model = Model::make(std::move(d));
        // The restore's answer lands on the main executor (unless the test holds the jobs).
        main.runDue();
        return model;
    }

    void runJobs() {
        while (!jobs.empty()) {
            auto job = std::move(jobs.front());
            jobs.pop_front();
            job();
        }
        main.runDue();
    }

    void signedIn(const quorin::StoredAccount& account = sampleAccount()) { store->value = account; }

    // Persists and lets the store's answer land; none while the answer is held. The
    // answer may still come after this returns (held jobs), so it lands on the heap.
    std::optional<bool> persisted(Model& model, const std::optional<quorin::StoredAccount>& account,
                                  quorin::StorePrompt prompt = quorin::StorePrompt::never) {
        auto saved = std::make_shared<std::optional<bool>>();
        model.persist(account, prompt, [saved](bool ok) { *saved = ok; });
        main.runDue();
        return *saved;
    }

    // The message part of each account line.
    [[nodiscard]] std::vector<std::string> accountLines(
        std::optional<quorin::QuorinLogger::Level> level = std::nullopt) const {
        std::vector<std::string> out;
        for (const auto& line : capture.lines()) {
            if (line.category != "quorin.account" || (level && line.level != *level)) continue;
            const auto arrow = line.text.find("→ ");
            out.push_back(arrow == std::string::npos ? line.text : line.text.substr(arrow + 4));
        }
        return out;
    }
    [[nodiscard]] bool logged(const std::string& message) const {
        for (const auto& line : accountLines())
            if (line == message) return true;
        return false;
    }

    [[nodiscard]] bool suppressFlag() const {
        return defaults.boolean("Vornabel.suppressAccountRestore").value_or(false);
    }

    // The bearer token of a sent request, or nothing.
    [[nodiscard]] static std::optional<std::string> bearer(const quorin::UrlRequest& request) {
        auto value = request.value("Authorization");
        if (value && value->rfind("Bearer ", 0) == 0) return value->substr(7);
        return std::nullopt;
    }

    quorin::ManualExecutor main;
    SleepingClock boot{main};
    quorin::ManualClock wall{700'000'000};
    FakeDefaults defaults;
    std::shared_ptr<FakeServiceTransport> transport = std::make_shared<FakeServiceTransport>();
    bool online = true;
    std::shared_ptr<ScriptedAccountStore> store = std::make_shared<ScriptedAccountStore>();
    quorin::AppleCredentialStateQuery credentialState;
    quorin::AppleAuthorizer authorizer;
    bool holdJobs = false;
    double storeLimit = 10;
    double promptLimit = 300;
    std::function<std::optional<quorin::DeviceDescription>()> readDevice;
    std::deque<std::function<void()>> jobs;
    LogCapture capture;
    std::shared_ptr<quorin::QuorinClient> client_;
};

}  // namespace vornabel::test
