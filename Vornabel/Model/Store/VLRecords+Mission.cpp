/*
 * Moves finished missions between their stored records and the Mission value. insert adds a row
 * and saves. remove deletes the first row carrying the mission's id. MissionRecord::fetch lists an
 * explorer's missions newest first. Null optional columns stay absent on the record and become 0
 * in fromRecord, while description builds a one-line text for the log.
 */
#include "Vornabel/Model/Store/VLRecords+Mission.hpp"

#include <charconv>
#include <ctime>

#include "QuorinCore/Logging/QuorinLogger.hpp"
#include "Vornabel/Model/Store/VLRecordSupport.hpp"

namespace vornabel {
namespace {

using Level = quorin::QuorinLogger::Level;

const quorin::QuorinLogger& recordsMissionLog() {
    static const quorin::QuorinLogger logger("records");
    return logger;
}

// Shortest text that reads back as the same double; for example, 0.5 gives "0.5". A 32-byte buffer
// fits the shortest form of any double.
std::string number(double v) {
    char buf[32];
    const auto r = std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, r.ptr);
}

// "2001-01-01 00:00:00 +0000"
std::string dateText(quorin::Date date) {
    const auto fields = quorin::utcFields(date);
    // When the date cannot be split into UTC calendar fields, the raw number is printed instead,
    // so the log line is still written.
    if (!fields) return number(date);
    const std::tm tm = *fields;
    char buf[40];
    const std::size_t n = std::strftime(buf, sizeof buf, "%Y-%m-%d %H:%M:%S +0000", &tm);
    return std::string(buf, n);
}

}  // namespace

Mission Mission::fromRecord(const MissionRecord& record) {
    Mission m;
    m.id = record.id;
    m.profileId = record.profileId;
    m.operation = record.operation;
    m.timestamp = record.timestamp;
    m.problems = record.problems;
    m.facts = record.facts;
    // An absent mastered, duration or accuracy reads as 0.
    m.mastered = record.mastered.value_or(0);
    m.duration = record.duration.value_or(0);
    m.accuracy = record.accuracy.value_or(0);
    return m;
}

void Mission::insert(StoreContext& context) const {
    Query q = context.query(
        "INSERT INTO MissionRecord (id, profileId, operation, timestamp, problems, facts, mastered, duration, accuracy) "
        "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)");
    // The doubles pass through storable while binding, before willChange and run, so a NaN throws
    // StoreError with nothing written instead of being stored as NULL and read back as 0.
    q.bind(1, id).bind(2, profileId).bind(3, operation).bind(4, records::storable(timestamp, "timestamp"));
    q.bind(5, problems).bind(6, facts).bind(7, mastered).bind(8, records::storable(duration, "duration"));
    q.bind(9, records::storable(accuracy, "accuracy"));
    context.willChange(RecordKind::mission);
    q.run();
    context.save();
}

void Mission::remove(StoreContext& context) const {
    constexpr std::string_view fn = "delete(in:)";
    recordsMissionLog().log(Level::debug, "mission = " + description(), __FILE__, fn, __LINE__);
    context.willFetch();
    // Only the oldest row with this id is deleted. When no row is found, a warning is logged and
    // nothing is saved.
    std::optional<std::int64_t> row;
    {
        Query q = context.query("SELECT rowid FROM MissionRecord WHERE id = ? ORDER BY rowid LIMIT 1");
        q.bind(1, id);
        if (q.step()) row = q.int64(0);
    }
    if (!row) {
        recordsMissionLog().log(Level::warning, "Could not find record.", __FILE__, fn, __LINE__);
        return;
    }
    context.deleteRow(RecordKind::mission, *row);
    context.save();
    recordsMissionLog().log(Level::info, "Deleted!", __FILE__, fn, __LINE__);
}

std::string Mission::description() const {
    return "Mission(id: " + id.uuidString() + ", profileId: " + profileId.uuidString() + ", operation: \"" + operation +
           "\", timestamp: " + dateText(timestamp) + ", problems: " + std::to_string(problems) +
           ", facts: " + std::to_string(facts) + ", mastered: " + std::to_string(mastered) +
           ", duration: " + number(duration) + ", accuracy: " + number(accuracy) + ")";
}

std::vector<MissionRecord> MissionRecord::fetch(const quorin::Uuid& profileID, StoreContext& context) {
    context.willFetch();
    std::vector<MissionRecord> list;
    Query q = context.query(
        "SELECT rowid, id, profileId, operation, timestamp, problems, facts, mastered, duration, accuracy "
        "FROM MissionRecord WHERE profileId = ? ORDER BY timestamp DESC, rowid");
    q.bind(1, profileID);
    while (q.step()) {
        MissionRecord r{FromStore{}};
        r.rowId = q.int64(0);
        r.id = records::uuidOrFresh(q, 1, context);
        r.profileId = records::uuidOrFresh(q, 2, context);
        r.operation = records::textOr(q, 3, "");
        r.timestamp = records::dateOrNow(q, 4, context);
        r.problems = records::int64Or(q, 5, 0);
        r.facts = records::int64Or(q, 6, 0);
        r.mastered = q.optInt64(7);
        r.duration = q.optReal(8);
        r.accuracy = q.optReal(9);
        list.push_back(std::move(r));
    }
    return list;
}

}  // namespace vornabel
