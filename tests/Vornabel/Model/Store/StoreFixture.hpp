// A store in a temporary folder with a manual clock and predictable ids.
#pragma once

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <memory>
#include <string>

#include "QuorinCore/Platform/Clock.hpp"
#include "QuorinCore/Logging/QuorinLogger.hpp"
#include "QuorinCore/Values/Uuid.hpp"
#include "Vornabel/Model/Store/VLStore.hpp"
#include "support/core/TestEnvironment.hpp"

namespace vornabel::test {

class StoreTest : public ::testing::Test {
protected:
    StoreTest() { open(); }

    void open() {
        container.reset();
        container = std::make_unique<ModelContainer>(dir / "default.store", StoreOptions{&clock, &ids});
    }
    StoreContext& ctx() { return container->mainContext(); }

    // Runs raw SQL on a separate connection, the way a record from another
    // device or an older build would arrive.
    void raw(const std::string& sql) {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open((dir / "default.store").c_str(), &db), SQLITE_OK);
        sqlite3_busy_timeout(db, 5000);
        char* err = nullptr;
        const int rc = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &err);
        EXPECT_EQ(rc, SQLITE_OK) << (err ? err : "") << " in " << sql;
        sqlite3_free(err);
        sqlite3_close(db);
    }

    // Number of rows of a table as committed to the file.
    int committedRows(const std::string& table) {
        sqlite3* db = nullptr;
        EXPECT_EQ(sqlite3_open((dir / "default.store").c_str(), &db), SQLITE_OK);
        sqlite3_stmt* st = nullptr;
        const std::string sql = "SELECT count(*) FROM " + table;
        EXPECT_EQ(sqlite3_prepare_v2(db, sql.c_str(), -1, &st, nullptr), SQLITE_OK);
        int n = -1;
        if (sqlite3_step(st) == SQLITE_ROW) n = sqlite3_column_int(st, 0);
        sqlite3_finalize(st);
        sqlite3_close(db);
        return n;
    }

    // Log lines written since the test began.
    static std::vector<std::string> linesContaining(const std::string& text) {
        std::vector<std::string> out;
        for (const auto& e : quorin::QuorinLogger::recentEntries(500))
            if (e.message.find(text) != std::string::npos) out.push_back(e.message);
        return out;
    }

    static quorin::Uuid uuid(const char* text) { return *quorin::Uuid::parse(text); }

    void SetUp() override { quorin::QuorinLogger::resetForTesting(); }

    TempDir dir;
    quorin::ManualClock clock{1000};
    quorin::SequentialUuidSource ids{0x1000};
    std::unique_ptr<ModelContainer> container;
};

// "X'…'" for raw SQL.
inline std::string blobLiteral(const quorin::Uuid& id) {
    static const char* hex = "0123456789ABCDEF";
    std::string s = "X'";
    for (auto b : id.bytes()) {
        s += hex[b >> 4];
        s += hex[b & 15];
    }
    return s + "'";
}

}  // namespace vornabel::test
