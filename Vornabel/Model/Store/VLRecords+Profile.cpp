/*
 * Loads, saves and deletes explorer records and orders them by name. readProfileRow turns a row of
 * kColumns into a ProfileRecord, with fallbacks for null columns. fetchAll and fetch both sort
 * through localizedStandardCompare, backed by one ICU collator made on first use.
 * Profile::fromRecord fills defaults for missing values, and Profile::save updates the first row
 * with the profile's id or inserts one, then saves.
 */
#include "Vornabel/Model/Store/VLRecords+Profile.hpp"

#include <unicode/coll.h>
#include <unicode/locid.h>

#include <algorithm>
#include <memory>

#include "QuorinCore/Logging/QuorinLogger.hpp"
#include "Vornabel/Model/Store/VLRecordSupport.hpp"

namespace vornabel {
namespace {

using Level = quorin::QuorinLogger::Level;

const quorin::QuorinLogger& recordsProfileLog() {
    static const quorin::QuorinLogger logger("records");
    return logger;
}

// The column order must match the indexes that readProfileRow reads, from 0 for rowid through 7
// for trainerData.
constexpr const char* kColumns = "rowid, id, name, avatarSymbolName, setSize, maxFactor, progress, trainerData";

ProfileRecord readProfileRow(const Query& q, StoreContext& context) {
    ProfileRecord r{FromStore{}};
    r.rowId = q.int64(0);
    r.id = records::uuidOrFresh(q, 1, context);
    r.name = records::textOr(q, 2, "");
    r.avatarSymbolName = records::textOr(q, 3, "");
    // A null setSize reads as 30, the same as a new record's default; a null maxFactor or progress
    // stays absent here and is defaulted in fromRecord.
    r.setSize = records::int64Or(q, 4, 30);
    r.maxFactor = q.optInt64(5);
    r.progress = q.optReal(6);
    r.trainerData = q.optData(7);
    return r;
}

const icu::Collator* collator() {
    // Built once by the static initializer, which the language makes thread-safe. It holds null if
    // no collator could be made, and comparisons then fall back to byte order.
    static const std::unique_ptr<icu::Collator> shared = [] {
        UErrorCode status = U_ZERO_ERROR;
        // The C locale maps to en_US_POSIX, whose byte-like order puts every
        // capital before every small letter; a person's list wants the root order.
        icu::Locale locale = icu::Locale::getDefault();
        if (std::string_view(locale.getVariant()) == "POSIX") locale = icu::Locale::getRoot();
        std::unique_ptr<icu::Collator> c(icu::Collator::createInstance(locale, status));
        if (U_FAILURE(status) || !c) {
            status = U_ZERO_ERROR;
            c.reset(icu::Collator::createInstance(icu::Locale::getRoot(), status));
        }
        if (c) {
            c->setStrength(icu::Collator::SECONDARY);  // letter case ignored, accents count
            // Numeric collation compares digit runs by value, so "Team 9" sorts before "Team 10".
            c->setAttribute(UCOL_NUMERIC_COLLATION, UCOL_ON, status);
        }
        return c;
    }();
    return shared.get();
}

void sortByName(std::vector<ProfileRecord>& list) {
    // stable_sort keeps store order among names that compare equal; at secondary strength "anna"
    // and "Anna" are equal.
    std::stable_sort(list.begin(), list.end(), [](const ProfileRecord& a, const ProfileRecord& b) {
        return localizedStandardCompare(a.name, b.name) < 0;
    });
}

}  // namespace

int localizedStandardCompare(std::string_view a, std::string_view b) {
    const icu::Collator* c = collator();
    // Without a collator, or on an ICU error, plain byte comparison is used; ICU's three results
    // map to -1, 0 and 1.
    if (!c) return a.compare(b);
    UErrorCode status = U_ZERO_ERROR;
    const UCollationResult r = c->compareUTF8(icu::StringPiece(a.data(), static_cast<int32_t>(a.size())),
                                              icu::StringPiece(b.data(), static_cast<int32_t>(b.size())), status);
    if (U_FAILURE(status)) return a.compare(b);
    return r == UCOL_LESS ? -1 : (r == UCOL_GREATER ? 1 : 0);
}

Profile Profile::fromRecord(const ProfileRecord& record) {
    Profile p;
    p.id = record.id;
    p.name = record.name;
    p.avatarSymbolName = record.avatarSymbolName;
    p.setSize = record.setSize;
    // A missing maxFactor reads as 5 and a missing progress as 0.
    p.maxFactor = record.maxFactor.value_or(5);
    p.progress = record.progress.value_or(0);
    // Trainer data that fails to decode clears the trainer state instead of throwing; without any
    // data, the state is left untouched.
    if (record.trainerData) {
        try {
            p.trainerState = FactTrainer::State::decode(*record.trainerData);
        } catch (const quorin::json::JsonError&) {
            p.trainerState.reset();
        }
    }
    return p;
}

void Profile::save(StoreContext& context) const {
    // Encode first: a state that cannot be written is an error, never a silent
    // removal of the stored one.
    std::optional<std::string> data;
    if (trainerState) data = trainerState->encoded();
    // Both checks run before any query, so a non-finite progress also throws with the store
    // untouched.
    const double storedProgress = records::storable(progress, "progress");

    context.willFetch();
    std::optional<std::int64_t> row;
    {
        // Only the first row with this id (the lowest rowid) is updated; any other rows with the
        // same id stay as they are.
        Query q = context.query("SELECT rowid FROM ProfileRecord WHERE id = ? ORDER BY rowid LIMIT 1");
        q.bind(1, id);
        if (q.step()) row = q.int64(0);
    }
    if (row) {
        Query q = context.query(
            "UPDATE ProfileRecord SET name = ?, avatarSymbolName = ?, setSize = ?, maxFactor = ?, progress = ?, "
            "trainerData = ? WHERE rowid = ?");
        q.bind(1, name).bind(2, avatarSymbolName).bind(3, setSize).bind(4, maxFactor).bind(5, storedProgress);
        q.bindOptData(6, data).bind(7, *row);
        context.willChange(RecordKind::profile);
        q.run();
    } else {
        Query q = context.query(
            "INSERT INTO ProfileRecord (id, name, avatarSymbolName, setSize, maxFactor, progress, trainerData) "
            "VALUES (?, ?, ?, ?, ?, ?, ?)");
        q.bind(1, id).bind(2, name).bind(3, avatarSymbolName).bind(4, setSize).bind(5, maxFactor);
        q.bind(6, storedProgress).bindOptData(7, data);
        context.willChange(RecordKind::profile);
        q.run();
    }
    context.save();
}

void Profile::remove(StoreContext& context) const {
    // The log lines know this operation as delete(in:).
    constexpr std::string_view fn = "delete(in:)";
    recordsProfileLog().log(Level::debug, "profile.id = " + id.shortID(), __FILE__, fn, __LINE__);
    context.willFetch();
    std::optional<std::int64_t> row;
    {
        Query q = context.query("SELECT rowid FROM ProfileRecord WHERE id = ? ORDER BY rowid LIMIT 1");
        q.bind(1, id);
        if (q.step()) row = q.int64(0);
    }
    // No matching row: a warning is logged, and nothing is deleted or saved.
    if (!row) {
        recordsProfileLog().log(Level::warning, "Could not find record.", __FILE__, fn, __LINE__);
        return;
    }
    context.deleteRow(RecordKind::profile, *row);
    context.save();
    recordsProfileLog().log(Level::info, "Deleted!", __FILE__, fn, __LINE__);
}

std::vector<ProfileRecord> ProfileRecord::fetchAll(StoreContext& context) {
    context.willFetch();
    std::vector<ProfileRecord> list;
    Query q = context.query(std::string("SELECT ") + kColumns + " FROM ProfileRecord ORDER BY rowid");
    while (q.step()) list.push_back(readProfileRow(q, context));
    sortByName(list);
    return list;
}

std::optional<ProfileRecord> ProfileRecord::fetch(const quorin::Uuid& id, StoreContext& context) {
    context.willFetch();
    std::vector<ProfileRecord> list;
    {
        Query q = context.query(std::string("SELECT ") + kColumns + " FROM ProfileRecord WHERE id = ? ORDER BY rowid");
        q.bind(1, id);
        while (q.step()) list.push_back(readProfileRow(q, context));
    }
    // All rows with this id are read; after sorting, the one whose name sorts first is returned,
    // and among equal names the lowest rowid wins.
    if (list.empty()) return std::nullopt;
    sortByName(list);
    return list.front();
}

}  // namespace vornabel
