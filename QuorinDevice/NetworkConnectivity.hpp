// Whether the computer has a usable network path, and every change of it.
// Each start runs a new monitor; updates from a replaced or stopped monitor
// are dropped by the run number, so an old monitor can never report.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>

namespace quorin {

// A source of path updates. Updates arrive serially on a thread other than the
// caller of start(), and stop after cancel().
class PathMonitor {
public:
    virtual ~PathMonitor() = default;
    virtual void start(std::function<void(bool usable)> onUpdate) = 0;
    virtual void cancel() = 0;
};

class NetworkConnectivity {
public:
    using MakeMonitor = std::function<std::shared_ptr<PathMonitor>()>;

    // Starts offline; nothing runs until start().
    explicit NetworkConnectivity(MakeMonitor makeMonitor);
    // Same as stop(): a pending update of the monitor calls nothing.
    ~NetworkConnectivity();
    NetworkConnectivity(const NetworkConnectivity&) = delete;
    NetworkConnectivity& operator=(const NetworkConnectivity&) = delete;

    // Safe from any thread.
    [[nodiscard]] bool isOnline() const;
    // onChange runs on the monitor's thread, and only when the flag changes.
    void start(std::function<void(bool online)> onChange);
    void stop();

private:
    struct State {
        std::mutex lock;
        bool online = false;
        std::shared_ptr<PathMonitor> monitor;
        std::int64_t run = 0;
    };
    static void handle(const std::weak_ptr<State>& weak, std::int64_t run, bool online,
                       const std::function<void(bool)>& onChange);

    std::shared_ptr<State> state_ = std::make_shared<State>();
    MakeMonitor makeMonitor_;
};

}  // namespace quorin
