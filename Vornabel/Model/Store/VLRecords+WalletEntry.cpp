/*
 * Inserts and reads WalletEntryRecord rows and turns them into WalletEntry values. Every read goes
 * through kSelect and readWalletEntryRow, whose column indexes follow that select list. insert and
 * fromRecord convert between the value's typed kind and detail and the record's text and bytes.
 * Inserts join the context's open transaction and stay uncommitted until a caller saves.
 */
#include "Vornabel/Model/Store/VLRecords+WalletEntry.hpp"

#include <algorithm>

#include "Vornabel/Model/Store/VLRecordSupport.hpp"

namespace vornabel {
namespace {

// Ends in a space so each query can append its WHERE clause directly.
constexpr const char* kSelect =
    "SELECT rowid, id, profileId, missionId, kind, itemID, coins, quantity, timestamp, detail FROM WalletEntryRecord ";

// A NULL kind reads as "earned" and a NULL quantity as 1, matching the column defaults. missionId
// stays empty for NULL or for a blob that is not 16 bytes.
WalletEntryRecord readWalletEntryRow(const Query& q, StoreContext& context) {
    WalletEntryRecord r{FromStore{}};
    r.rowId = q.int64(0);
    r.id = records::uuidOrFresh(q, 1, context);
    r.profileId = records::uuidOrFresh(q, 2, context);
    r.missionId = q.uuid(3);
    r.kind = records::textOr(q, 4, "earned");
    r.itemID = records::textOr(q, 5, "");
    r.coins = records::int64Or(q, 6, 0);
    r.quantity = records::int64Or(q, 7, 1);
    r.timestamp = records::dateOrNow(q, 8, context);
    r.detail = q.isNull(9) ? std::string() : q.data(9);
    return r;
}

}  // namespace

// Negative coins are stored as 0, so -5 becomes 0. detail is encoded before the statement is
// prepared, so an encoding failure writes nothing.
WalletEntryRecord WalletEntry::insert(StoreContext& context) const {
    WalletEntryRecord r{FromStore{}};
    r.id = id;
    r.profileId = profileId;
    r.missionId = missionId;
    r.kind = std::string(rawValue(kind));
    r.itemID = itemID;
    r.coins = std::max<std::int64_t>(coins, 0);
    r.quantity = quantity;
    r.timestamp = records::storable(timestamp, "timestamp");
    r.detail = detail.jsonData();  // throws rather than store a detail that reads back empty

    Query q = context.query(
        "INSERT INTO WalletEntryRecord (id, profileId, missionId, kind, itemID, coins, quantity, timestamp, detail) "
        "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)");
    q.bind(1, r.id).bind(2, r.profileId).bind(3, r.missionId).bind(4, r.kind).bind(5, r.itemID).bind(6, r.coins);
    q.bind(7, r.quantity).bind(8, r.timestamp).bindData(9, r.detail);
    context.willChange(RecordKind::walletEntry);
    q.run();
    // Read on the same connection right after run, so it is the rowid this insert made.
    r.rowId = context.lastInsertRowId();
    return r;
}

// Kind text that kindFromRaw does not know becomes Kind::other. Coins are clamped again because
// rows may have been written without insert.
WalletEntry WalletEntry::fromRecord(const WalletEntryRecord& record) {
    WalletEntry e;
    e.id = record.id;
    e.profileId = record.profileId;
    e.missionId = record.missionId;
    e.kind = kindFromRaw(record.kind).value_or(Kind::other);
    e.itemID = record.itemID;
    e.coins = std::max<std::int64_t>(record.coins, 0);
    e.quantity = record.quantity;
    e.timestamp = record.timestamp;
    e.detail = Detail::fromData(record.detail);
    return e;
}

// Oldest first, in the order WalletEntryRecord::fetch returns them.
std::vector<WalletEntry> WalletEntry::entries(const quorin::Uuid& profileID, StoreContext& context) {
    const auto recordsList = WalletEntryRecord::fetch(profileID, context);
    std::vector<WalletEntry> list;
    list.reserve(recordsList.size());
    for (const auto& r : recordsList) list.push_back(fromRecord(r));
    return list;
}

std::vector<WalletEntryRecord> WalletEntryRecord::fetch(const quorin::Uuid& profileID, StoreContext& context) {
    context.willFetch();
    std::vector<WalletEntryRecord> list;
    // rowid breaks ties between entries with the same timestamp, so the order is the same on every
    // call.
    Query q = context.query(std::string(kSelect) + "WHERE profileId = ? ORDER BY timestamp, rowid");
    q.bind(1, profileID);
    while (q.step()) list.push_back(readWalletEntryRow(q, context));
    return list;
}

std::optional<WalletEntryRecord> WalletEntryRecord::earnedEntry(const quorin::Uuid& missionID, StoreContext& context) {
    context.willFetch();
    // The ordering plus LIMIT 1 picks the earliest earned entry; later ones for the same mission
    // are ignored.
    Query q = context.query(std::string(kSelect) + "WHERE missionId = ? AND kind = ? ORDER BY timestamp, rowid LIMIT 1");
    q.bind(1, missionID).bind(2, WalletEntry::rawValue(WalletEntry::Kind::earned));
    if (!q.step()) return std::nullopt;
    return readWalletEntryRow(q, context);
}

// Matches kind as raw text, so rows whose text kindFromRaw does not know can be found too.
std::vector<WalletEntryRecord> WalletEntryRecord::fetchKind(std::string_view kind, StoreContext& context) {
    context.willFetch();
    std::vector<WalletEntryRecord> list;
    Query q = context.query(std::string(kSelect) + "WHERE kind = ? ORDER BY rowid");
    q.bind(1, kind);
    while (q.step()) list.push_back(readWalletEntryRow(q, context));
    return list;
}

}  // namespace vornabel
