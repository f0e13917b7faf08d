/*
 * Drives NetworkConnectivity through path monitors that the test feeds by hand, and checks
 * CheckInSchedule's timing functions. ConnectivityTest gives NetworkConnectivity a factory that
 * makes a fresh ManualMonitor on each start and keeps it in monitors_, so tests pick monitors by
 * start order and push updates themselves. The connectivity tests check three things: only changes
 * in usability are forwarded, stopping or restarting cancels the old monitor and silences its late
 * updates, and destroying the object cancels its monitor. The schedule test checks the retry
 * back-off and the countdown to the next daily check-in on a manual clock.
 */
#include <gtest/gtest.h>

#include "QuorinCore/Platform/Clock.hpp"
#include "QuorinDevice/CheckInSchedule.hpp"
#include "QuorinDevice/NetworkConnectivity.hpp"

namespace vornabel::test {
namespace {

using quorin::CheckInSchedule;
using quorin::NetworkConnectivity;

// A monitor whose updates the test delivers by hand.
class ManualMonitor final : public quorin::PathMonitor {
public:
    // Keeps the callback so that deliver can call it later, after start has returned.
    void start(std::function<void(bool)> onUpdate) override { onUpdate_ = std::move(onUpdate); }
    void cancel() override { cancelled = true; }
    // Delivers even after cancel(), like a late update already on its way.
    void deliver(bool usable) const { onUpdate_(usable); }
    bool cancelled = false;

private:
    std::function<void(bool)> onUpdate_;
};

class ConnectivityTest : public ::testing::Test {
protected:
    // Each factory call appends a new ManualMonitor. monitors_[0] is therefore the monitor from
    // the first start, monitors_[1] from the second, and so on.
    std::unique_ptr<NetworkConnectivity> make() {
        return std::make_unique<NetworkConnectivity>([this] {
            monitors_.push_back(std::make_shared<ManualMonitor>());
            return monitors_.back();
        });
    }
    std::vector<std::shared_ptr<ManualMonitor>> monitors_;
};

// The object starts offline, so the first false matches the held state and is swallowed. The
// repeated true is also dropped. Only true then false are changes, so heard ends as {true, false}.
TEST_F(ConnectivityTest, OnlyChangesAreReportedStartingFromOffline) {
    auto connectivity = make();
    EXPECT_FALSE(connectivity->isOnline());
    std::vector<bool> heard;
    connectivity->start([&](bool online) { heard.push_back(online); });
    monitors_[0]->deliver(false);
    monitors_[0]->deliver(true);
    monitors_[0]->deliver(true);
    monitors_[0]->deliver(false);
    EXPECT_EQ(heard, (std::vector<bool>{true, false}));
    EXPECT_FALSE(connectivity->isOnline());
}

// After stop, the held state stays at the last value heard, and later updates from the cancelled
// monitor change nothing.
TEST_F(ConnectivityTest, AStoppedOrReplacedMonitorCannotReport) {
    auto connectivity = make();
    std::vector<bool> first, second;
    connectivity->start([&](bool online) { first.push_back(online); });
    monitors_[0]->deliver(true);
    connectivity->stop();
    EXPECT_TRUE(monitors_[0]->cancelled);
    EXPECT_TRUE(connectivity->isOnline());  // the last word stands
    monitors_[0]->deliver(false);
    EXPECT_TRUE(connectivity->isOnline());

    // This restart makes monitors_[1]. The next start replaces it, which cancels monitors_[1] and
    // makes monitors_[2].
    connectivity->start([&](bool online) { first.push_back(online); });
    connectivity->start([&](bool online) { second.push_back(online); });
    EXPECT_TRUE(monitors_[1]->cancelled);
    EXPECT_FALSE(monitors_[2]->cancelled);
    monitors_[1]->deliver(false);
    monitors_[2]->deliver(true);  // same as held: silent
    monitors_[2]->deliver(false);
    // The held state was still true from monitors_[0], so only monitors_[2]'s false is a change,
    // and it goes only to the second handler.
    EXPECT_EQ(first, (std::vector<bool>{true}));
    EXPECT_EQ(second, (std::vector<bool>{false}));
}

TEST_F(ConnectivityTest, AReleasedObjectIgnoresAPendingUpdate) {
    auto connectivity = make();
    int calls = 0;
    connectivity->start([&](bool) { ++calls; });
    // Keeps its own shared_ptr so the monitor outlives the connectivity object and can still fire
    // a late update.
    const auto monitor = monitors_[0];
    connectivity.reset();
    EXPECT_TRUE(monitor->cancelled);
    monitor->deliver(true);
    EXPECT_EQ(calls, 0);
}

// Zero or negative failures give 5 minutes. From 1 failure the delay doubles per failure (2 gives
// 10, 4 gives 40) and is capped at 60 minutes. INT64_MAX checks that the cap also holds at the
// largest count.
TEST(CheckInScheduleTest, RetriesBackOffToAnHourAndTheIntervalCountsDown) {
    const std::pair<std::int64_t, double> delays[] = {{-3, 5}, {0, 5}, {1, 5}, {2, 10}, {3, 20}, {4, 40},
                                                      {5, 60}, {6, 60}, {1000, 60}, {INT64_MAX, 60}};
    for (const auto& [failures, minutes] : delays)
        EXPECT_EQ(CheckInSchedule::retryDelay(failures), minutes * 60) << failures;
    EXPECT_EQ(CheckInSchedule::interval, 86'400);
    quorin::ManualClock clock(1'000);
    const quorin::Date lastCheckIn = clock.now();
    clock.advance(3'600);
    // 3,600 s after the last check-in, 86,400 - 3,600 = 82,800 s remain.
    EXPECT_EQ(CheckInSchedule::timeUntilNextCheckIn(clock.now() - lastCheckIn, false), 82'800);
    clock.advance(86'400);
    // After 90,000 s in total the wait is 0, not negative.
    EXPECT_EQ(CheckInSchedule::timeUntilNextCheckIn(clock.now() - lastCheckIn, false), 0);
    // Passing true gives 0 whatever the elapsed time.
    EXPECT_EQ(CheckInSchedule::timeUntilNextCheckIn(10, true), 0);
}

}  // namespace
}  // namespace vornabel::test
