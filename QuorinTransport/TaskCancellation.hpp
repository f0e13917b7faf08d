// The "calling task" of a blocking service call: whoever started the call may
// cancel it from another thread; the call notices at its next check and ends
// with CancellationError.
#pragma once

#include <atomic>
#include <memory>

#include "QuorinCore/Logging/CoreError.hpp"

namespace quorin {

class CancellationError final : public CoreError {
public:
    CancellationError() : CoreError("The operation was cancelled.") {}
    [[nodiscard]] std::string typeName() const override { return "Swift.CancellationError"; }
};

// A flag shared between the caller and the call; a default token is never cancelled.
class CancellationToken {
public:
    CancellationToken() = default;
    [[nodiscard]] static CancellationToken make() {
        CancellationToken token;
        token.flag_ = std::make_shared<std::atomic<bool>>(false);
        return token;
    }
    void cancel() const {
        if (flag_) flag_->store(true);
    }
    [[nodiscard]] bool isCancelled() const { return flag_ && flag_->load(); }

private:
    std::shared_ptr<std::atomic<bool>> flag_;
};

}  // namespace quorin
