// The root view's offer of a newer version: waits for a confirmed service
// status (at most 30 s), then asks whether an update is due and rechecks the
// sign-in credential. The wait follows the source's change notices instead of
// polling, so a computer with no service in reach sleeps while it waits.
#pragma once

#include <functional>
#include <memory>

#include "QuorinCore/Platform/MainExecutor.hpp"

namespace vornabel {

// What the offer needs of the account bridge.
class UpdateStatusSource {
public:
    virtual ~UpdateStatusSource() = default;
    // A status confirmed by a check-in, not a cached or provisional one.
    [[nodiscard]] virtual bool hasConfirmedStatus() const = 0;
    [[nodiscard]] virtual bool isUpdateAvailable() const = 0;
    virtual void checkCredential() = 0;
    // Calls `observer` after each change that may confirm the status (none: stop).
    virtual void onStatusChange(std::function<void()> observer) = 0;
};

// Until the account bridge exists there is never a confirmed status.
class NoStatusSource final : public UpdateStatusSource {
public:
    [[nodiscard]] bool hasConfirmedStatus() const override { return false; }
    [[nodiscard]] bool isUpdateAvailable() const override { return false; }
    void checkCredential() override {}
    void onStatusChange(std::function<void()>) override {}
};

class UpdateOffer {
public:
    static constexpr double kTimeout = 30.0;

    UpdateOffer(UpdateStatusSource& source, quorin::MainExecutor& executor);
    ~UpdateOffer();

    // Runs the check once; a check already running is cancelled first.
    void check();
    // The root view went away: the wait ends early and the rest runs with what is at hand.
    void cancel();

    [[nodiscard]] bool showUpdateAlert() const { return showUpdateAlert_; }
    // Either alert button.
    void dismiss();
    void onChange(std::function<void()> observer) { onChange_ = std::move(observer); }
    [[nodiscard]] bool isChecking() const { return run_ != nullptr; }

private:
    struct Run;
    void look(const std::shared_ptr<Run>& run);
    void finish(const std::shared_ptr<Run>& run);
    void setShow(bool show);

    UpdateStatusSource& source_;
    quorin::MainExecutor& executor_;
    bool showUpdateAlert_ = false;
    std::function<void()> onChange_;
    std::shared_ptr<Run> run_;
    std::shared_ptr<UpdateOffer*> self_;
};

}  // namespace vornabel
