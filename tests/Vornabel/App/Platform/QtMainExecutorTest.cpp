// The application's main executor: work posted from any thread runs on the GUI thread,
// and the executor is not the application object's to delete, because process-long
// services keep posting to it from their workers until the process ends.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QThread>
#include <atomic>
#include <thread>

#include "Vornabel/App/Platform/QtMainExecutor.hpp"
#include "support/quick/GameDriver.hpp"

using namespace vornabel;

TEST(QtMainExecutor, OutlivesTheApplicationAndRunsWorkFromAnyThreadOnTheGuiThread) {
    auto& executor = QtMainExecutor::shared();
    auto* app = QCoreApplication::instance();
    EXPECT_EQ(executor.thread(), app->thread());
    EXPECT_EQ(executor.parent(), nullptr);
    EXPECT_FALSE(app->children().contains(&executor));

    std::atomic<QThread*> now{nullptr}, later{nullptr};
    std::thread worker([&] {
        executor.post([&] { now = QThread::currentThread(); });
        executor.postAfter(0.01, [&] { later = QThread::currentThread(); });
    });
    worker.join();
    EXPECT_TRUE(test::waitUntil([&] { return now && later; }));
    EXPECT_EQ(now.load(), app->thread());
    EXPECT_EQ(later.load(), app->thread());
}
