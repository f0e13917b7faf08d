// Wallet entry and loadout records: stored forms, tolerant reading, queries,
// and the reduction of duplicate loadouts.
#include <gtest/gtest.h>

#include "StoreFixture.hpp"
#include "Vornabel/Model/Store/VLRecords+Loadout.hpp"
#include "Vornabel/Model/Store/VLRecords+WalletEntry.hpp"

namespace vornabel::test {
namespace {

using WalletRecords = StoreTest;
using LoadoutRecords = StoreTest;

// Fixed ids for the explorer and the mission, shared by the tests below.
const quorin::Uuid kWalletLoadoutRecordsExplorer = *quorin::Uuid::parse("00000000-0000-4000-8000-0000000000A1");
const quorin::Uuid kWalletLoadoutRecordsMission = *quorin::Uuid::parse("00000000-0000-4000-8000-0000000000C1");

// The entry has 100 coins, quantity 1 and one firstTry line. The mission is absent unless passed
// in.
WalletEntry walletLoadoutRecordsEntry(const char* id, WalletEntry::Kind kind, double at, std::optional<quorin::Uuid> mission = {}) {
    WalletEntry e{*quorin::Uuid::parse(id), kWalletLoadoutRecordsExplorer, mission, kind, "", 100, 1, at, {}};
    e.detail.lines = {{CoinRules::Line::Kind::firstTry, 10, 100, {}}};
    return e;
}

std::string storedDetail(StoreContext& ctx, const quorin::Uuid& id) {
    Query q = ctx.query("SELECT detail FROM WalletEntryRecord WHERE id = ?");
    q.bind(1, id);
    return q.step() ? q.data(0) : "<none>";
}

// insert writes the row, giving it a positive rowId, and marks the context as changed, but it does
// not save, so saveCount is unchanged. The detail column holds exactly the jsonData bytes.
TEST_F(WalletRecords, InsertStoresTheValueAndDoesNotSave) {
    WalletEntry e = walletLoadoutRecordsEntry("00000000-0000-4000-8000-0000000000E1", WalletEntry::Kind::earned, 10, kWalletLoadoutRecordsMission);
    e.detail.postcard = Postcard{kWalletLoadoutRecordsMission, 1, 2, 3, 40, 10, "rocket", 2, "ring.gold", std::nullopt, std::nullopt};
    const auto saves = ctx().saveCount();
    const WalletEntryRecord r = e.insert(ctx());
    EXPECT_EQ(ctx().saveCount(), saves);
    EXPECT_TRUE(ctx().hasChanges());
    EXPECT_EQ(r.id, e.id);
    EXPECT_GT(r.rowId, 0);
    EXPECT_EQ(storedDetail(ctx(), e.id), e.detail.jsonData());
    ctx().save();
    EXPECT_EQ(WalletEntry::entries(kWalletLoadoutRecordsExplorer, ctx()), std::vector<WalletEntry>{e});
}

// insert stores negative coins as 0 but keeps quantity -1. The rollback discards that row, so only
// the row added next through a separate connection is read. Its -5 coins read as 0, and its
// upper-case 'EARNED' kind reads as other.
TEST_F(WalletRecords, NegativeCoinsAreStoredAsZeroAndQuantityAsIs) {
    WalletEntry e = walletLoadoutRecordsEntry("00000000-0000-4000-8000-0000000000E1", WalletEntry::Kind::used, 10);
    e.coins = -5;
    e.quantity = -1;
    (void)e.insert(ctx());
    const auto back = WalletEntry::entries(kWalletLoadoutRecordsExplorer, ctx());
    EXPECT_EQ(back[0].coins, 0);
    EXPECT_EQ(back[0].quantity, -1);
    ctx().rollback();

    raw("INSERT INTO WalletEntryRecord (id, profileId, coins, kind, timestamp) VALUES (" +
        blobLiteral(*quorin::Uuid::parse("00000000-0000-4000-8000-0000000000E2")) + ", " + blobLiteral(kWalletLoadoutRecordsExplorer) +
        ", -5, 'EARNED', 20)");
    const auto read = WalletEntry::entries(kWalletLoadoutRecordsExplorer, ctx());
    ASSERT_EQ(read.size(), 1u);
    EXPECT_EQ(read[0].coins, 0);
    EXPECT_EQ(read[0].kind, WalletEntry::Kind::other);
}

// Rows are written with raw detail bytes, bypassing insert, and willChange registers each change
// before it runs. Timestamps 1 to 6 make the oldest-first list line up with cases[i]. Garbage
// bytes give version 1, "{}" gives version 0, and a postcard with a text date is dropped while
// knownStars and version 3 survive.
TEST_F(WalletRecords, StoredDetailBytesReadTolerantly) {
    Postcard card;
    card.date = 5;
    card.taken = 6;
    const std::string good = R"({"knownStars":["3x4"],"version":3})";
    struct Case {
        std::string bytes;
        std::int64_t version;
        bool hasStars;
        bool hasPostcard;
    } cases[] = {
        {"", 1, false, false},
        {"{}", 0, false, false},
        {"\x01\x02not json", 1, false, false},
        {good, 3, true, false},
        {R"({"knownStars":["3x4"],"version":3,"postcard":{"date":"yesterday"}})", 3, true, false},
        {R"({"knownStars":["3x4"],"version":3,"postcard":{"date":5}})", 3, true, true},
    };
    int n = 0;
    for (const auto& c : cases) {
        // The last byte is ++n, so each case gets a distinct id.
        const auto id = quorin::Uuid(quorin::Uuid::Bytes{1, 0, 0, 0, 0, 0, 0x40, 0, 0x80, 0, 0, 0, 0, 0, 0,
                                                         static_cast<std::uint8_t>(++n)});
        Query q = ctx().query("INSERT INTO WalletEntryRecord (id, profileId, timestamp, detail) VALUES (?, ?, ?, ?)");
        q.bind(1, id).bind(2, kWalletLoadoutRecordsExplorer).bind(3, static_cast<double>(n)).bindData(4, c.bytes);
        ctx().willChange(RecordKind::walletEntry);
        q.run();
    }
    const auto list = WalletEntry::entries(kWalletLoadoutRecordsExplorer, ctx());
    ASSERT_EQ(list.size(), std::size(cases));
    for (std::size_t i = 0; i < list.size(); ++i) {
        EXPECT_EQ(list[i].detail.version, cases[i].version) << cases[i].bytes;
        EXPECT_EQ(!list[i].detail.knownStars.empty(), cases[i].hasStars) << cases[i].bytes;
        EXPECT_EQ(list[i].detail.postcard.has_value(), cases[i].hasPostcard) << cases[i].bytes;
    }
}

// The detail is encoded before anything is written: the NaN date throws JsonEncodeError and
// hasChanges stays false.
TEST_F(WalletRecords, UnencodableDetailFailsTheInsertInsteadOfStoringNothing) {
    WalletEntry e = walletLoadoutRecordsEntry("00000000-0000-4000-8000-0000000000E1", WalletEntry::Kind::used, 10);
    Postcard card;
    card.date = std::numeric_limits<double>::quiet_NaN();
    e.detail.postcard = card;
    EXPECT_THROW((void)e.insert(ctx()), quorin::json::JsonEncodeError);
    EXPECT_FALSE(ctx().hasChanges());
}

// entries sorts by timestamp ascending whatever the insert order, giving 1, 5, 20 and 30.
// earnedEntry looks only at the mission, across explorers, and picks the earliest earned entry.
// That is the stranger's entry at time 0, not the other-kind entry at 5.
TEST_F(WalletRecords, QueriesOrderOldestFirstAndFindTheEarliestEarnedEntry) {
    (void)walletLoadoutRecordsEntry("00000000-0000-4000-8000-0000000000E3", WalletEntry::Kind::earned, 30, kWalletLoadoutRecordsMission).insert(ctx());
    (void)walletLoadoutRecordsEntry("00000000-0000-4000-8000-0000000000E1", WalletEntry::Kind::other, 5, kWalletLoadoutRecordsMission).insert(ctx());
    (void)walletLoadoutRecordsEntry("00000000-0000-4000-8000-0000000000E2", WalletEntry::Kind::earned, 20, kWalletLoadoutRecordsMission).insert(ctx());
    (void)walletLoadoutRecordsEntry("00000000-0000-4000-8000-0000000000E4", WalletEntry::Kind::earned, 1).insert(ctx());
    WalletEntry stranger = walletLoadoutRecordsEntry("00000000-0000-4000-8000-0000000000E5", WalletEntry::Kind::earned, 0, kWalletLoadoutRecordsMission);
    stranger.profileId = *quorin::Uuid::parse("00000000-0000-4000-8000-0000000000A2");
    (void)stranger.insert(ctx());
    ctx().save();

    std::vector<double> times;
    for (const auto& e : WalletEntry::entries(kWalletLoadoutRecordsExplorer, ctx())) times.push_back(e.timestamp);
    EXPECT_EQ(times, (std::vector<double>{1, 5, 20, 30}));

    // The other explorer's entry of the same mission is the earliest "earned" of the mission.
    EXPECT_EQ(WalletEntryRecord::earnedEntry(kWalletLoadoutRecordsMission, ctx())->id, stranger.id);
    EXPECT_FALSE(WalletEntryRecord::earnedEntry(*quorin::Uuid::parse("00000000-0000-4000-8000-0000000000CF"), ctx()));
    // fetch returns the same order, so records[1] is the time-5 entry of kind other.
    const auto records = WalletEntryRecord::fetch(kWalletLoadoutRecordsExplorer, ctx());
    EXPECT_EQ(records.size(), 4u);
    EXPECT_EQ(WalletEntry::fromRecord(records[1]).kind, WalletEntry::Kind::other);
}

// Ids are not unique: inserting the same id twice gives two rows. remove works on the record, so
// only r1 is taken back before the save and r2's row is left.
TEST_F(WalletRecords, EntriesCanBeTakenBackBeforeTheSave) {
    const auto r1 = walletLoadoutRecordsEntry("00000000-0000-4000-8000-0000000000E1", WalletEntry::Kind::earned, 1).insert(ctx());
    const auto r2 = walletLoadoutRecordsEntry("00000000-0000-4000-8000-0000000000E1", WalletEntry::Kind::earned, 1).insert(ctx());
    EXPECT_EQ(WalletEntry::entries(kWalletLoadoutRecordsExplorer, ctx()).size(), 2u);  // same id twice: two records
    ctx().remove(r1);
    ctx().save();
    const auto left = WalletEntryRecord::fetch(kWalletLoadoutRecordsExplorer, ctx());
    ASSERT_EQ(left.size(), 1u);
    EXPECT_EQ(left[0].rowId, r2.rowId);
}

// ---- loadouts -----------------------------------------------------------------

void insertLoadout(StoreContext& ctx, const char* id, double modified, const std::string& equipped) {
    // A raw insert, because Loadout::save would not create a second row for the same profile. Each
    // call saves, so every duplicate is committed.
    Query q = ctx.query("INSERT INTO LoadoutRecord (id, profileId, equipped, wishItemID, modified) VALUES (?, ?, ?, '', ?)");
    q.bind(1, *quorin::Uuid::parse(id)).bind(2, kWalletLoadoutRecordsExplorer).bindData(3, equipped).bind(4, modified);
    ctx.willChange(RecordKind::loadout);
    q.run();
    ctx.save();
}

// The first save creates the row with equipped stored as sorted-key JSON. A later save with
// another id rewrites that row in place and keeps the stored id. Without touch, modified is taken
// as given (10, even though it is older). With touch, modified comes from the clock (777).
TEST_F(LoadoutRecords, SaveCreatesThenRewritesInPlace) {
    EXPECT_FALSE(LoadoutRecord::fetch(kWalletLoadoutRecordsExplorer, ctx()).has_value());
    Loadout l{*quorin::Uuid::parse("00000000-0000-4000-8000-0000000000D1"), kWalletLoadoutRecordsExplorer,
              {{"trail", "trail.comet"}, {"armed", "fun.shield"}}, "planet.ice", 500};
    l.save(ctx(), false);
    auto r = LoadoutRecord::fetch(kWalletLoadoutRecordsExplorer, ctx());
    EXPECT_EQ(r->loadout(), l);
    EXPECT_EQ(r->equipped, R"({"armed":"fun.shield","trail":"trail.comet"})");

    Loadout changed = l;
    changed.id = *quorin::Uuid::parse("00000000-0000-4000-8000-0000000000D9");
    changed.equipped.erase("armed");
    changed.modified = 10;  // older than the stored one: still taken without touch
    changed.save(ctx(), false);
    r = LoadoutRecord::fetch(kWalletLoadoutRecordsExplorer, ctx());
    EXPECT_EQ(r->id, l.id);
    EXPECT_EQ(r->modified, 10);
    EXPECT_EQ(r->loadout().equipped.size(), 1u);

    clock.set(777);
    changed.save(ctx(), true);
    EXPECT_EQ(LoadoutRecord::fetch(kWalletLoadoutRecordsExplorer, ctx())->modified, 777);
}

// fetch keeps the row with the newest modified value (200 over 100). On a tie it keeps the smaller
// id, and "90…" sorts before "B0…". The other rows are deleted and committed, so a separate
// connection counts 1. One log line names the count, the profile and the survivor, prefixed by
// source file and function.
TEST_F(LoadoutRecords, DuplicatesReduceToTheNewestWithTheSmallerIdOnATie) {
    insertLoadout(ctx(), "00000000-0000-4000-8000-0000000000D1", 100, R"({"ring":"ring.old"})");
    insertLoadout(ctx(), "B0000000-0000-4000-8000-0000000000D2", 200, R"({"ring":"ring.b"})");
    insertLoadout(ctx(), "90000000-0000-4000-8000-0000000000D3", 200, R"({"ring":"ring.nine"})");
    const auto kept = LoadoutRecord::fetch(kWalletLoadoutRecordsExplorer, ctx());
    EXPECT_EQ(kept->id.uuidString(), "90000000-0000-4000-8000-0000000000D3");
    EXPECT_EQ(kept->loadout().equipped, (std::map<std::string, std::string>{{"ring", "ring.nine"}}));
    EXPECT_EQ(committedRows("LoadoutRecord"), 1);
    const auto lines = linesContaining("Merging 3 loadout records for profile 00000000-0000-4000-8000-0000000000A1 into "
                                       "90000000-0000-4000-8000-0000000000D3");
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].rfind("[VLRecords+Loadout.cpp:", 0), 0u) << lines[0];
    EXPECT_NE(lines[0].find("] fetch(profileID:in:) \u2192 Merging"), std::string::npos) << lines[0];
}

// save first reduces the duplicates to the newest row (D2, modified 300), then writes the new
// values into it. The survivor's id is kept rather than l's id.
TEST_F(LoadoutRecords, SaveOnDuplicatesReducesThenWritesTheSurvivor) {
    insertLoadout(ctx(), "00000000-0000-4000-8000-0000000000D1", 100, "");
    insertLoadout(ctx(), "00000000-0000-4000-8000-0000000000D2", 300, "");
    Loadout l{*quorin::Uuid::parse("00000000-0000-4000-8000-0000000000DF"), kWalletLoadoutRecordsExplorer, {{"ring", "ring.x"}}, "w", 50};
    l.save(ctx(), false);
    const auto r = LoadoutRecord::fetch(kWalletLoadoutRecordsExplorer, ctx());
    EXPECT_EQ(r->id.uuidString(), "00000000-0000-4000-8000-0000000000D2");
    EXPECT_EQ(r->wishItemID, "w");
    EXPECT_EQ(committedRows("LoadoutRecord"), 1);
}

// Any non-object input, or any non-string value, gives an empty map: one bad value discards the
// whole map, not just that key. encodeEquipped writes keys in sorted order.
TEST_F(LoadoutRecords, UnreadableEquippedBytesGiveTheEmptyMap) {
    for (const char* bytes : {"", "not json", "[1,2]", R"({"ring":3})", R"({"ring":"a","x":null})"})
        EXPECT_TRUE(LoadoutRecord::decodeEquipped(bytes).empty()) << bytes;
    EXPECT_EQ(LoadoutRecord::decodeEquipped(R"({"b":"2","a":"1"})").size(), 2u);
    EXPECT_EQ(LoadoutRecord::encodeEquipped({{"b", "2"}, {"a", "1"}}), R"({"a":"1","b":"2"})");
}

// deleteAll saves even when no loadout exists, adding one to saveCount. With duplicates it removes
// all of them, and the removal is committed to the file.
TEST_F(LoadoutRecords, DeleteAllSavesAlsoWhenThereIsNone) {
    const auto saves = ctx().saveCount();
    LoadoutRecord::deleteAll(kWalletLoadoutRecordsExplorer, ctx());
    EXPECT_EQ(ctx().saveCount(), saves + 1);
    insertLoadout(ctx(), "00000000-0000-4000-8000-0000000000D1", 100, "");
    insertLoadout(ctx(), "00000000-0000-4000-8000-0000000000D2", 100, "");
    LoadoutRecord::deleteAll(kWalletLoadoutRecordsExplorer, ctx());
    EXPECT_EQ(committedRows("LoadoutRecord"), 0);
}

}  // namespace
}  // namespace vornabel::test
