// The award service's answers reach a mission on its main executor, failures
// with the sentence the video area shows.
#include <gtest/gtest.h>

#include <condition_variable>
#include <deque>
#include <fstream>
#include <thread>
#include <mutex>

#include "tests/Vornabel/Model/Award/AwardServiceFixture.hpp"
#include "Vornabel/Model/Mission/MissionVideoSource.hpp"

namespace vornabel {
namespace {

// Posts from any thread; the test thread runs what arrived. A poster is done with the
// executor once it lets go of the lock (it signals while holding it), but the executor
// must still outlive every worker that can post to it.
class LockedExecutor final : public quorin::MainExecutor {
public:
    void post(Task task) override {
        std::lock_guard guard(lock_);
        tasks_.push_back(std::move(task));
        signal_.notify_all();
    }
    void postAfter(double, Task task) override { post(std::move(task)); }
    double now() const override { return 0; }
    // Runs one task once one arrives; false after a long wait.
    bool runOne() {
        Task task;
        {
            std::unique_lock guard(lock_);
            if (!signal_.wait_for(guard, std::chrono::seconds(20), [&] { return !tasks_.empty(); })) return false;
            task = std::move(tasks_.front());
            tasks_.pop_front();
        }
        task();
        return true;
    }

private:
    std::mutex lock_;
    std::condition_variable signal_;
    std::deque<Task> tasks_;
};

class MissionVideosTest : public test::AwardServiceTest {
protected:
    // The service's workers post to the executor until the service is gone.
    ~MissionVideosTest() override { restart(); }
    LockedExecutor main;
};

TEST_F(MissionVideosTest, AFetchedFileAndAFailureArriveOnTheMainExecutor) {
    AwardServiceMissionVideos videos(service(), main);
    const auto mainThread = std::this_thread::get_id();

    serveWrong(R"([{"fileUrl":"https://videos.test/v/w1.mp4","enabled":true}])");
    serveVideo("w1.mp4");
    std::optional<MissionVideoSource::Fetched> fetched;
    videos.fetchWrongVideo([&](MissionVideoSource::Fetched f) {
        EXPECT_EQ(std::this_thread::get_id(), mainThread);
        fetched = std::move(f);
    });
    ASSERT_TRUE(main.runOne());
    ASSERT_TRUE(fetched && fetched->file);
    EXPECT_EQ(*fetched->file, wrongFile("w1.mp4").string());
    EXPECT_EQ(readFile(*fetched->file), "bytes of w1.mp4");

    restart();
    AwardServiceMissionVideos offline(service(), main);
    transport_->remove(wrongUrl());
    fetched.reset();
    offline.fetchWrongVideo([&](MissionVideoSource::Fetched f) { fetched = std::move(f); });
    ASSERT_TRUE(main.runOne());
    ASSERT_TRUE(fetched);
    EXPECT_FALSE(fetched->file);
    EXPECT_TRUE(fetched->error);
    EXPECT_EQ(fetched->message, std::get<2>(test::errorOf(AwardOutcome<int>::failure(fetched->error))));
    EXPECT_FALSE(fetched->message.empty());

    std::optional<std::exception_ptr> preloaded;
    offline.preloadForProfile(test::profileWith("rocket"), [&](std::exception_ptr e) { preloaded = e; });
    ASSERT_TRUE(main.runOne());
    ASSERT_TRUE(preloaded);
    EXPECT_TRUE(*preloaded);  // no award index to be had
}

}  // namespace
}  // namespace vornabel
