/*
 * Reads and writes an explorer's stored loadout record, turning the equipped map into compact JSON
 * bytes and back. Per-explorer reads go through fetchAllOf, which loads all of that explorer's
 * rows in rowid order. fetch keeps one of those rows, deletes the rest and saves, so Loadout::save
 * then updates or inserts a single row. fetchEvery is the one reader that leaves duplicates in
 * place.
 */
#include "Vornabel/Model/Store/VLRecords+Loadout.hpp"

#include <algorithm>

#include "QuorinCore/Values/JsonSupport.hpp"
#include "QuorinCore/Logging/QuorinLogger.hpp"
#include "Vornabel/Model/Store/VLRecordSupport.hpp"

namespace vornabel {
namespace {

const quorin::QuorinLogger& recordsLoadoutLog() {
    static const quorin::QuorinLogger logger("records");
    return logger;
}

// Null columns fall back: a null id or profileId becomes a fresh UUID, a null equipped blob
// becomes the empty string (read later as the empty map), and a null date becomes the clock's now.
std::vector<LoadoutRecord> fetchAllOf(const quorin::Uuid& profileID, StoreContext& context) {
    context.willFetch();
    std::vector<LoadoutRecord> list;
    Query q = context.query(
        "SELECT rowid, id, profileId, equipped, wishItemID, modified FROM LoadoutRecord WHERE profileId = ? "
        "ORDER BY rowid");
    q.bind(1, profileID);
    while (q.step()) {
        LoadoutRecord r{FromStore{}};
        r.rowId = q.int64(0);
        r.id = records::uuidOrFresh(q, 1, context);
        r.profileId = records::uuidOrFresh(q, 2, context);
        r.equipped = q.isNull(3) ? std::string() : q.data(3);
        r.wishItemID = records::textOr(q, 4, "");
        r.modified = records::dateOrNow(q, 5, context);
        list.push_back(std::move(r));
    }
    return list;
}

}  // namespace

std::string LoadoutRecord::encodeEquipped(const std::map<std::string, std::string>& map) {
    return quorin::json::dumpCompact(quorin::json::Json(map));
}

std::map<std::string, std::string> LoadoutRecord::decodeEquipped(std::string_view bytes) {
    std::map<std::string, std::string> map;
    // Empty bytes are the stored form of the empty map, so no parse is attempted.
    if (bytes.empty()) return map;
    try {
        const auto json = quorin::json::parseDocument(bytes);
        // Any shape other than an object whose values are all strings empties the whole map rather
        // than giving a partial one: {"hat":"a","cap":3} decodes to {}.
        if (!json.is_object()) return {};
        for (const auto& [key, value] : json.items()) {
            if (!value.is_string()) return {};
            map[key] = value.get<std::string>();
        }
    } catch (const quorin::json::JsonError&) {
        return {};
    }
    return map;
}

Loadout LoadoutRecord::loadout() const {
    return Loadout{id, profileId, decodeEquipped(equipped), wishItemID, modified};
}

std::optional<LoadoutRecord> LoadoutRecord::fetch(const quorin::Uuid& profileID, StoreContext& context) {
    auto list = fetchAllOf(profileID, context);
    if (list.empty()) return std::nullopt;
    if (list.size() == 1) return list.front();

    // Newest modified date first; equal dates are ordered by id text, so the survivor does not
    // depend on row order. Two rows both modified at 100 with ids "B…" and "A…" keep "A…".
    std::stable_sort(list.begin(), list.end(), [](const LoadoutRecord& a, const LoadoutRecord& b) {
        if (a.modified != b.modified) return a.modified > b.modified;
        return a.id.uuidString() < b.id.uuidString();
    });
    const LoadoutRecord& kept = list.front();
    recordsLoadoutLog().log(quorin::QuorinLogger::Level::info,
              "Merging " + std::to_string(list.size()) + " loadout records for profile " + profileID.uuidString() +
                  " into " + kept.id.uuidString(),
              __FILE__, "fetch(profileID:in:)", __LINE__);
    // Index 0 is the kept record; every other row is deleted by rowid, and the deletions are saved
    // before the kept record is returned.
    for (std::size_t i = 1; i < list.size(); ++i) context.deleteRow(RecordKind::loadout, list[i].rowId);
    context.save();
    return kept;
}

void LoadoutRecord::deleteAll(const quorin::Uuid& profileID, StoreContext& context) {
    const auto list = fetchAllOf(profileID, context);
    for (const auto& r : list) context.deleteRow(RecordKind::loadout, r.rowId);
    context.save();
}

void Loadout::save(StoreContext& context, bool touch) const {
    // With touch, the clock's now is stored instead of the loadout's own date. Either way, a
    // non-finite date throws StoreError before anything is written.
    const quorin::Date date = records::storable(touch ? context.clock().now() : modified, "modified");
    const std::string bytes = LoadoutRecord::encodeEquipped(equipped);

    // Looking the record up through fetch merges duplicates first, so at most one row remains to
    // update.
    if (const auto found = LoadoutRecord::fetch(profileId, context)) {
        // The record keeps its own ids.
        Query q = context.query("UPDATE LoadoutRecord SET equipped = ?, wishItemID = ?, modified = ? WHERE rowid = ?");
        q.bindData(1, bytes).bind(2, wishItemID).bind(3, date).bind(4, found->rowId);
        context.willChange(RecordKind::loadout);
        q.run();
    } else {
        Query q = context.query(
            "INSERT INTO LoadoutRecord (id, profileId, equipped, wishItemID, modified) VALUES (?, ?, ?, ?, ?)");
        q.bind(1, id).bind(2, profileId).bindData(3, bytes).bind(4, wishItemID).bind(5, date);
        context.willChange(RecordKind::loadout);
        q.run();
    }
    context.save();
}

std::vector<LoadoutRecord> LoadoutRecord::fetchEvery(StoreContext& context) {
    context.willFetch();
    std::vector<LoadoutRecord> list;
    Query q = context.query("SELECT rowid, id, profileId, equipped, wishItemID, modified FROM LoadoutRecord ORDER BY rowid");
    while (q.step()) {
        LoadoutRecord r;
        r.rowId = q.int64(0);
        r.id = records::uuidOrFresh(q, 1, context);
        r.profileId = records::uuidOrFresh(q, 2, context);
        r.equipped = q.isNull(3) ? std::string() : q.data(3);
        r.wishItemID = records::textOr(q, 4, "");
        r.modified = records::dateOrNow(q, 5, context);
        list.push_back(std::move(r));
    }
    return list;
}

}  // namespace vornabel
