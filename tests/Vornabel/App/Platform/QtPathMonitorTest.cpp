/*
 * Tests how the path monitor turns network reachability into one usable flag and reports it. Its
 * first report is queued to the event loop rather than given from start, and cancel drops a report
 * still waiting. Its factory plugs it into the shared connectivity monitor.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QNetworkInformation>

#include "QuorinDevice/NetworkConnectivity.hpp"
#include "Vornabel/App/Platform/QtPathMonitor.hpp"

using namespace vornabel;
using Reachability = QNetworkInformation::Reachability;

TEST(QtPathMonitor, OnlyAnOnlineOrUnknownPathOrNoBackendIsUsable) {
    const std::pair<Reachability, bool> cases[] = {{Reachability::Online, true},
                                                   {Reachability::Unknown, true},
                                                   {Reachability::Disconnected, false},
                                                   {Reachability::Local, false},
                                                   {Reachability::Site, false}};
    for (const auto& [reachability, expected] : cases)
        EXPECT_EQ(QtPathMonitor::usable(static_cast<int>(reachability), true), expected);
    // With no backend (second argument false), even Disconnected counts as usable.
    EXPECT_TRUE(QtPathMonitor::usable(static_cast<int>(Reachability::Disconnected), false));
}

TEST(QtPathMonitor, TheFirstReportIsQueuedAndACancelledMonitorStaysSilent) {
    std::vector<bool> heard;
    QtPathMonitor monitor;
    monitor.start([&](bool usable) { heard.push_back(usable); });
    // Nothing is heard until the event loop runs, so start never calls back synchronously.
    EXPECT_TRUE(heard.empty());
    QCoreApplication::processEvents();
    ASSERT_EQ(heard.size(), 1u);
    auto* info = QNetworkInformation::instance();
    // No QNetworkInformation instance means reachability 0 and no backend, which counts as usable.
    EXPECT_EQ(heard[0], QtPathMonitor::usable(info ? static_cast<int>(info->reachability()) : 0, info != nullptr));

    QtPathMonitor cancelled;
    int calls = 0;
    cancelled.start([&](bool) { ++calls; });
    // Cancelling before the events run drops the queued first report.
    cancelled.cancel();
    QCoreApplication::processEvents();
    EXPECT_EQ(calls, 0);
}

TEST(QtPathMonitor, DrivesTheConnectivityMonitor) {
    quorin::NetworkConnectivity connectivity(QtPathMonitor::factory());
    std::vector<bool> changes;
    connectivity.start([&](bool online) { changes.push_back(online); });
    QCoreApplication::processEvents();
    auto* info = QNetworkInformation::instance();
    const bool expected = QtPathMonitor::usable(info ? static_cast<int>(info->reachability()) : 0, info != nullptr);
    EXPECT_EQ(connectivity.isOnline(), expected);
    // Only a change to online is reported: an offline first state leaves the list empty.
    EXPECT_EQ(changes, expected ? std::vector<bool>{true} : std::vector<bool>{});
    connectivity.stop();
}
