// The store file, its schema and the unit-of-work rules of StoreContext.
#include <gtest/gtest.h>

#include <fstream>

#include "StoreFixture.hpp"
#include "Vornabel/Model/Store/VLRecords+Mission.hpp"
#include "Vornabel/Model/Store/VLRecords+Profile.hpp"
#include "Vornabel/Model/Store/VLRecords+WalletEntry.hpp"

namespace vornabel::test {
namespace {

// A mission with fixed counts; only id, profile and timestamp vary.
Mission storeContextMission(const quorin::Uuid& id, const quorin::Uuid& profile, double at) {
    return Mission{id, profile, "*", at, 10, 3, 1, 60, 0.9};
}

// Sets only id, name and avatar, so every other profile field keeps its default.
Profile profile(const quorin::Uuid& id, std::string name) {
    Profile p;
    p.id = id;
    p.name = std::move(name);
    p.avatarSymbolName = "rocket";
    return p;
}

using StoreSchema = StoreTest;

// Ordering by rowid lists the tables in the order the store created them: Meta, then the five
// record tables.
TEST_F(StoreSchema, NewStoreHasTheFiveTablesInOrderAndVersion) {
    std::vector<std::string> tables;
    {
        Query q = ctx().query("SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY rowid");
        while (q.step()) tables.push_back(q.text(0));
    }
    EXPECT_EQ(tables, (std::vector<std::string>{"Meta", "ProfileRecord", "MissionRecord", "ProgressRecord",
                                                "WalletEntryRecord", "LoadoutRecord"}));
    Query v = ctx().query("SELECT value FROM Meta WHERE key = 'schemaVersion'");
    ASSERT_TRUE(v.step());
    EXPECT_EQ(v.text(0), "1.0.0");
    // The journal mode query must report write-ahead logging, "wal".
    Query mode = ctx().query("PRAGMA journal_mode");
    ASSERT_TRUE(mode.step());
    EXPECT_EQ(mode.text(0), "wal");

    // Every table's columns are the declared fields in order.
    for (auto kind : {RecordKind::profile, RecordKind::mission, RecordKind::progress, RecordKind::walletEntry,
                      RecordKind::loadout}) {
        std::vector<std::string> columns, declared;
        Query info = ctx().query("SELECT name FROM pragma_table_info(?)");
        info.bind(1, recordKindName(kind));
        while (info.step()) columns.push_back(info.text(0));
        for (const auto& p : schemaMetadata(kind)) declared.push_back(p.name);
        EXPECT_EQ(columns, declared) << recordKindName(kind);
    }
    // These counts fix how many fields a wallet entry and a loadout declare.
    EXPECT_EQ(schemaMetadata(RecordKind::walletEntry).size(), 9u);
    EXPECT_EQ(schemaMetadata(RecordKind::loadout).size(), 5u);
}

// Every lookup on an empty store returns empty or no value rather than throwing.
TEST_F(StoreSchema, EmptyStoreFetchesNothing) {
    const auto someone = uuid("00000000-0000-4000-8000-00000000AAAA");
    EXPECT_TRUE(ProfileRecord::fetchAll(ctx()).empty());
    EXPECT_FALSE(ProfileRecord::fetch(someone, ctx()).has_value());
    EXPECT_TRUE(MissionRecord::fetch(someone, ctx()).empty());
    EXPECT_TRUE(WalletEntryRecord::fetch(someone, ctx()).empty());
    EXPECT_FALSE(WalletEntryRecord::earnedEntry(someone, ctx()).has_value());
}

// After open() the saved profile still reads back unchanged.
TEST_F(StoreSchema, DataOutlivesTheContainer) {
    const auto p = profile(uuid("00000000-0000-4000-8000-000000000001"), "Ada");
    p.save(ctx());
    open();
    ASSERT_EQ(ProfileRecord::fetchAll(ctx()).size(), 1u);
    EXPECT_EQ(ProfileRecord::fetchAll(ctx())[0].profile(), p);
}

// The container is dropped and the store file is removed, along with its WAL and shared-memory
// sidecar files, so that raw builds an older-shaped file from scratch.
TEST_F(StoreSchema, TableOfAnOlderBuildGainsMissingColumnsWithDefaults) {
    container.reset();
    std::filesystem::remove(dir / "default.store");
    std::filesystem::remove(dir / "default.store-wal");
    std::filesystem::remove(dir / "default.store-shm");
    const auto id = uuid("00000000-0000-4000-8000-0000000000B1");
    // This wallet table has only id, profileId and coins. open() must accept it, and every other
    // field must read its default.
    raw("CREATE TABLE Meta (key TEXT NOT NULL, value TEXT);"
        "INSERT INTO Meta VALUES ('schemaVersion', '1.0.0');"
        "CREATE TABLE WalletEntryRecord (id BLOB, profileId BLOB, coins INTEGER);"
        "INSERT INTO WalletEntryRecord (id, profileId, coins) VALUES (" + blobLiteral(id) + ", " + blobLiteral(id) + ", 7);");
    open();
    const auto list = WalletEntry::entries(id, ctx());
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0].kind, WalletEntry::Kind::earned);
    EXPECT_EQ(list[0].quantity, 1);
    EXPECT_EQ(list[0].itemID, "");
    EXPECT_EQ(list[0].coins, 7);
    // With no stored timestamp, the entry reads the fixture clock's current time.
    EXPECT_EQ(list[0].timestamp, clock.now());  // no stored date: the current one
    EXPECT_EQ(list[0].detail, WalletEntry::Detail{});
    EXPECT_FALSE(list[0].missionId.has_value());
}

using StoreUnitOfWork = StoreTest;

// A second context on the same container does not see the first context's unsaved insert until
// save commits it.
TEST_F(StoreUnitOfWork, PendingChangesAreVisibleOnlyToTheirOwnContextUntilSaved) {
    const auto pid = uuid("00000000-0000-4000-8000-000000000001");
    auto other = container->makeContext();
    WalletEntry e{uuid("00000000-0000-4000-8000-0000000000E1"), pid, std::nullopt, WalletEntry::Kind::bought,
                  "ring.gold", 50, 1, 10, {}};
    (void)e.insert(ctx());
    EXPECT_TRUE(ctx().hasChanges());
    EXPECT_EQ(WalletEntry::entries(pid, ctx()).size(), 1u);
    EXPECT_EQ(WalletEntry::entries(pid, *other).size(), 0u);
    ctx().save();
    EXPECT_FALSE(ctx().hasChanges());
    EXPECT_EQ(WalletEntry::entries(pid, *other).size(), 1u);
}

// failSave(1) makes the next save throw with kind injectedFault. The pending purchase is rolled
// back, not held for a later save.
TEST_F(StoreUnitOfWork, FailedSaveRollsBackEverythingPendingAndThrows) {
    const auto pid = uuid("00000000-0000-4000-8000-000000000001");
    WalletEntry e{uuid("00000000-0000-4000-8000-0000000000E1"), pid, std::nullopt, WalletEntry::Kind::bought,
                  "fun.popper", 30, 1, 10, {}};
    (void)e.insert(ctx());  // a purchase whose save then fails…
    ctx().failSave(1);
    try {
        ctx().save();
        FAIL() << "save must throw";
    } catch (const StoreError& err) {
        EXPECT_EQ(err.kind(), StoreError::Kind::injectedFault);
    }
    EXPECT_FALSE(ctx().hasChanges());
    EXPECT_TRUE(WalletEntry::entries(pid, ctx()).empty());

    // …is not committed by the next, unrelated save.
    profile(pid, "Ada").save(ctx());
    EXPECT_EQ(committedRows("WalletEntryRecord"), 0);
    EXPECT_EQ(committedRows("ProfileRecord"), 1);
}

// The insert saves by itself, so the injected failure surfaces from insert, and nothing reaches
// the file.
TEST_F(StoreUnitOfWork, FailedOperationSaveThrowsFromTheOperation) {
    const auto pid = uuid("00000000-0000-4000-8000-000000000001");
    ctx().failSave(1);
    EXPECT_THROW(storeContextMission(uuid("00000000-0000-4000-8000-0000000000C1"), pid, 5).insert(ctx()), StoreError);
    EXPECT_TRUE(MissionRecord::fetch(pid, ctx()).empty());
    EXPECT_EQ(committedRows("MissionRecord"), 0);
}

// failFetch(2) fails only the second fetch after it is set. fetchCount counts all three calls,
// including the failed one.
TEST_F(StoreUnitOfWork, FetchHookFailsTheNthFetchOnly) {
    const auto pid = uuid("00000000-0000-4000-8000-000000000001");
    const auto before = ctx().fetchCount();
    ctx().failFetch(2);
    EXPECT_NO_THROW((void)ProfileRecord::fetchAll(ctx()));
    EXPECT_THROW((void)MissionRecord::fetch(pid, ctx()), StoreError);
    EXPECT_NO_THROW((void)MissionRecord::fetch(pid, ctx()));
    EXPECT_EQ(ctx().fetchCount(), before + 3);

    // failSave(2) likewise lets the first save through and fails the second. saveCount counts
    // both, and clearFaults removes any fault still armed.
    ctx().failSave(2);
    const auto saves = ctx().saveCount();
    ctx().save();
    EXPECT_THROW(ctx().save(), StoreError);
    EXPECT_EQ(ctx().saveCount(), saves + 2);
    ctx().clearFaults();
}

// The observer gets one ChangeSet per commit that changed something. A save with nothing pending
// calls no observer.
TEST_F(StoreUnitOfWork, CommitAnnouncesTheKindsItChanged) {
    std::vector<ChangeSet> seen;
    const int handle = ctx().addObserver([&](const ChangeSet& c) { seen.push_back(c); });
    const auto pid = uuid("00000000-0000-4000-8000-000000000001");

    ctx().save();  // nothing pending: nothing announced
    EXPECT_TRUE(seen.empty());

    profile(pid, "Ada").save(ctx());
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].kinds(), std::vector<RecordKind>{RecordKind::profile});

    // The wallet insert leaves its row pending, and the mission insert's save commits both. The
    // single announcement lists mission before walletEntry even though the wallet entry came
    // first.
    WalletEntry e{uuid("00000000-0000-4000-8000-0000000000E1"), pid, std::nullopt, WalletEntry::Kind::earned,
                  "", 5, 1, 10, {}};
    (void)e.insert(ctx());
    storeContextMission(uuid("00000000-0000-4000-8000-0000000000C1"), pid, 5).insert(ctx());
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[1].kinds(), (std::vector<RecordKind>{RecordKind::mission, RecordKind::walletEntry}));

    ctx().failSave(1);
    EXPECT_THROW(profile(pid, "Bea").save(ctx()), StoreError);
    EXPECT_EQ(seen.size(), 2u);  // a failed save announces nothing

    // Removing the observer by its handle stops further calls.
    ctx().removeObserver(handle);
    profile(pid, "Cy").save(ctx());
    EXPECT_EQ(seen.size(), 2u);
}

TEST_F(StoreUnitOfWork, TransactionCommitsOnceAtTheEndOrNothingAtAll) {
    const auto pid = uuid("00000000-0000-4000-8000-000000000001");
    int commits = 0;
    ctx().addObserver([&](const ChangeSet&) { ++commits; });

    // Saves inside the transaction commit nothing until the closure returns; then one commit
    // writes both rows and notifies once.
    ctx().transaction([&] {
        profile(pid, "Ada").save(ctx());
        storeContextMission(uuid("00000000-0000-4000-8000-0000000000C1"), pid, 5).insert(ctx());
        EXPECT_EQ(committedRows("ProfileRecord"), 0);  // the inner saves commit nothing yet
    });
    EXPECT_EQ(commits, 1);
    EXPECT_EQ(committedRows("ProfileRecord"), 1);
    EXPECT_EQ(committedRows("MissionRecord"), 1);

    // A throw inside the closure discards the pending mission and is passed on to the caller, and
    // nothing is announced.
    EXPECT_THROW(ctx().transaction([&] {
        storeContextMission(uuid("00000000-0000-4000-8000-0000000000C2"), pid, 6).insert(ctx());
        throw std::runtime_error("halfway");
    }),
                 std::runtime_error);
    EXPECT_FALSE(ctx().hasChanges());
    EXPECT_EQ(MissionRecord::fetch(pid, ctx()).size(), 1u);
    EXPECT_EQ(commits, 1);

    // A failing inner save ends the whole unit.
    ctx().failSave(2);
    EXPECT_THROW(ctx().transaction([&] {
        storeContextMission(uuid("00000000-0000-4000-8000-0000000000C3"), pid, 7).insert(ctx());
        storeContextMission(uuid("00000000-0000-4000-8000-0000000000C4"), pid, 8).insert(ctx());
    }),
                 StoreError);
    EXPECT_EQ(MissionRecord::fetch(pid, ctx()).size(), 1u);
    EXPECT_EQ(committedRows("MissionRecord"), 1);
}

// A NaN duration is refused with kind invalidValue and nothing is left pending. An infinite
// profile progress is refused the same way.
TEST_F(StoreUnitOfWork, NonFiniteNumbersAreRefusedBeforeAnythingIsWritten) {
    const auto pid = uuid("00000000-0000-4000-8000-000000000001");
    Mission m = storeContextMission(uuid("00000000-0000-4000-8000-0000000000C1"), pid, 5);
    m.duration = std::numeric_limits<double>::quiet_NaN();
    try {
        m.insert(ctx());
        FAIL();
    } catch (const StoreError& e) {
        EXPECT_EQ(e.kind(), StoreError::Kind::invalidValue);
    }
    EXPECT_FALSE(ctx().hasChanges());
    Profile p = profile(pid, "Ada");
    p.progress = std::numeric_limits<double>::infinity();
    EXPECT_THROW(p.save(ctx()), StoreError);
    EXPECT_FALSE(ctx().hasChanges());
    EXPECT_TRUE(ProfileRecord::fetchAll(ctx()).empty());
}

// The quotes and SQL text are stored and read back verbatim, and the profile table still holds one
// row.
TEST_F(StoreUnitOfWork, TextWithQuotesIsStoredAsIs) {
    const auto pid = uuid("00000000-0000-4000-8000-000000000001");
    const std::string name = "Robert'); DROP TABLE ProfileRecord;--";
    profile(pid, name).save(ctx());
    EXPECT_EQ(ProfileRecord::fetch(pid, ctx())->name, name);
    EXPECT_EQ(committedRows("ProfileRecord"), 1);
}

// ---- start-up ----------------------------------------------------------------

class StoreStartUp : public ::testing::Test {
protected:
    TempDir dir;
    // The store sits in a "vornabel" folder that does not exist until write or ModelContainer
    // creates it.
    std::filesystem::path file() const { return dir / "vornabel" / "default.store"; }
    void write(const std::string& bytes) {
        std::filesystem::create_directories(file().parent_path());
        std::ofstream(file(), std::ios::binary) << bytes;
    }
    // Returns the error kind thrown while constructing the container. If construction succeeds,
    // the test is marked failed.
    StoreError::Kind openFailure() {
        try {
            ModelContainer c(file());
        } catch (const StoreError& e) {
            return e.kind();
        }
        ADD_FAILURE() << "the store opened";
        return StoreError::Kind::operation;
    }
};

// Needs XDG_DATA_HOME set in the test environment. The default path is that folder plus
// "vornabel/default.store".
TEST_F(StoreStartUp, DefaultLocationIsUnderTheDataFolder) {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    ASSERT_NE(xdg, nullptr);
    EXPECT_EQ(ModelContainer::defaultLocation(), std::filesystem::path(xdg) / "vornabel" / "default.store");
}

TEST_F(StoreStartUp, CreatesItsFolder) {
    ModelContainer c(file());
    EXPECT_TRUE(std::filesystem::exists(file()));
}

// Both a text file and a folder at the store's path give cannotOpen.
TEST_F(StoreStartUp, FilesThatAreNoStoreFailToOpen) {
    write("this is a text file, not a database, and it is long enough to look like one page");
    EXPECT_EQ(openFailure(), StoreError::Kind::cannotOpen);

    std::filesystem::remove(file());
    std::filesystem::create_directories(file());  // a folder where the file should be
    EXPECT_EQ(openFailure(), StoreError::Kind::cannotOpen);
}

// 200 missions make the file long enough to damage. The inner scope closes the container before
// the bytes are changed.
TEST_F(StoreStartUp, DamagedDatabaseFailsToOpen) {
    {
        ModelContainer c(file());
        auto& ctx = c.mainContext();
        for (int i = 0; i < 200; ++i) {
            Mission m{quorin::Uuid::random(), quorin::Uuid::random(), "*", double(i), 10, 3, 1, 60, 0.9};
            m.insert(ctx);
        }
    }
    // Keep the header, scribble over the pages behind it.
    std::fstream f(file(), std::ios::in | std::ios::out | std::ios::binary);
    // Writing starts 4196 bytes in and covers 8192 bytes, so the first 4096 bytes stay as they
    // were.
    f.seekp(4096 + 100);
    const std::string junk(8192, '\x5A');
    f.write(junk.data(), static_cast<std::streamsize>(junk.size()));
    f.close();
    EXPECT_EQ(openFailure(), StoreError::Kind::cannotOpen);
}

// A database without Meta, and one whose schemaVersion is 2.0.0 rather than 1.0.0, both fail with
// kind schema.
TEST_F(StoreStartUp, ForeignDatabaseOrOtherSchemaVersionIsRefused) {
    std::filesystem::create_directories(file().parent_path());
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file().c_str(), &db), SQLITE_OK);
    sqlite3_exec(db, "CREATE TABLE notes (body TEXT)", nullptr, nullptr, nullptr);
    sqlite3_close(db);
    EXPECT_EQ(openFailure(), StoreError::Kind::schema);

    std::filesystem::remove(file());
    ASSERT_EQ(sqlite3_open(file().c_str(), &db), SQLITE_OK);
    sqlite3_exec(db, "CREATE TABLE Meta (key TEXT, value TEXT); INSERT INTO Meta VALUES ('schemaVersion','2.0.0')",
                 nullptr, nullptr, nullptr);
    sqlite3_close(db);
    EXPECT_EQ(openFailure(), StoreError::Kind::schema);
}

TEST_F(StoreStartUp, StartUpFailureLogsAndStops) {
    // The threadsafe style runs the death-test child by re-executing the test binary.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    write("not a database at all, just some text that fills the first bytes of the file");
    // Inside the child, quiet logging is switched off so both messages reach the output.
    // makeModelContainer must exit with EXIT_FAILURE, and the pattern lets any text, newlines
    // included, sit between the two messages.
    EXPECT_EXIT(
        {
            unsetenv("VORNABEL_LOG_QUIET");
            (void)makeModelContainer(file());
        },
        ::testing::ExitedWithCode(EXIT_FAILURE),
        "Failed to create ModelContainer StoreError.cannotOpen(.|\n)*Failed to create ModelContainer: The store at ");
}

}  // namespace
}  // namespace vornabel::test
