/*
 * Reads and writes the ProgressRecord table, where each explorer should have one row of learning
 * totals plus encoded trainer state. Rows are read through readProgressRow, which fills a record
 * from the fixed column order of each SELECT. Progress::save looks its row up by its own id first
 * and then by explorer, and writes through the same helpers. fetch folds any duplicates for an
 * explorer into one row before returning it. Every write opens the context's transaction through
 * willChange, and nothing is kept until context.save commits it.
 */
#include "Vornabel/Model/Store/VLRecords+Progress.hpp"

#include <algorithm>

#include "QuorinCore/Logging/QuorinLogger.hpp"
#include "Vornabel/Model/Store/VLRecordSupport.hpp"

namespace vornabel {
namespace {

const quorin::QuorinLogger& recordsProgressLog() {
    static const quorin::QuorinLogger logger("records");
    return logger;
}

// Column indexes 0 to 8 follow the SELECT lists in fetchWhere and fetchEvery. A NULL total reads
// as 0 and a NULL trainerData as empty, so rows missing those values still load.
ProgressRecord readProgressRow(const Query& q, StoreContext& context) {
    ProgressRecord r{FromStore{}};
    r.rowId = q.int64(0);
    r.id = records::uuidOrFresh(q, 1, context);
    r.profileId = records::uuidOrFresh(q, 2, context);
    r.progress = records::realOr(q, 3, 0);
    r.trainerData = q.isNull(4) ? std::string() : q.data(4);
    r.problems = records::int64Or(q, 5, 0);
    r.duration = records::realOr(q, 6, 0);
    r.missions = records::int64Or(q, 7, 0);
    r.accuracy = records::realOr(q, 8, 0);
    return r;
}

// column is pasted into the SQL text while value is bound, so callers pass only the literal names
// "id" or "profileId". Rows come back in rowid order. willFetch runs first, so a fault armed by
// failFetch fires before the query.
std::vector<ProgressRecord> fetchWhere(const char* column, const quorin::Uuid& value, StoreContext& context) {
    context.willFetch();
    std::vector<ProgressRecord> list;
    Query q = context.query(std::string("SELECT rowid, id, profileId, progress, trainerData, problems, duration, "
                                        "missions, accuracy FROM ProgressRecord WHERE ") +
                            column + " = ? ORDER BY rowid");
    q.bind(1, value);
    while (q.step()) list.push_back(readProgressRow(q, context));
    return list;
}

// Rewrites every column except id, matched by rowid, so the record keeps the identity it was read
// with. willChange opens the transaction before run; nothing is committed until a caller saves.
void update(const ProgressRecord& r, StoreContext& context) {
    Query q = context.query(
        "UPDATE ProgressRecord SET profileId = ?, progress = ?, trainerData = ?, problems = ?, duration = ?, "
        "missions = ?, accuracy = ? WHERE rowid = ?");
    q.bind(1, r.profileId).bind(2, records::storable(r.progress, "progress")).bindData(3, r.trainerData);
    q.bind(4, r.problems).bind(5, records::storable(r.duration, "duration")).bind(6, r.missions);
    q.bind(7, records::storable(r.accuracy, "accuracy")).bind(8, r.rowId);
    context.willChange(RecordKind::progress);
    q.run();
}

}  // namespace

// decode is not wrapped here, so trainerData it rejects reaches the caller, unlike in
// mergeDuplicates.
Progress Progress::fromRecord(const ProgressRecord& record) {
    Progress p;
    p.id = record.id;
    p.profileId = record.profileId;
    p.progress = record.progress;
    p.trainerState = FactTrainer::State::decode(record.trainerData);
    p.problems = record.problems;
    p.duration = record.duration;
    p.missions = record.missions;
    p.accuracy = record.accuracy;
    return p;
}

void Progress::save(StoreContext& context) const {
    // Everything that can fail without the store fails before anything is written.
    const std::string data = trainerState.encoded();
    for (double v : {progress, duration, accuracy}) records::storable(v, "a progress total");

    // The row with this Progress's own id wins. Only when none exists is the explorer's row taken,
    // and that fetch may itself merge duplicates and commit before this write.
    std::optional<ProgressRecord> target;
    if (auto byId = fetchWhere("id", id, context); !byId.empty()) target = byId.front();
    else target = ProgressRecord::fetch(profileId, context);

    if (target) {
        // The record keeps its own id, also when it was found through the explorer.
        target->profileId = profileId;
        target->progress = progress;
        target->trainerData = data;
        target->problems = problems;
        target->duration = duration;
        target->missions = missions;
        target->accuracy = accuracy;
        update(*target, context);
    } else {
        // There is no row for the id or the explorer, so a new row gets both ids of this Progress.
        Query q = context.query(
            "INSERT INTO ProgressRecord (id, profileId, progress, trainerData, problems, duration, missions, accuracy) "
            "VALUES (?, ?, ?, ?, ?, ?, ?, ?)");
        q.bind(1, id).bind(2, profileId).bind(3, progress).bindData(4, data).bind(5, problems).bind(6, duration);
        q.bind(7, missions).bind(8, accuracy);
        context.willChange(RecordKind::progress);
        q.run();
    }
    // Commits the update or insert unless a BatchScope is open.
    context.save();
}

// No rows gives nullopt and one row is returned as read. Two or more are merged and saved first,
// so later calls see a single row.
std::optional<ProgressRecord> ProgressRecord::fetch(const quorin::Uuid& profileID, StoreContext& context) {
    auto list = fetchWhere("profileId", profileID, context);
    if (list.empty()) return std::nullopt;
    if (list.size() == 1) return list.front();
    return mergeDuplicates(std::move(list), context);
}

std::vector<ProgressRecord> ProgressRecord::fetchAll(const quorin::Uuid& profileID, StoreContext& context) {
    return fetchWhere("profileId", profileID, context);
}

// Needs at least one record; fetch only calls it with two or more. The winner has the most
// problems, with ties broken by the lower id text. For example, with problems 40, 55, 55 and the
// two 55s having ids beginning B and A, the one with id A is kept. Totals become the maximum over
// all rows; accuracy stays the kept row's own.
ProgressRecord ProgressRecord::mergeDuplicates(std::vector<ProgressRecord> list, StoreContext& context) {
    std::stable_sort(list.begin(), list.end(), [](const ProgressRecord& a, const ProgressRecord& b) {
        if (a.problems != b.problems) return a.problems > b.problems;
        return a.id.uuidString() < b.id.uuidString();
    });
    ProgressRecord kept = list.front();

    // A kept state that cannot be decoded starts the merge from empty rather than stopping it.
    FactTrainer::State state = FactTrainer::State::empty();
    try {
        state = FactTrainer::State::decode(kept.trainerData);
    } catch (const quorin::json::JsonError&) {
        state = FactTrainer::State::empty();
    }

    recordsProgressLog().log(quorin::QuorinLogger::Level::info,
              "Merging " + std::to_string(list.size()) + " progress records for profile " +
                  kept.profileId.uuidString() + " into " + kept.id.uuidString(),
              __FILE__, "mergeDuplicates(_:in:)", __LINE__);

    for (std::size_t i = 1; i < list.size(); ++i) {
        const ProgressRecord& other = list[i];
        try {
            state.merged(FactTrainer::State::decode(other.trainerData));
        } catch (const quorin::json::JsonError&) {
            // Unreadable facts of a duplicate are lost; its totals still count.
        }
        kept.problems = std::max(kept.problems, other.problems);
        kept.duration = std::max(kept.duration, other.duration);
        kept.missions = std::max(kept.missions, other.missions);
        kept.progress = std::max(kept.progress, other.progress);
    }
    // Encoded before anything is written, so a failure leaves every duplicate in place.
    kept.trainerData = state.encoded();

    // Duplicates are deleted by rowid, then the kept row is rewritten, all in one transaction that
    // save commits.
    for (std::size_t i = 1; i < list.size(); ++i) context.deleteRow(RecordKind::progress, list[i].rowId);
    update(kept, context);
    context.save();
    return kept;
}

// With no rows nothing is opened, and save finds no transaction to commit.
void ProgressRecord::deleteAll(const quorin::Uuid& profileID, StoreContext& context) {
    const auto list = fetchWhere("profileId", profileID, context);
    for (const auto& r : list) context.deleteRow(RecordKind::progress, r.rowId);
    context.save();
}

// Same select as fetchWhere but for every explorer, with no merging, so duplicates appear as
// separate rows.
std::vector<ProgressRecord> ProgressRecord::fetchEvery(StoreContext& context) {
    context.willFetch();
    std::vector<ProgressRecord> list;
    Query q = context.query(
        "SELECT rowid, id, profileId, progress, trainerData, problems, duration, missions, accuracy "
        "FROM ProgressRecord ORDER BY rowid");
    while (q.step()) list.push_back(readProgressRow(q, context));
    return list;
}

}  // namespace vornabel
