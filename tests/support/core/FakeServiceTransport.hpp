// A transport that answers from a script and remembers every request it got.
#pragma once

#include <deque>
#include <exception>
#include <functional>
#include <mutex>
#include <optional>
#include <utility>
#include <vector>

#include "QuorinTransport/QuorinTransport.hpp"

namespace vornabel::test {

// Each send records the request, then consumes the oldest scripted outcome. When the script is
// empty it answers 200 with body "{}", so a test scripts only the replies it cares about.
class FakeServiceTransport final : public quorin::QuorinTransport {
public:
    // One recorded call: the request, and the file it was uploading, if any.
    struct Sent {
        quorin::UrlRequest request;
        std::optional<std::filesystem::path> uploading;
    };
    // A reply, or a failure to throw instead.
    struct Outcome {
        quorin::TransportResponse response;
        // When non-null, send rethrows this instead of returning response.
        std::exception_ptr failure;
    };

    void reply(int status, std::string body, std::vector<std::pair<std::string, std::string>> headers = {}) {
        std::lock_guard guard(lock_);
        script_.push_back(Outcome{quorin::TransportResponse(status, headers, std::move(body)), nullptr});
    }
    template <class E>
    void fail(E error) {
        std::lock_guard guard(lock_);
        script_.push_back(Outcome{{}, std::make_exception_ptr(std::move(error))});
    }
    // Runs inside each send, before the reply (advance a clock, cancel the task …).
    void onSend(std::function<void()> hook) { hook_ = std::move(hook); }

    quorin::TransportResponse send(const quorin::UrlRequest& request,
                                   const std::optional<std::filesystem::path>& uploading,
                                   const quorin::CancellationToken&) override {
        // The answer used when nothing is scripted.
        Outcome outcome{quorin::TransportResponse(200, {}, "{}"), nullptr};
        {
            std::lock_guard guard(lock_);
            // Recorded before the script is read, so a send that then throws still shows in
            // sent().
            sent_.push_back(Sent{request, uploading});
            if (!script_.empty()) {
                outcome = script_.front();
                script_.pop_front();
            }
        }
        // The hook runs after lock_ is released, so it may call reply, fail or sent without
        // blocking on the mutex.
        if (hook_) hook_();
        if (outcome.failure) std::rethrow_exception(outcome.failure);
        return outcome.response;
    }

    // A copy taken under the lock, so it can be inspected while other threads still send.
    [[nodiscard]] std::vector<Sent> sent() const {
        std::lock_guard guard(lock_);
        return sent_;
    }
    [[nodiscard]] const quorin::UrlRequest& last() const { return sent_.back().request; }

private:
    mutable std::mutex lock_;
    std::deque<Outcome> script_;
    std::vector<Sent> sent_;
    std::function<void()> hook_;
};

}  // namespace vornabel::test
