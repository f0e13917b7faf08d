/*
 * Tests how DiagnosticLogStore keeps a time-limited logging switch in the defaults under one key
 * and writes records on a background queue. Each record becomes one JSON line in a file named
 * after the UTC day. The tests cover the seven-day window, escaping, cutting long messages,
 * rotation, pruning, the pending-byte cap, folder errors and thread safety. A test rig supplies a
 * temporary folder, defaults and a manual clock. waitUntilIdle drains the queue before files are
 * read, and a status read exposes the store's user-facing notices.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <future>
#include <thread>

#include "QuorinCore/Values/JsonSupport.hpp"
#include "VornabelSupport/Model/DiagnosticLogStore.hpp"
#include "VornabelSupport/Model/SupportError.hpp"
#include "tests/VornabelSupport/Model/SupportTestSupport.hpp"

namespace vornabel {
namespace {

namespace fs = std::filesystem;
using test::StoreRig;
using test::utc;

constexpr std::string_view kDiagnosticLogStoreKey = DiagnosticLogStore::enabledUntilKey;

// Splits a log file into lines and drops empty ones. Files start with a newline (see the escaping
// test), which would otherwise count as an empty record.
std::vector<std::string> recordsIn(const fs::path& file) {
    std::vector<std::string> out;
    std::stringstream in(test::readFile(file));
    for (std::string line; std::getline(in, line);)
        if (!line.empty()) out.push_back(line);
    return out;
}

TEST(DiagnosticLogStoreTest, WithLoggingOffNothingIsWrittenQueuedOrCounted) {
    StoreRig rig;
    // With logging off, even two thousand 1000-byte records leave no file, no status and no
    // window.
    for (int i = 0; i < 2000; ++i) rig.store->record("info", "quorin.test", std::string(1000, 'x'));
    rig.store->waitUntilIdle();
    EXPECT_TRUE(test::fileNames(rig.logs).empty());
    EXPECT_EQ(rig.status(), std::nullopt);
    EXPECT_EQ(rig.store->enabledUntil(), std::nullopt);
}

TEST(DiagnosticLogStoreTest, StoredWindowIsCheckedAgainstTheClock) {
    const quorin::Date now = utc(2026, 12, 12, 18);
    struct Case {
        const char* name;
        double offset;  // stored end minus now
        bool active;
    };
    // The offsets are in seconds, and 604800 is seven days. A window ending exactly seven days
    // ahead is still valid. One second more is rejected, as the window can never be set that far
    // ahead. An end equal to now counts as ended.
    const std::vector<Case> cases = {
        {"one second left", 1, true},
        {"exactly seven days ahead", 604800, true},
        {"ends now", 0, false},
        {"ended", -60, false},
        {"beyond seven days (clock turned back)", 604801, false},
    };
    for (const auto& c : cases) {
        StoreRig rig;
        rig.defaults.set(std::string(kDiagnosticLogStoreKey), quorin::DefaultsValue::date(now + c.offset));
        rig.open();
        EXPECT_EQ(rig.store->enabledUntil().has_value(), c.active) << c.name;
        // An inactive stored window is also removed from the defaults when the store opens.
        EXPECT_EQ(rig.defaults.date(kDiagnosticLogStoreKey).has_value(), c.active) << c.name;
    }
    // A value of another type does not count as a window.
    StoreRig rig;
    // The same moment stored as a plain number, not a date, is ignored.
    rig.defaults.set(std::string(kDiagnosticLogStoreKey), quorin::DefaultsValue::real(now + 100));
    rig.open();
    EXPECT_EQ(rig.store->enabledUntil(), std::nullopt);
}

TEST(DiagnosticLogStoreTest, SwitchingOnKeepsAnOpenWindowAndRecordsItsNotice) {
    StoreRig rig;
    DiagnosticLogStore& store = *rig.store;
    // The logger sink feeds the store, so the store's own log output is recorded in its files.
    quorin::QuorinLogger::setSink([&store](quorin::QuorinLogger::Level level, const std::string& category,
                                           const std::string& text) { store.log(level, category, text); });
    const quorin::Date start = rig.clock.now();
    rig.store->setEnabled(true);
    EXPECT_EQ(rig.store->enabledUntil(), start + 604800);
    EXPECT_EQ(rig.defaults.date(kDiagnosticLogStoreKey), start + 604800);

    rig.clock.advance(86400);
    // Switching on again inside the open window keeps the original end rather than restarting
    // seven days.
    rig.store->setEnabled(true);
    EXPECT_EQ(rig.store->enabledUntil(), start + 604800) << "the window is not extended";

    rig.store->setEnabled(false);
    EXPECT_EQ(rig.store->enabledUntil(), std::nullopt);
    EXPECT_FALSE(rig.defaults.object(kDiagnosticLogStoreKey).has_value());
    // After switching off, records are ignored, so only the two enable notices reach the files.
    rig.store->record("info", "quorin.test", "after switching off");
    rig.store->waitUntilIdle();
    // The sink is cleared before the rig and its store are destroyed, so later logging cannot
    // reach a dead store.
    quorin::QuorinLogger::setSink({});

    std::vector<std::string> lines;
    for (const auto& name : test::fileNames(rig.logs))
        for (auto& line : recordsIn(rig.logs / name)) lines.push_back(line);
    ASSERT_EQ(lines.size(), 2u);
    for (const auto& line : lines) {
        const auto entry = DiagnosticLogStore::decodeRecord(line);
        ASSERT_TRUE(entry);
        EXPECT_EQ(entry->level, "notice");
        EXPECT_EQ(entry->category, "quorin.support");
        EXPECT_NE(entry->message.find("Diagnostic logging enabled for seven days."), std::string::npos);
        // Each message starts with the store's own source location.
        EXPECT_EQ(entry->message.find("[DiagnosticLogStore.cpp:"), 0u) << entry->message;
    }
}

// Runs `call` on another thread; a call that has not returned after a minute (far more
// than a loaded machine needs) is stuck for good, so the test binary stops instead of hanging.
template <class Call>
void expectReturns(const char* what, Call call) {
    // A std::async future blocks in its destructor until the call ends, so a stuck call cannot
    // just be abandoned. _Exit ends the process without running destructors, and the flush first
    // pushes out the failure text that _Exit would otherwise lose.
    auto done = std::async(std::launch::async, call);
    if (done.wait_for(std::chrono::seconds(60)) == std::future_status::ready) return done.get();
    ADD_FAILURE() << what << " did not return: the log store is deadlocked";
    std::fflush(stdout);
    std::_Exit(1);
}

TEST(DiagnosticLogStoreTest, AFailingDefaultsWriteThatLogsDoesNotFreezeTheStore) {
    // The defaults file's folder is a plain file: every write fails and the
    // defaults store logs an error, which comes back through the sink.
    test::TempDir root;
    // A plain file named config makes every attempt to create defaults.json under it fail.
    test::writeFile(root / "config", "not a folder");
    quorin::DefaultsStore defaults(root / "config" / "defaults.json");
    quorin::ManualClock clock(utc(2026, 12, 12, 18));
    std::filesystem::create_directories(root / "tmp");
    DiagnosticLogStore store(root / "logs", defaults, [&clock] { return clock.now(); }, root / "tmp");
    quorin::QuorinLogger::setSink([&store](quorin::QuorinLogger::Level level, const std::string& category,
                                           const std::string& text) { store.log(level, category, text); });

    // Switching on writes the window to the defaults. That write fails and logs through the sink
    // back into the store, which must not block on itself.
    expectReturns("switching logging on", [&] { store.setEnabled(true); });
    EXPECT_TRUE(store.enabledUntil());
    // Past the window's end, the next record finds the window over and clears it, which is another
    // failing defaults write.
    clock.advance(DiagnosticLogStore::enabledDuration + 1);
    expectReturns("logging once the window has ended", [&] { store.record("info", "quorin.test", "late"); });
    EXPECT_EQ(store.enabledUntil(), std::nullopt);
    expectReturns("switching logging off", [&] { store.setEnabled(false); });
    store.waitUntilIdle();
    quorin::QuorinLogger::setSink({});

    // The error line of the failed write while the window was open is recorded.
    const auto lines = recordsIn(root / "logs" / "2026-12-12.jsonl");
    ASSERT_FALSE(lines.empty());
    bool sawWriteError = false;
    for (const auto& line : lines)
        if (line.find("Could not write the defaults file") != std::string::npos) sawWriteError = true;
    EXPECT_TRUE(sawWriteError);
}

TEST(DiagnosticLogStoreTest, RecordsAreOneEscapedJsonLineEach) {
    StoreRig rig;
    rig.store->setEnabled(true);
    // Nine fractional digits must read back as exactly the same time.
    const quorin::Date at = utc(2026, 12, 12, 18) + 0.123456789;
    rig.clock.set(at);
    // The length 14 is given explicitly so the embedded NUL stays in the string instead of ending
    // it.
    rig.store->record("warning", "quorin.a/b", std::string("a\r\nb\0c \"q\" \\ /", 14));
    rig.store->waitUntilIdle();

    const std::string contents = test::readFile(rig.logs / "2026-12-12.jsonl");
    ASSERT_GE(contents.size(), 2u);
    // A single record sits between a leading and a trailing newline, so the JSON is the text in
    // between.
    EXPECT_EQ(contents.front(), '\n');
    EXPECT_EQ(contents.back(), '\n');
    const std::string json = contents.substr(1, contents.size() - 2);
    EXPECT_EQ(json.find('\n'), std::string::npos);
    // CR, LF and NUL become visible backslash sequences before JSON encoding, so the file holds
    // doubled backslashes and the decoded message keeps the sequences, not the raw control
    // characters. Slashes are written as \/.
    EXPECT_NE(json.find(R"("message":"a\\r\\nb\\0c \"q\" \\ \/")"), std::string::npos) << json;
    EXPECT_NE(json.find(R"("category":"quorin.a\/b")"), std::string::npos) << json;
    const auto entry = DiagnosticLogStore::decodeRecord(json);
    ASSERT_TRUE(entry);
    EXPECT_EQ(entry->at, at) << "the time reads back to the same value";
    EXPECT_EQ(entry->level, "warning");
    EXPECT_EQ(entry->message, "a\\r\\nb\\0c \"q\" \\ /");
}

TEST(DiagnosticLogStoreTest, MessagesAreCutByCodePoints) {
    struct Case {
        const char* name;
        std::string unit;  // one code point
    };
    for (const auto& c : std::vector<Case>{{"ascii", "a"}, {"two bytes", "\xC3\xA9"}, {"four bytes", "\xF0\x9F\x9A\x80"}}) {
        StoreRig rig;
        rig.store->setEnabled(true);
        std::string message;
        // 8193 code points of each width. The cut keeps 8192 code points, for example 32768 of the
        // 32772 bytes for the four-byte case, without splitting a code point.
        for (int i = 0; i < 8193; ++i) message += c.unit;
        rig.store->record("info", "quorin.test", message);
        // An uncut message of exactly 8192 code points must decode to the same text as the cut
        // one.
        rig.store->record("info", "quorin.test", message.substr(0, c.unit.size() * 8192));
        rig.store->waitUntilIdle();
        const auto lines = recordsIn(rig.logs / "2026-12-12.jsonl");
        ASSERT_EQ(lines.size(), 2u) << c.name;
        const auto cut = DiagnosticLogStore::decodeRecord(lines[0]);
        ASSERT_TRUE(cut) << c.name;
        EXPECT_EQ(cut->message.size(), c.unit.size() * 8192) << c.name;
        EXPECT_EQ(cut->message, DiagnosticLogStore::decodeRecord(lines[1])->message) << c.name;
    }
}

TEST(DiagnosticLogStoreTest, DayFilesFollowTheUtcDayAndArePrivate) {
    StoreRig rig;
    // One second before UTC midnight on 14 March.
    rig.clock.set(utc(2026, 3, 14, 23, 59, 59));
    rig.store->setEnabled(true);
    const char* savedTz = std::getenv("TZ");
    // At UTC+14 the local date is already the 15th, so a file named after local time would differ.
    // The file names must follow UTC. TZ is restored afterwards for later tests.
    setenv("TZ", "Pacific/Kiritimati", 1);  // UTC+14: local day differs
    tzset();
    rig.store->record("info", "quorin.test", "last second");
    rig.clock.advance(1);
    rig.store->record("info", "quorin.test", "next day");
    rig.store->waitUntilIdle();
    if (savedTz) setenv("TZ", savedTz, 1); else unsetenv("TZ");
    tzset();

    EXPECT_EQ(test::fileNames(rig.logs), (std::vector<std::string>{"2026-03-14.jsonl", "2026-03-15.jsonl"}));
    // The folder and any parents it creates get owner-only access (0700), and the day file gets
    // owner read and write (0600).
    EXPECT_EQ(test::permissions(rig.logs), 0700u);
    EXPECT_EQ(test::permissions(rig.logs.parent_path()), 0700u) << "missing parents are private too";
    EXPECT_EQ(test::permissions(rig.logs / "2026-03-14.jsonl"), 0600u);
    EXPECT_EQ(recordsIn(rig.logs / "2026-03-15.jsonl").size(), 1u);
}

TEST(DiagnosticLogStoreTest, AFullDayFileRotatesOnce) {
    StoreRig rig;
    rig.store->waitUntilIdle();
    const fs::path current = rig.logs / "2026-12-12.jsonl";
    const fs::path rotated = rig.logs / "2026-12-12.1.jsonl";
    // A nearly full day file and an older rotation. The new record makes the store rotate: the
    // full file replaces the old .1 file and the record starts a fresh current file.
    test::writeFile(current, std::string(4194000, 'x'));
    test::writeFile(rotated, "older rotation");
    rig.store->setEnabled(true);
    rig.store->record("info", "quorin.test", std::string(400, 'm'));
    rig.store->waitUntilIdle();

    EXPECT_EQ(fs::file_size(rotated), 4194000u);
    const auto lines = recordsIn(current);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(DiagnosticLogStore::decodeRecord(lines[0])->message, std::string(400, 'm'));
    const std::string notice = "Older events can be removed when the saved logs reach their size limit.";
    // The rotation sets a notice that stays through later writes and is cleared only by deleteAll.
    EXPECT_EQ(rig.status(), notice);
    rig.store->record("info", "quorin.test", "a later write keeps the notice");
    EXPECT_EQ(rig.status(), notice);
    EXPECT_EQ(rig.deleteAll(), nullptr);
    EXPECT_EQ(rig.status(), std::nullopt);
}

TEST(DiagnosticLogStoreTest, PruneKeepsFifteenUtcDays) {
    StoreRig rig;  // clock: 2026-12-12T18:00:00Z
    rig.store->waitUntilIdle();
    rig.store.reset();
    // With the clock at 12 December, fifteen UTC days keep files from 28 November on. 27 November
    // and its rotation go, while names that are not dated .jsonl files stay.
    for (const char* name : {"2026-11-28.jsonl", "2026-11-27.jsonl", "2026-11-27.1.jsonl", "notes.jsonl",
                             "2026-01-01.txt", "2026-12-12.jsonl"})
        test::writeFile(rig.logs / name, "x");
    rig.open();  // preparation prunes
    rig.store->waitUntilIdle();
    EXPECT_EQ(test::fileNames(rig.logs), (std::vector<std::string>{"2026-01-01.txt", "2026-11-28.jsonl",
                                                                   "2026-12-12.jsonl", "notes.jsonl"}));

    // Later writes of the same UTC day do not prune again; the first one after midnight does.
    rig.store->setEnabled(true);
    test::writeFile(rig.logs / "2026-11-01.jsonl", "x");
    rig.store->record("info", "quorin.test", "same day");
    rig.store->waitUntilIdle();
    EXPECT_TRUE(fs::exists(rig.logs / "2026-11-01.jsonl"));
    // The first record of a new UTC day prunes again, moving the cutoff to 29 November.
    rig.clock.set(utc(2026, 12, 13, 0, 0, 1));
    rig.store->record("info", "quorin.test", "after midnight");
    rig.store->waitUntilIdle();
    EXPECT_FALSE(fs::exists(rig.logs / "2026-11-01.jsonl"));
    EXPECT_FALSE(fs::exists(rig.logs / "2026-11-28.jsonl")) << "cutoff moved to 2026-11-29";
}

TEST(DiagnosticLogStoreTest, AnOldEntryThatCannotBeRemovedStopsNeitherLoggingNorExports) {
    StoreRig rig;  // clock: 2026-12-12T18:00:00Z
    rig.store->waitUntilIdle();
    rig.store.reset();
    // Old enough to prune, but a folder with something in it.
    fs::create_directories(rig.logs / "2026-11-01.jsonl");
    test::writeFile(rig.logs / "2026-11-01.jsonl" / "inside", "x");
    test::writeFile(rig.logs / "2026-11-02.jsonl", "x");
    rig.open();
    rig.store->setEnabled(true);
    rig.store->record("info", "quorin.test", "still logging");
    rig.store->waitUntilIdle();

    EXPECT_EQ(rig.status(), std::nullopt);
    EXPECT_EQ(recordsIn(rig.logs / "2026-12-12.jsonl").size(), 1u);
    EXPECT_FALSE(fs::exists(rig.logs / "2026-11-02.jsonl")) << "the prune went on past the stuck entry";
    EXPECT_TRUE(fs::exists(rig.logs / "2026-11-01.jsonl" / "inside")) << "only log files are removed";

    // The stuck entry must not break the export or later writes.
    const auto result = rig.exportArchive(rig.clock.now() - 60, rig.clock.now());
    EXPECT_TRUE(result.archive) << localizedDescription(result.error);
    rig.store->record("info", "quorin.test", "after the export");
    rig.store->waitUntilIdle();
    EXPECT_EQ(recordsIn(rig.logs / "2026-12-12.jsonl").size(), 2u);
    EXPECT_EQ(rig.deleteAll(), nullptr);
    EXPECT_TRUE(fs::exists(rig.logs / "2026-11-01.jsonl" / "inside"));
}

TEST(DiagnosticLogStoreTest, PendingBytesCapDropsAndCountsUntilWritesCatchUp) {
    StoreRig rig;
    rig.store->setEnabled(true);
    const std::string message(1000, 'p');
    rig.store->waitUntilIdle();
    const std::size_t recordSize = test::recordLine(rig.clock.now(), message, "info", "quorin.test").size();

    // Hold the queue so nothing is written while records pile up.
    std::promise<void> release;
    auto released = release.get_future().share();
    std::promise<void> holding;
    rig.store->status([&](std::optional<std::string>) {
        holding.set_value();
        released.wait();
    });
    holding.get_future().wait();
    // As many records as fit under maxPendingBytes are accepted. The two after them exceed the cap
    // and are dropped and counted.
    const std::size_t fit = DiagnosticLogStore::maxPendingBytes / recordSize;
    for (std::size_t i = 0; i < fit; ++i) rig.store->record("info", "quorin.test", message);
    rig.store->record("info", "quorin.test", message);  // over the cap
    rig.store->record("info", "quorin.test", message);  // still over
    release.set_value();
    rig.store->waitUntilIdle();
    EXPECT_EQ(rig.status(), "Some events were not saved because log writes could not keep up.");
    EXPECT_EQ(recordsIn(rig.logs / "2026-12-12.jsonl").size(), fit);

    // Once the queue has drained, the pending bytes are freed and records are accepted again.
    rig.store->record("info", "quorin.test", message);  // accepted again
    rig.store->waitUntilIdle();
    EXPECT_EQ(recordsIn(rig.logs / "2026-12-12.jsonl").size(), fit + 1);

    EXPECT_EQ(rig.deleteAll(), nullptr);
    EXPECT_EQ(rig.status(), std::nullopt) << "deleting resets the dropped count";
}

TEST(DiagnosticLogStoreTest, FolderFailuresShowInTheStatus) {
    StoreRig rig;
    rig.store->waitUntilIdle();
    rig.store.reset();
    fs::remove_all(rig.logs);
    // A file where the logs folder should be makes opening fail, which the status reports.
    test::writeFile(rig.logs, "a file where the folder should be");
    rig.open();
    EXPECT_EQ(rig.status().value_or("").rfind("The app could not open the saved logs. ", 0), 0u);

    rig.store->setEnabled(true);
    // Each write fails, and the status carries a detail after the fixed prefix.
    for (int i = 0; i < 900; ++i) rig.store->record("info", "quorin.test", std::string(1000, 'y'));
    const auto status = rig.status();
    ASSERT_TRUE(status);
    EXPECT_EQ(status->rfind("The app could not save a log entry. ", 0), 0u) << *status;
    EXPECT_GT(status->size(), std::string("The app could not save a log entry. ").size());
    // The lost records' bytes left the pending count, so a second burst is not dropped.
    fs::remove(rig.logs);
    for (int i = 0; i < 900; ++i) rig.store->record("info", "quorin.test", std::string(1000, 'y'));
    rig.store->waitUntilIdle();
    EXPECT_EQ(recordsIn(rig.logs / "2026-12-12.jsonl").size(), 900u);
}

TEST(DiagnosticLogStoreTest, DeleteAllRemovesOnlyLogFiles) {
    StoreRig rig;
    EXPECT_EQ(rig.deleteAll(), nullptr) << "an empty folder";
    rig.store->setEnabled(true);
    rig.store->record("info", "quorin.test", "one");
    rig.store->waitUntilIdle();
    test::writeFile(rig.logs / "keep.txt", "x");
    // deleteAll removes .jsonl files, including a hidden one, and leaves other files such as
    // keep.txt alone.
    test::writeFile(rig.logs / ".hidden.jsonl", "x");
    EXPECT_EQ(rig.deleteAll(), nullptr);
    EXPECT_EQ(test::fileNames(rig.logs), (std::vector<std::string>{"keep.txt"}));
    EXPECT_TRUE(rig.store->enabledUntil()) << "deleting leaves the switch alone";

    rig.store.reset();
    fs::remove_all(rig.logs);
    rig.open();
    rig.store->waitUntilIdle();
    // With the folder gone, listing fails and deleteAll returns an error.
    fs::remove_all(rig.logs);
    EXPECT_NE(rig.deleteAll(), nullptr) << "a folder that cannot be listed is an error";
}

TEST(DiagnosticLogStoreTest, LoggingFromManyThreadsKeepsEveryRecordWhole) {
    StoreRig rig;
    rig.store->setEnabled(true);
    std::vector<std::thread> threads;
    // Four threads each record 200 messages. All 800 lines must arrive, and each must decode
    // whole, with no interleaved writes.
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([&, t] {
            for (int i = 0; i < 200; ++i)
                rig.store->record("info", "quorin.t" + std::to_string(t), std::to_string(i));
        });
    for (auto& thread : threads) thread.join();
    rig.store->waitUntilIdle();
    const auto lines = recordsIn(rig.logs / "2026-12-12.jsonl");
    EXPECT_EQ(lines.size(), 800u);
    for (const auto& line : lines) EXPECT_TRUE(DiagnosticLogStore::decodeRecord(line)) << line;
}

}  // namespace
}  // namespace vornabel
