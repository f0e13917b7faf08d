// One page of a browser sign-in on a desktop computer. The address goes to the
// person's own browser; the page comes back as a link of the app's URL scheme
// that the system hands to a second start of the app, which passes it on here.
// A browser never says that its page was closed, so the wait also ends with the
// Cancel control and after ten minutes; both count as a page closed without
// returning. Main executor only.
#pragma once

#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "QuorinCore/Platform/MainExecutor.hpp"
#include "QuorinCore/Net/Url.hpp"

namespace quorin {

// Hands an address to the person's browser; false when no browser could be started.
using BrowserOpener = std::function<bool(const Url&)>;

class BrowserSession {
public:
    static constexpr double timeLimit = 600;

    // The return link as the system passed it; none when the page was given up
    // (Cancel or the time limit); or an error when the browser could not be opened.
    using Done = std::function<void(std::optional<std::string> link, std::exception_ptr error)>;

    BrowserSession(BrowserOpener opener, MainExecutor& main);
    ~BrowserSession();
    BrowserSession(const BrowserSession&) = delete;
    BrowserSession& operator=(const BrowserSession&) = delete;

    // Opens the page and waits; `done` runs once, on the main executor. A page
    // opened while another waits fails at once (the other keeps waiting).
    void open(const Url& address, Done done);

    [[nodiscard]] bool isWaiting() const;

    // Takes the link only while a page waits, and only the first one; every
    // other link is dropped unread. True when it was taken.
    bool deliver(std::string link);

    // Gives up the waiting page (the person pressed Cancel).
    void cancel();

    // Told whenever a wait begins or ends.
    void setOnWaitingChanged(std::function<void()> changed) { waitingChanged_ = std::move(changed); }

private:
    struct Wait;
    void finish(std::optional<std::string> link, std::exception_ptr error);

    BrowserOpener opener_;
    MainExecutor& main_;
    std::shared_ptr<Wait> wait_;
    std::shared_ptr<bool> alive_;
    std::function<void()> waitingChanged_;
};

}  // namespace quorin
