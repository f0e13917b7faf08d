// A process killed in the middle of a long series of saves leaves a store that
// opens and holds exactly the committed work.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <thread>

#include "StoreFixture.hpp"
#include "Vornabel/Model/Store/VLRecords+Mission.hpp"
#include "Vornabel/Model/Store/VLRecords+Progress.hpp"
#include "Vornabel/Model/Store/VLRecords+WalletEntry.hpp"

namespace vornabel::test {
namespace {

const quorin::Uuid kStoreCrashSafetyExplorer = *quorin::Uuid::parse("00000000-0000-4000-8000-0000000000A1");

// One banked mission: a mission, its earned entry and the explorer's totals, in one unit.
void bank(StoreContext& ctx, std::int64_t n) {
    ctx.transaction([&] {
        const Mission m{quorin::Uuid::random(), kStoreCrashSafetyExplorer, "*", static_cast<double>(n), 10, 1, 1, 30, 1};
        WalletEntry e{quorin::Uuid::random(), kStoreCrashSafetyExplorer, m.id, WalletEntry::Kind::earned, "", 40, 1,
                      static_cast<double>(n), {}};
        e.detail.lines = {{CoinRules::Line::Kind::landing, 10, 30, {}}};
        (void)e.insert(ctx);
        ctx.save();
        m.insert(ctx);
        Progress p{quorin::Uuid::random(), kStoreCrashSafetyExplorer, 0, FactTrainer::State::empty(), 10 * (n + 1), 0, n + 1, 1};
        p.save(ctx);
    });
}

[[noreturn]] void runChild(const std::filesystem::path& file, int reportFd) {
    try {
        ModelContainer container(file, StoreOptions{nullptr, nullptr, false});
        auto& ctx = container.mainContext();
        std::int64_t n = static_cast<std::int64_t>(MissionRecord::fetch(kStoreCrashSafetyExplorer, ctx).size());
        for (;; ++n) {
            bank(ctx, n);
            const std::int64_t done = n + 1;
            if (write(reportFd, &done, sizeof done) != sizeof done) _exit(3);
        }
    } catch (...) {
        _exit(2);
    }
}

TEST(StoreCrashSafety, KilledWriterLeavesExactlyTheCommittedWork) {
    TempDir dir;
    const auto file = dir / "default.store";
    std::int64_t lastReported = 0;

    for (int round = 0; round < 6; ++round) {
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(fds[0]);
            runChild(file, fds[1]);
        }
        close(fds[1]);
        // Let it bank a few more missions, then kill it at some moment inside the next one.
        const std::int64_t target = lastReported + 8 + round * 5;
        std::int64_t reported = lastReported;
        while (reported < target) {
            std::int64_t value = 0;
            ASSERT_EQ(read(fds[0], &value, sizeof value), static_cast<ssize_t>(sizeof value));
            reported = value;
        }
        std::this_thread::sleep_for(std::chrono::microseconds(300 * round));
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the writer stopped by itself: " << status;
        // Reports that were written before the kill.
        std::int64_t value = 0;
        while (read(fds[0], &value, sizeof value) == static_cast<ssize_t>(sizeof value)) reported = value;
        close(fds[0]);

        ModelContainer container(file);  // opens, with the full integrity check
        auto& ctx = container.mainContext();
        const auto missions = MissionRecord::fetch(kStoreCrashSafetyExplorer, ctx);
        const auto entries = WalletEntry::entries(kStoreCrashSafetyExplorer, ctx);
        const auto progress = ProgressRecord::fetch(kStoreCrashSafetyExplorer, ctx);
        const auto committed = static_cast<std::int64_t>(missions.size());
        // Every reported unit is there; at most one more finished its commit unreported.
        EXPECT_GE(committed, reported);
        EXPECT_LE(committed, reported + 1);
        // Nothing of a unit that did not commit.
        EXPECT_EQ(static_cast<std::int64_t>(entries.size()), committed);
        ASSERT_TRUE(progress.has_value());
        EXPECT_EQ(progress->missions, committed);
        EXPECT_EQ(progress->problems, committed * 10);
        for (std::int64_t i = 0; i < committed; ++i) {
            EXPECT_EQ(missions[static_cast<std::size_t>(committed - 1 - i)].timestamp, static_cast<double>(i));
            EXPECT_EQ(entries[static_cast<std::size_t>(i)].detail.lines.size(), 1u);
        }
        lastReported = committed;
    }
}

}  // namespace
}  // namespace vornabel::test
