/*
 * Exercises DefaultsStore, which keeps typed values in one JSON file. Values written through one
 * store must read back with their types after a reopen, and broken files and entries are ignored.
 * Reloads must report changes made by other stores, and a reload that races a writer thread must
 * lose nothing.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cmath>
#include <atomic>
#include <fstream>
#include <thread>

#include "QuorinCore/Storage/DefaultsStore.hpp"
#include "support/core/TestEnvironment.hpp"

using quorin::DefaultsStore;
using quorin::DefaultsValue;

// Each value reads back only through the getter for its own type; any other getter returns
// nullopt.
TEST(DefaultsStore, KeepsTypesApartAcrossAReopen) {
    vornabel::test::TempDir dir;
    const auto file = dir / "defaults.json";
    {
        DefaultsStore store(file);
        store.set("flag", DefaultsValue::boolean(false));
        store.set("count", DefaultsValue::integer(-7));
        store.set("ratio", DefaultsValue::real(0.25));
        store.set("name", DefaultsValue::text("Zoë"));
        store.set("when", DefaultsValue::date(123.5));
        store.set("blob", DefaultsValue::data({0, 1, 254, 255}));
    }
    DefaultsStore reopened(file);
    EXPECT_EQ(reopened.boolean("flag"), false);
    EXPECT_EQ(reopened.integer("count"), -7);
    EXPECT_EQ(reopened.object("ratio"), DefaultsValue::real(0.25));
    EXPECT_EQ(reopened.string("name"), "Zoë");
    EXPECT_EQ(reopened.date("when"), 123.5);
    EXPECT_EQ(reopened.data("blob"), (std::vector<std::uint8_t>{0, 1, 254, 255}));
    // A value of another type reads as absent.
    EXPECT_EQ(reopened.boolean("count"), std::nullopt);
    EXPECT_EQ(reopened.string("flag"), std::nullopt);
    EXPECT_EQ(reopened.date("ratio"), std::nullopt);
    struct stat st {};
    ASSERT_EQ(stat(file.c_str(), &st), 0);
    // The file is readable and writable by its owner only.
    EXPECT_EQ(st.st_mode & 0777, 0600u);
}

// A file that does not parse gives an empty store. An entry counts only when it is an object with
// exactly one type tag holding a value of that type. A numeric bool, a bare number, a fractional
// int, two tags and data text that is not accepted are each skipped.
TEST(DefaultsStore, UnreadableFilesStartEmptyAndStrangeEntriesAreSkipped) {
    vornabel::test::TempDir dir;
    const auto file = dir / "d.json";
    std::ofstream(file) << "{ not json";
    EXPECT_EQ(DefaultsStore(file).object("x"), std::nullopt);
    std::ofstream(file, std::ios::trunc)
        << R"({"a": {"bool": true}, "b": {"bool": 1}, "c": 5, "d": {"int": 1.5}, "e": {"bool": true, "int": 1}, "f": {"data": "!!"}})";
    DefaultsStore store(file);
    EXPECT_EQ(store.boolean("a"), true);
    for (const char* key : {"b", "c", "d", "e", "f"}) EXPECT_EQ(store.object(key), std::nullopt) << key;
    // Non-finite numbers are refused rather than written as null.
    store.set("nan", DefaultsValue::real(std::nan("")));
    EXPECT_EQ(store.object("nan"), std::nullopt);
}

// reloadFromDisk returns true and calls the observers only when the file holds something this
// store did not write itself. A removal by another store counts as such a change.
TEST(DefaultsStore, ExternalChangesReachObserversButOwnWritesDoNot) {
    vornabel::test::TempDir dir;
    const auto file = dir / "d.json";
    DefaultsStore store(file);
    int calls = 0;
    store.addExternalChangeObserver([&] { ++calls; });
    store.set("k", DefaultsValue::text("one"));
    EXPECT_FALSE(store.reloadFromDisk());
    EXPECT_EQ(calls, 0);

    DefaultsStore other(file);
    other.set("k", DefaultsValue::text("two"));
    EXPECT_TRUE(store.reloadFromDisk());
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(store.string("k"), "two");
    other.remove("k");
    EXPECT_TRUE(store.reloadFromDisk());
    EXPECT_EQ(store.object("k"), std::nullopt);
    EXPECT_EQ(calls, 2);
}

// The file watcher reloads on the main thread while a worker writes: a reload must never put
// back a value older than a write made while it read.
TEST(DefaultsStore, AReloadNeverLosesAWriteFromAnotherThread) {
    vornabel::test::TempDir dir;
    const auto file = dir / "d.json";
    DefaultsStore store(file);
    constexpr int keys = 400;
    std::atomic<bool> writing{true};
    // The writer sets 400 keys one by one while the main thread reloads. The loop condition makes
    // at least one reload happen even if the writer finishes first.
    std::thread writer([&] {
        for (int i = 0; i < keys; ++i) store.set("key" + std::to_string(i), DefaultsValue::integer(i));
        writing = false;
    });
    int reloads = 0;
    while (writing || reloads == 0) {
        (void)store.reloadFromDisk();
        ++reloads;
    }
    writer.join();
    std::vector<std::string> missing;
    std::vector<std::string> missingOnDisk;
    // A second store reading the file shows that each write also reached the disk.
    const DefaultsStore reread(file);
    for (int i = 0; i < keys; ++i) {
        const std::string key = "key" + std::to_string(i);
        if (store.integer(key) != i) missing.push_back(key);
        if (reread.integer(key) != i) missingOnDisk.push_back(key);
    }
    // The message after << is evaluated only on failure, so front() is reached only when missing
    // is non-empty.
    EXPECT_TRUE(missing.empty()) << missing.size() << " keys lost in memory over " << reloads << " reloads, the first "
                                 << missing.front();
    EXPECT_TRUE(missingOnDisk.empty()) << missingOnDisk.size() << " keys lost on disk";
}
