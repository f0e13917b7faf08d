/*
 * Drives a ManualExecutor by hand: post runs at the next runDue, postAfter tasks wait until
 * advance reaches their time, and a task scheduled from inside a running task still fires within
 * the same advance when its time falls inside it.
 */
#include <gtest/gtest.h>

#include "QuorinCore/Platform/MainExecutor.hpp"

TEST(ManualExecutor, RunsTasksInTimeOrderAsTimeAdvances) {
    quorin::ManualExecutor executor;
    std::vector<std::string> ran;
    executor.postAfter(1.0, [&] { ran.push_back("b@" + std::to_string(executor.now())); });
    executor.postAfter(0.5, [&] {
        ran.push_back("a");
        executor.postAfter(0.25, [&] { ran.push_back("a2"); });
    });
    executor.post([&] { ran.push_back("now"); });
    executor.runDue();
    EXPECT_EQ(ran, std::vector<std::string>{"now"});
    executor.advance(0.9);
    EXPECT_EQ(ran, (std::vector<std::string>{"now", "a", "a2"}));
    executor.advance(0.1);
    EXPECT_EQ(ran.back(), "b@" + std::to_string(1.0));
    EXPECT_EQ(executor.pending(), 0u);
}
