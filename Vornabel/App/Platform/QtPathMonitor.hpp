// The network path as Qt's network information sees it. Without a backend (no
// NetworkManager, a sandbox) the path counts as usable, so the service client
// never refuses on a guess. Updates are queued to the GUI thread, never
// delivered inside start().
#pragma once

#include <atomic>
#include <functional>
#include <memory>

#include <QPointer>

#include "QuorinDevice/NetworkConnectivity.hpp"

class QObject;

namespace vornabel {

class QtPathMonitor final : public quorin::PathMonitor {
public:
    QtPathMonitor() = default;
    ~QtPathMonitor() override;

    void start(std::function<void(bool usable)> onUpdate) override;
    void cancel() override;

    // Online, and an unknown state (nothing to tell from), count as usable.
    [[nodiscard]] static bool usable(int reachability, bool haveBackend);
    // The application's monitors, one per run.
    [[nodiscard]] static quorin::NetworkConnectivity::MakeMonitor factory();

private:
    std::shared_ptr<std::atomic<bool>> cancelled_ = std::make_shared<std::atomic<bool>>(false);
    QPointer<QObject> context_;
};

}  // namespace vornabel
