// A scripted transport and a service over a temporary cache folder.
#pragma once

#include <chrono>
#include <condition_variable>
#include <future>
#include <map>
#include <mutex>

#include <gtest/gtest.h>

#include "QuorinCore/Platform/RandomSource.hpp"
#include "Vornabel/Model/Award/AwardErrors.hpp"
#include "Vornabel/Model/Award/VLAwardService.hpp"
#include "Vornabel/Model/Store/VLProfile.hpp"
#include "support/core/TestEnvironment.hpp"

namespace vornabel::test {

// Holds a transfer until opened.
class Gate {
public:
    // The flag is set under the lock and the waiters are woken after it is released. Once open,
    // the gate never closes again, so every later wait returns at once.
    void open() {
        {
            std::lock_guard guard(lock_);
            open_ = true;
        }
        signal_.notify_all();
    }
    // Waits in 10 ms slices rather than only on the condition, because cancel is an atomic set by
    // someone who does not notify this condition variable. A cancelled transfer therefore leaves
    // within about 10 ms.
    void wait(const std::atomic<bool>& cancel) {
        std::unique_lock guard(lock_);
        while (!open_ && !cancel.load()) signal_.wait_for(guard, std::chrono::milliseconds(10));
    }

private:
    std::mutex lock_;
    std::condition_variable signal_;
    bool open_ = false;
};

// Answers requests from scripted replies keyed by exact URL and records every request, including
// ones that have no reply. One mutex guards all the maps and lists, so tests can read the records
// while transfers are still running.
class FakeTransport final : public AwardTransport {
public:
    struct Reply {
        std::optional<int> status = 200;  // none: not an HTTP answer
        std::string body;
        // When set, this error is thrown before any body bytes are written.
        std::optional<TransferError::Code> error;
        // When set, the transfer waits on this gate before doing anything else.
        std::shared_ptr<Gate> gate;
    };

    // Replaces any reply already set for the same URL.
    void set(const std::string& url, Reply reply) {
        std::lock_guard guard(lock_);
        replies_[url] = std::move(reply);
    }
    void remove(const std::string& url) {
        std::lock_guard guard(lock_);
        replies_.erase(url);
    }
    [[nodiscard]] std::vector<std::string> requests() const {
        std::lock_guard guard(lock_);
        return requests_;
    }
    [[nodiscard]] int count(const std::string& url) const {
        std::lock_guard guard(lock_);
        return static_cast<int>(std::count(requests_.begin(), requests_.end(), url));
    }
    [[nodiscard]] std::vector<TransferRequest> requestDetails() const {
        std::lock_guard guard(lock_);
        return details_;
    }

    // First the request is recorded, then its reply is looked up; an unknown URL throws
    // cannotConnectToHost. The reply is copied out so the lock is released before a gated wait,
    // which lets other requests proceed. After the gate come the cancel check and the scripted
    // error. The body is then written in 7-byte pieces (20 bytes arrive as 7, 7, 6), and a sink
    // that returns false turns into a cancellation.
    TransferResponse get(const TransferRequest& request, BodySink& sink, const std::atomic<bool>& cancel) override {
        Reply reply;
        {
            std::lock_guard guard(lock_);
            requests_.push_back(request.url);
            details_.push_back(request);
            auto it = replies_.find(request.url);
            if (it == replies_.end()) throw TransferError(TransferError::cannotConnectToHost);
            reply = it->second;
        }
        if (reply.gate) reply.gate->wait(cancel);
        if (cancel.load()) throw TransferError(TransferError::cancelled);
        if (reply.error) throw TransferError(*reply.error);
        // Delivered in small pieces, as a network would.
        for (std::size_t at = 0; at < reply.body.size(); at += 7)
            if (!sink.write(reply.body.data() + at, std::min<std::size_t>(7, reply.body.size() - at)))
                throw TransferError(TransferError::cancelled);
        // The status may be empty, which stands for an answer that is not HTTP.
        return TransferResponse{reply.status};
    }

private:
    mutable std::mutex lock_;
    std::map<std::string, Reply> replies_;
    std::vector<std::string> requests_;
    std::vector<TransferRequest> details_;
};

inline constexpr const char* kSite = "https://videos.test";

// Turns the callback API into a blocking call. The promise is shared with the callback, so it
// stays alive even if the callback runs after await has returned. The 20-second limit turns a lost
// completion into a test failure instead of a hang.
template <class T>
AwardOutcome<T> await(const std::function<void(AwardService::Completion<T>)>& call) {
    auto promise = std::make_shared<std::promise<AwardOutcome<T>>>();
    auto future = promise->get_future();
    call([promise](AwardOutcome<T> outcome) { promise->set_value(std::move(outcome)); });
    if (future.wait_for(std::chrono::seconds(20)) != std::future_status::ready) {
        ADD_FAILURE() << "the service never answered";
        return AwardOutcome<T>::failure(std::make_exception_ptr(std::runtime_error("timed out")));
    }
    return future.get();
}

// The domain, code and description of an outcome's error ("" when it has none).
template <class T>
std::tuple<std::string, std::int64_t, std::string> errorOf(const AwardOutcome<T>& outcome) {
    // An outcome without an error yields ("", 0, ""). A CoreError yields its domain (empty when
    // absent), code and description, and any other exception yields "?" and 0.
    if (!outcome.error) return {"", 0, ""};
    try {
        std::rethrow_exception(outcome.error);
    } catch (const quorin::CoreError& e) {
        return {e.domain().value_or(""), e.code(), e.what()};
    } catch (const std::exception& e) {
        return {"?", 0, e.what()};
    }
}

inline Profile profileWith(const std::string& avatar) {
    Profile p;
    p.name = "Ada";
    p.avatarSymbolName = avatar;
    return p;
}

// Each test gets its own temporary folder. Videos land in cache()/AwardVideos and wrong-answer
// videos in cache()/WrongVideos. The service is built on first use, so a test can set noCaches_ or
// maxIndexBytes_ before its first call.
class AwardServiceTest : public ::testing::Test {
protected:
    std::filesystem::path cache() const { return dir_.path() / "cache" / "vornabel"; }
    std::filesystem::path awardFile(const std::string& name) const { return cache() / "AwardVideos" / name; }
    std::filesystem::path wrongFile(const std::string& name) const { return cache() / "WrongVideos" / name; }
    std::string awardsUrl() const { return std::string(kSite) + "/appstuff/awards/awards.json"; }
    std::string wrongUrl() const { return std::string(kSite) + "/appstuff/wrong/wrong.json"; }
    static std::string video(const std::string& name) { return std::string(kSite) + "/v/" + name; }

    AwardService& service() {
        if (!service_) {
            AwardService::Config config;
            config.webBaseUrl = kSite;
            // The service calls this function to find its cache folder, so noCaches_ is read when
            // it is called, not when the service is built.
            config.cachesDirectory = [this]() -> std::optional<std::filesystem::path> {
                if (noCaches_) return std::nullopt;
                return cache();
            };
            config.maxIndexBytes = maxIndexBytes_;
            // The transport is shared, but the random source is passed by reference and owned by
            // the fixture. That is why service_ is declared after random_.
            service_ = std::make_unique<AwardService>(transport_, config, *random_);
        }
        return *service_;
    }
    // A fresh service (empty memos) over the same cache and transport.
    void restart() { service_.reset(); }

    // Each helper blocks through await until the service completes, so tests read like
    // straight-line code.
    AwardOutcome<std::filesystem::path> fetchAward(const std::string& avatar, double accuracy) {
        return await<std::filesystem::path>(
            [&](auto done) { service().fetchAwardVideoUrl(profileWith(avatar), accuracy, done); });
    }
    AwardOutcome<std::filesystem::path> fetchWrong() {
        return await<std::filesystem::path>([&](auto done) { service().fetchWrongVideoURL(done); });
    }
    AwardOutcome<AwardService::Done> preload(const std::string& avatar) {
        return await<AwardService::Done>([&](auto done) { service().preloadForProfile(profileWith(avatar), done); });
    }
    AwardOutcome<AwardService::Done> preloadWrong() {
        return await<AwardService::Done>([&](auto done) { service().preloadWrong(done); });
    }
    AwardOutcome<std::vector<TheaterVideo>> theater() {
        return await<std::vector<TheaterVideo>>([&](auto done) { service().theaterVideos(done); });
    }
    AwardOutcome<std::filesystem::path> cached(const std::string& url) {
        return await<std::filesystem::path>([&](auto done) { service().cachedAwardVideo(url, done); });
    }

    void serveAwards(const std::string& json) { transport_->set(awardsUrl(), {200, json, {}, {}}); }
    void serveWrong(const std::string& json) { transport_->set(wrongUrl(), {200, json, {}, {}}); }
    // The default body "bytes of <name>" lets a test read a cached file and tell which download
    // produced it.
    void serveVideo(const std::string& name, const std::string& body = "") {
        transport_->set(video(name), {200, body.empty() ? "bytes of " + name : body, {}, {}});
    }
    static void putFile(const std::filesystem::path& file, const std::string& bytes) {
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << bytes;
    }
    static std::string readFile(const std::filesystem::path& file) {
        std::ifstream in(file, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    TempDir dir_;
    std::shared_ptr<FakeTransport> transport_ = std::make_shared<FakeTransport>();
    std::unique_ptr<quorin::RandomSource> random_ = std::make_unique<quorin::SystemRandomSource>();
    bool noCaches_ = false;
    // The default index cap is 1 << 20 = 1,048,576 bytes. The service takes it from here only when
    // it is first built.
    std::uint64_t maxIndexBytes_ = 1u << 20;
    // Members are destroyed in reverse order, so the service goes first, ending its transfers
    // while the transport and random source still exist.
    std::unique_ptr<AwardService> service_;
};

}  // namespace vornabel::test
