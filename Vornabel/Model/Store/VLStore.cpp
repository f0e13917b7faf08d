/*
 * Owns the SQLite side of the store: the table layout for every record kind, opening connections,
 * prepared queries and the transaction that groups changes. ModelContainer opens the file, checks
 * or writes the schema version and brings each table up to the declared columns. It then hands out
 * StoreContexts, each with its own connection. A StoreContext caches prepared statements and lends
 * them out as Query objects, which give them back on destruction. Writes call willChange to open
 * one IMMEDIATE transaction and note the kind. save or a finished BatchScope commits and tells
 * observers which kinds changed, while failures roll back and clear that set.
 */
#include "Vornabel/Model/Store/VLStore.hpp"

#include <sqlite3.h>

#include <array>
#include <cstdlib>
#include <iostream>
#include <set>
#include <utility>

#include "QuorinCore/Logging/QuorinLogger.hpp"

namespace vornabel {
namespace {

const quorin::QuorinLogger& storeLog() {
    static const quorin::QuorinLogger logger("records");
    return logger;
}

using Type = PropertyDescription::Type;

// Has no SQL default, so the column gets no DEFAULT clause; the inserts here bind ids themselves.
PropertyDescription uuidField(std::string name) {
    return {std::move(name), Type::uuid, false, std::nullopt, "a fresh random UUID"};
}
// Has no SQL default either, but columnDefinition gives date columns the current time when the
// table is created.
PropertyDescription dateField(std::string name) {
    return {std::move(name), Type::date, false, std::nullopt, "the current date and time"};
}
PropertyDescription field(std::string name, Type type, std::string sql, std::string words) {
    return {std::move(name), type, false, std::move(sql), std::move(words)};
}
// The third value is true only here. Without a SQL default the column holds NULL when an insert
// does not write it.
PropertyDescription optionalField(std::string name, Type type, std::optional<std::string> sql = std::nullopt,
                                  std::string words = "none") {
    return {std::move(name), type, true, std::move(sql), std::move(words)};
}

// Holds one list per RecordKind, in enum order: profile, mission, progress, wallet entry, loadout.
// This matches kAllKinds and recordKindName, because schemaMetadata indexes this array by the
// kind's number. Each list's order is also the column order of CREATE TABLE.
const std::array<std::vector<PropertyDescription>, kRecordKindCount>& allMetadata() {
    static const std::array<std::vector<PropertyDescription>, kRecordKindCount> all = {
        std::vector<PropertyDescription>{
            uuidField("id"),
            field("name", Type::text, "''", "\"\""),
            field("avatarSymbolName", Type::text, "''", "\"\""),
            field("setSize", Type::integer, "30", "30"),
            optionalField("maxFactor", Type::integer),
            optionalField("progress", Type::real),
            optionalField("trainerData", Type::data),
        },
        std::vector<PropertyDescription>{
            uuidField("id"),
            uuidField("profileId"),
            field("operation", Type::text, "''", "\"\""),
            dateField("timestamp"),
            field("problems", Type::integer, "0", "0"),
            field("facts", Type::integer, "0", "0"),
            optionalField("mastered", Type::integer),
            optionalField("duration", Type::real, "0", "0"),
            optionalField("accuracy", Type::real),
        },
        std::vector<PropertyDescription>{
            uuidField("id"),
            uuidField("profileId"),
            field("progress", Type::real, "0", "0"),
            field("trainerData", Type::data, "X''", "empty"),
            field("problems", Type::integer, "0", "0"),
            field("duration", Type::real, "0", "0"),
            field("missions", Type::integer, "0", "0"),
            field("accuracy", Type::real, "0", "0"),
        },
        std::vector<PropertyDescription>{
            uuidField("id"),
            uuidField("profileId"),
            optionalField("missionId", Type::uuid),
            field("kind", Type::text, "'earned'", "\"earned\""),
            field("itemID", Type::text, "''", "\"\""),
            field("coins", Type::integer, "0", "0"),
            field("quantity", Type::integer, "1", "1"),
            dateField("timestamp"),
            field("detail", Type::data, "X''", "empty"),
        },
        std::vector<PropertyDescription>{
            uuidField("id"),
            uuidField("profileId"),
            field("equipped", Type::data, "X''", "empty"),
            field("wishItemID", Type::text, "''", "\"\""),
            dateField("modified"),
        },
    };
    return all;
}

// uuid and data are stored as blobs and dates as REAL. The trailing return covers values outside
// the switch.
std::string_view sqlType(Type type) {
    switch (type) {
        case Type::uuid:
        case Type::data: return "BLOB";
        case Type::text: return "TEXT";
        case Type::integer: return "INTEGER";
        case Type::real:
        case Type::date: return "REAL";
    }
    return "BLOB";
}

// Seconds since 2001-01-01 from SQLite's clock; julian day 2451910.5 is that date.
constexpr std::string_view kNowSQL = "((julianday('now') - 2451910.5) * 86400.0)";

// `addLater`: ALTER TABLE cannot add a column whose default is an expression.
std::string columnDefinition(const PropertyDescription& p, bool addLater) {
    // For example, field("setSize", Type::integer, "30", "30") gives "setSize" INTEGER DEFAULT 30.
    // A date field without a SQL default gets kNowSQL as its default only at create time.
    std::string def = "\"" + p.name + "\" " + std::string(sqlType(p.type));
    if (p.defaultSQL) def += " DEFAULT " + *p.defaultSQL;
    else if (p.type == Type::date && !addLater) def += " DEFAULT " + std::string(kNowSQL);
    return def;
}

// Builds, for example, CREATE TABLE IF NOT EXISTS "ProgressRecord" ("id" BLOB, "profileId" BLOB,
// ...). An existing table is left as it is; missing columns are added separately in the
// ModelContainer constructor.
std::string createTableSQL(RecordKind kind) {
    std::string sql = "CREATE TABLE IF NOT EXISTS \"" + std::string(recordKindName(kind)) + "\" (";
    bool first = true;
    for (const auto& p : schemaMetadata(kind)) {
        if (!first) sql += ", ";
        first = false;
        sql += columnDefinition(p, false);
    }
    return sql + ")";
}

// Lookups by id and by explorer, and the wallet's sorted queries, stay fast as
// the store grows. None of these is unique: duplicates are legal.
constexpr std::array<const char*, 9> kIndexes = {
    "CREATE INDEX IF NOT EXISTS ProfileRecord_id ON ProfileRecord(id)",
    "CREATE INDEX IF NOT EXISTS MissionRecord_id ON MissionRecord(id)",
    "CREATE INDEX IF NOT EXISTS MissionRecord_profile ON MissionRecord(profileId, timestamp)",
    "CREATE INDEX IF NOT EXISTS ProgressRecord_id ON ProgressRecord(id)",
    "CREATE INDEX IF NOT EXISTS ProgressRecord_profile ON ProgressRecord(profileId)",
    "CREATE INDEX IF NOT EXISTS WalletEntryRecord_profile ON WalletEntryRecord(profileId, timestamp)",
    "CREATE INDEX IF NOT EXISTS WalletEntryRecord_mission ON WalletEntryRecord(missionId, timestamp)",
    "CREATE INDEX IF NOT EXISTS LoadoutRecord_profile ON LoadoutRecord(profileId)",
    "CREATE INDEX IF NOT EXISTS LoadoutRecord_id ON LoadoutRecord(id)",
};

// Prefers the connection's own message, which can say more than the generic text for the code.
// Without a connection or a message, it falls back to sqlite3_errstr.
std::string sqliteText(sqlite3* db, int rc) {
    const char* msg = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
    return std::string(msg ? msg : sqlite3_errstr(rc)) + " (" + std::to_string(rc) + ")";
}

// Sets the order every loop over kinds uses, and the order ChangeSet::kinds reports in.
constexpr std::array<RecordKind, kRecordKindCount> kAllKinds = {
    RecordKind::profile, RecordKind::mission, RecordKind::progress, RecordKind::walletEntry, RecordKind::loadout};

// Opens one connection in WAL mode. Throws StoreError(cannotOpen) for a file
// that is not a database.
sqlite3* openConnection(const std::filesystem::path& file) {
    sqlite3* db = nullptr;
    // NOMUTEX turns off SQLite's locking on the connection, so it must not be used from two
    // threads at once. EXRESCODE makes failures report extended codes.
    const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX | SQLITE_OPEN_EXRESCODE;
    int rc = sqlite3_open_v2(file.c_str(), &db, flags, nullptr);
    // sqlite3_open_v2 can hand back a connection even on failure, so it is read for the message
    // and then closed.
    if (rc != SQLITE_OK) {
        std::string text = sqliteText(db, rc);
        sqlite3_close_v2(db);
        throw StoreError(StoreError::Kind::cannotOpen, rc, "The store at " + file.string() + " cannot be opened: " + text);
    }
    sqlite3_extended_result_codes(db, 1);
    // Waits up to 5000 ms for another connection's lock before a statement reports busy.
    sqlite3_busy_timeout(db, 5000);
    auto pragma = [&](const char* sql, const char* expect) {
        sqlite3_stmt* st = nullptr;
        int prc = sqlite3_prepare_v2(db, sql, -1, &st, nullptr);
        if (prc == SQLITE_OK) {
            prc = sqlite3_step(st);
            if (prc == SQLITE_ROW && expect) {
                const auto* got = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
                if (!got || std::string_view(got) != expect) prc = SQLITE_CANTOPEN;
            }
            if (prc == SQLITE_ROW || prc == SQLITE_DONE) prc = SQLITE_OK;
        }
        std::string text = prc == SQLITE_OK ? "" : sqliteText(db, prc);
        sqlite3_finalize(st);
        if (prc != SQLITE_OK) {
            sqlite3_close_v2(db);
            throw StoreError(StoreError::Kind::cannotOpen, prc,
                             "The store at " + file.string() + " is not a usable database: " + text);
        }
    };
    // A file that is not a database, or that cannot switch to WAL, fails here rather than at first
    // use.
    pragma("PRAGMA journal_mode=WAL", "wal");
    // With WAL, NORMAL keeps every commit that returned when the process dies
    // and never corrupts the file; only a power cut can undo the commits made
    // since the last checkpoint. FULL would add a disk flush to every save.
    pragma("PRAGMA synchronous=NORMAL", nullptr);
    return db;
}

}  // namespace

// ---- names, change sets, errors --------------------------------------------

std::string_view recordKindName(RecordKind kind) {
    static constexpr std::array<std::string_view, kRecordKindCount> names = {
        "ProfileRecord", "MissionRecord", "ProgressRecord", "WalletEntryRecord", "LoadoutRecord"};
    // at throws for a kind outside the table instead of reading past it.
    return names.at(static_cast<std::size_t>(kind));
}

std::vector<RecordKind> ChangeSet::kinds() const {
    std::vector<RecordKind> out;
    // Reports kinds in kAllKinds order, whatever order they were added in.
    for (auto kind : kAllKinds)
        if (contains(kind)) out.push_back(kind);
    return out;
}

StoreError::StoreError(Kind kind, int sqliteCode, std::string message)
    : CoreError(std::move(message)), kind_(kind), sqliteCode_(sqliteCode) {}

// Gives only the kind name and SQLite code, leaving out the message text, which can hold file
// paths.
std::string StoreError::safeDescription() const {
    static constexpr std::array<std::string_view, 5> names = {"cannotOpen", "schema", "operation", "injectedFault",
                                                              "invalidValue"};
    return "StoreError." + std::string(names.at(static_cast<std::size_t>(kind_))) +
           "(code: " + std::to_string(sqliteCode_) + ")";
}

const std::vector<PropertyDescription>& schemaMetadata(RecordKind kind) {
    return allMetadata().at(static_cast<std::size_t>(kind));
}

// ---- Query -----------------------------------------------------------------

Query::Query(StoreContext& context, sqlite3_stmt* statement, bool cached)
    : context_(&context), statement_(statement), cached_(cached) {}

// Nulls the source's statement so only this Query resets or gives it back.
Query::Query(Query&& other) noexcept
    : context_(other.context_), statement_(std::exchange(other.statement_, nullptr)), cached_(other.cached_) {}

// Resetting and clearing bindings lets the next borrower start fresh. A cached statement is only
// marked free; an uncached one is finalized.
Query::~Query() {
    if (!statement_) return;
    sqlite3_reset(statement_);
    sqlite3_clear_bindings(statement_);
    if (cached_) context_->busy_[statement_] = false;
    else sqlite3_finalize(statement_);
}

namespace {
void checkBind(sqlite3_stmt* st, int rc) {
    if (rc != SQLITE_OK)
        throw StoreError(StoreError::Kind::operation, rc, "Binding a value failed: " + sqliteText(sqlite3_db_handle(st), rc));
}
}  // namespace

Query& Query::bind(int index, std::int64_t value) {
    checkBind(statement_, sqlite3_bind_int64(statement_, index, value));
    return *this;
}
Query& Query::bind(int index, double value) {
    checkBind(statement_, sqlite3_bind_double(statement_, index, value));
    return *this;
}
Query& Query::bind(int index, std::string_view text) {
    // SQLITE_TRANSIENT makes SQLite copy the bytes, so the view may end before the statement runs.
    checkBind(statement_, sqlite3_bind_text64(statement_, index, text.data(), text.size(), SQLITE_TRANSIENT, SQLITE_UTF8));
    return *this;
}
Query& Query::bind(int index, const quorin::Uuid& id) {
    // Stored as its 16 raw bytes, the form Query::uuid reads back.
    checkBind(statement_, sqlite3_bind_blob(statement_, index, id.bytes().data(), 16, SQLITE_TRANSIENT));
    return *this;
}
Query& Query::bindData(int index, std::string_view bytes) {
    // A zero-length blob, not NULL: empty data is a value of its own.
    checkBind(statement_, bytes.empty() ? sqlite3_bind_zeroblob(statement_, index, 0)
                                        : sqlite3_bind_blob64(statement_, index, bytes.data(), bytes.size(), SQLITE_TRANSIENT));
    return *this;
}
Query& Query::bindNull(int index) {
    checkBind(statement_, sqlite3_bind_null(statement_, index));
    return *this;
}

// SQLite may have ended the transaction on this error, so the context is told before the throw.
bool Query::step() {
    const int rc = sqlite3_step(statement_);
    if (rc == SQLITE_ROW) return true;
    if (rc == SQLITE_DONE) return false;
    std::string text = sqliteText(sqlite3_db_handle(statement_), rc);
    context_->noteStatementFailure();
    throw StoreError(StoreError::Kind::operation, rc, "A store statement failed: " + text);
}

// Steps until done and discards any rows; used for statements run only for their effect.
void Query::run() {
    while (step()) {
    }
}

bool Query::isNull(int column) const { return sqlite3_column_type(statement_, column) == SQLITE_NULL; }
std::int64_t Query::int64(int column) const { return sqlite3_column_int64(statement_, column); }
double Query::real(int column) const { return sqlite3_column_double(statement_, column); }

// Text is fetched before its byte count, the order SQLite needs for the count to describe the
// returned text. NULL gives an empty string; optText tells the two apart.
std::string Query::text(int column) const {
    const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(statement_, column));
    const int n = sqlite3_column_bytes(statement_, column);
    return p ? std::string(p, static_cast<std::size_t>(n)) : std::string();
}

// Works like text but for blobs. A zero-length blob also comes back empty, because SQLite gives no
// pointer for it.
std::string Query::data(int column) const {
    const auto* p = static_cast<const char*>(sqlite3_column_blob(statement_, column));
    const int n = sqlite3_column_bytes(statement_, column);
    return p ? std::string(p, static_cast<std::size_t>(n)) : std::string();
}

// Anything but a 16-byte blob, such as NULL or a text value, reads as no UUID.
std::optional<quorin::Uuid> Query::uuid(int column) const {
    if (isNull(column)) return std::nullopt;
    const auto* p = static_cast<const std::uint8_t*>(sqlite3_column_blob(statement_, column));
    if (!p || sqlite3_column_bytes(statement_, column) != 16) return std::nullopt;
    quorin::Uuid::Bytes bytes{};
    std::copy(p, p + 16, bytes.begin());
    return quorin::Uuid(bytes);
}

std::optional<std::int64_t> Query::optInt64(int column) const {
    return isNull(column) ? std::nullopt : std::optional(int64(column));
}
std::optional<double> Query::optReal(int column) const {
    return isNull(column) ? std::nullopt : std::optional(real(column));
}
std::optional<std::string> Query::optText(int column) const {
    return isNull(column) ? std::nullopt : std::optional(text(column));
}
std::optional<std::string> Query::optData(int column) const {
    return isNull(column) ? std::nullopt : std::optional(data(column));
}

// ---- ModelContainer --------------------------------------------------------

std::filesystem::path ModelContainer::defaultLocation() {
    // For example, XDG_DATA_HOME=/data gives /data/vornabel/ plus kFileName. A relative or empty
    // value is ignored and HOME/.local/share is used, or ./.local/share when HOME is unset.
    std::filesystem::path base;
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (xdg && *xdg && std::filesystem::path(xdg).is_absolute()) {
        base = xdg;
    } else {
        const char* home = std::getenv("HOME");
        base = std::filesystem::path(home && *home ? home : ".") / ".local" / "share";
    }
    return base / "vornabel" / std::string(kFileName);
}

// A missing clock or uuid source falls back to the shared system one, and every context made later
// uses the same pair.
ModelContainer::ModelContainer(std::filesystem::path file, StoreOptions options)
    : file_(std::move(file)), options_(options) {
    if (!options_.clock) options_.clock = &quorin::SystemClock::shared();
    if (!options_.uuids) options_.uuids = &quorin::RandomUuidSource::shared();

    std::error_code ec;
    // Only a missing folder is created, and then limited to its owner; an existing folder keeps
    // its permissions.
    if (file_.has_parent_path() && !std::filesystem::exists(file_.parent_path(), ec)) {
        std::filesystem::create_directories(file_.parent_path(), ec);
        if (ec)
            throw StoreError(StoreError::Kind::cannotOpen, 0,
                             "The store folder " + file_.parent_path().string() + " cannot be made: " + ec.message());
        std::filesystem::permissions(file_.parent_path(), std::filesystem::perms::owner_all, ec);
    }

    sqlite3* db = openConnection(file_);
    main_.reset(new StoreContext(db, *options_.clock, *options_.uuids));
    StoreContext& ctx = *main_;

    try {
        // quick_check(1) stops at the first problem and reports one row, "ok" when none is found.
        if (options_.checkIntegrityOnOpen) {
            Query check = ctx.query("PRAGMA quick_check(1)");
            if (check.step() && check.text(0) != "ok")
                throw StoreError(StoreError::Kind::cannotOpen, SQLITE_CORRUPT,
                                 "The store at " + file_.string() + " is damaged: " + check.text(0));
        }

        // The whole schema check and upgrade runs in one IMMEDIATE transaction, so another
        // connection cannot change the tables in between.
        ctx.exec("BEGIN IMMEDIATE");
        std::set<std::string> tables;
        {
            Query q = ctx.query("SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite_%'");
            while (q.step()) tables.insert(q.text(0));
        }
        // Without a Meta table, an empty file becomes a new store, but a file with other tables is
        // refused rather than written into.
        if (!tables.contains("Meta")) {
            if (!tables.empty())
                throw StoreError(StoreError::Kind::schema, 0, "The database at " + file_.string() + " is not a Vornabel store.");
            ctx.exec("CREATE TABLE Meta (key TEXT NOT NULL, value TEXT)");
            ctx.query("INSERT INTO Meta (key, value) VALUES (?, ?)").bind(1, "schemaVersion").bind(2, kSchemaVersion).run();
        } else {
            Query q = ctx.query("SELECT value FROM Meta WHERE key = ? ORDER BY rowid LIMIT 1");
            q.bind(1, "schemaVersion");
            const std::string version = q.step() ? q.text(0) : std::string();
            // Compared as exact text; a store with another version, or none, is refused before any
            // table is touched.
            if (version != kSchemaVersion)
                throw StoreError(StoreError::Kind::schema, 0,
                                 "The store at " + file_.string() + " has schema version \"" + version +
                                     "\", this program knows " + std::string(kSchemaVersion) + ".");
        }
        // CREATE TABLE IF NOT EXISTS leaves existing tables alone, so the column check below is
        // what brings an older table up to date.
        for (auto kind : kAllKinds) {
            ctx.exec(createTableSQL(kind).c_str());
            // A table written by an older build may lack a column: add it, so
            // its rows read the declared default.
            std::set<std::string> columns;
            {
                Query info = ctx.query("SELECT name FROM pragma_table_info(?)");
                info.bind(1, recordKindName(kind));
                while (info.step()) columns.insert(info.text(0));
            }
            // Added columns use columnDefinition with addLater. A date column added this way
            // therefore has no default, and existing rows hold NULL there.
            for (const auto& p : schemaMetadata(kind)) {
                if (columns.contains(p.name)) continue;
                const std::string alter =
                    "ALTER TABLE \"" + std::string(recordKindName(kind)) + "\" ADD COLUMN " + columnDefinition(p, true);
                ctx.exec(alter.c_str());
            }
        }
        // Indexes are created after the columns they cover exist.
        for (const char* sql : kIndexes) ctx.exec(sql);
        ctx.exec("COMMIT");
    } catch (...) {
        // Destroying the context closes the connection before COMMIT, so SQLite discards the
        // uncommitted schema work.
        main_.reset();
        throw;
    }
}

ModelContainer::~ModelContainer() = default;

std::unique_ptr<StoreContext> ModelContainer::makeContext() {
    // Each context gets its own WAL connection to the same file, so contexts share no statements
    // or transactions.
    return std::unique_ptr<StoreContext>(new StoreContext(openConnection(file_), *options_.clock, *options_.uuids));
}

// Any exception during setup is logged and printed, then the process exits with EXIT_FAILURE, so
// callers never receive a null container or a throw.
std::unique_ptr<ModelContainer> makeModelContainer(const std::filesystem::path& file, StoreOptions options) {
    try {
        return std::make_unique<ModelContainer>(file, options);
    } catch (const std::exception& e) {
        storeLog().error("Failed to create ModelContainer", e);
        std::cerr << "Failed to create ModelContainer: " << e.what() << std::endl;
        std::exit(EXIT_FAILURE);
    }
}

// ---- StoreContext ----------------------------------------------------------

StoreContext::StoreContext(sqlite3* db, quorin::Clock& clock, quorin::UuidSource& uuids)
    : db_(db), clock_(&clock), uuids_(&uuids) {}

// An uncommitted change is rolled back, and cached statements are finalized before the connection
// is closed.
StoreContext::~StoreContext() {
    if (inTransaction_) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    for (auto& [sql, st] : cache_) sqlite3_finalize(st);
    sqlite3_close_v2(db_);
}

// Runs SQL with no parameters or results. SQLite's own message is preferred and then freed.
void StoreContext::exec(const char* sql) {
    char* err = nullptr;
    const int rc = sqlite3_exec(db_, sql, nullptr, nullptr, &err);
    if (rc == SQLITE_OK) return;
    std::string text = err ? std::string(err) + " (" + std::to_string(rc) + ")" : sqliteText(db_, rc);
    sqlite3_free(err);
    noteStatementFailure();
    throw StoreError(StoreError::Kind::operation, rc, "A store statement failed: " + text);
}

// A cached statement is lent out only when no live Query holds it. If it is busy, a second,
// uncached statement is prepared and finalized when its Query ends, so nested use of the same SQL
// still works. New SQL is prepared persistent and cached under its text.
Query StoreContext::query(std::string_view sql) {
    auto it = cache_.find(sql);
    if (it != cache_.end() && !busy_[it->second]) {
        busy_[it->second] = true;
        return Query(*this, it->second, true);
    }
    sqlite3_stmt* st = nullptr;
    const bool cache = it == cache_.end();
    const int rc = sqlite3_prepare_v3(db_, sql.data(), static_cast<int>(sql.size()),
                                      cache ? SQLITE_PREPARE_PERSISTENT : 0, &st, nullptr);
    if (rc != SQLITE_OK) {
        std::string text = sqliteText(db_, rc);
        sqlite3_finalize(st);
        throw StoreError(StoreError::Kind::operation, rc, "A store statement cannot be prepared: " + text);
    }
    if (!cache) return Query(*this, st, false);  // the cached one is in use
    cache_.emplace(std::string(sql), st);
    busy_[st] = true;
    return Query(*this, st, true);
}

// Counts fetches for failFetch; an armed fault fires once and is then cleared.
void StoreContext::willFetch() {
    ++fetches_;
    if (failFetchAt_ && *failFetchAt_ == fetches_) {
        failFetchAt_.reset();
        throw StoreError(StoreError::Kind::injectedFault, 0, "Fetch failed (test hook).");
    }
}

// The first change runs BEGIN IMMEDIATE, taking the write lock at once, and later changes join it.
// Each kind is remembered for the observers notified on commit.
void StoreContext::willChange(RecordKind kind) {
    if (!inTransaction_) {
        exec("BEGIN IMMEDIATE");
        inTransaction_ = true;
    }
    pending_.insert(kind);
}

// Deletes one row by rowid inside the current transaction; the SQL text is the same for a kind, so
// its statement is cached.
void StoreContext::deleteRow(RecordKind kind, std::int64_t rowId) {
    willChange(kind);
    const std::string sql = "DELETE FROM \"" + std::string(recordKindName(kind)) + "\" WHERE rowid = ?";
    query(sql).bind(1, rowId).run();
}

std::int64_t StoreContext::lastInsertRowId() const { return sqlite3_last_insert_rowid(db_); }

// Called after every failed statement. sqlite3_get_autocommit returning true is how the ended
// transaction is detected.
void StoreContext::noteStatementFailure() {
    // Errors such as a full disk or I/O failures end the transaction inside
    // SQLite; then nothing is pending any more.
    if (inTransaction_ && sqlite3_get_autocommit(db_)) {
        inTransaction_ = false;
        pending_ = {};
    }
}

// Inside a BatchScope, save only counts and the outermost finish commits. For example, after three
// saves, failSave(1) makes the fourth save roll back and throw.
void StoreContext::save() {
    ++saves_;
    if (failSaveAt_ && *failSaveAt_ == saves_) {
        failSaveAt_.reset();
        rollback();
        throw StoreError(StoreError::Kind::injectedFault, 0, "Save failed (test hook).");
    }
    if (batchDepth_ > 0) return;
    commit();
}

// inTransaction_ is cleared and pending_ swapped out before notify, so a change an observer makes
// starts a fresh transaction and set. A failed COMMIT rolls back and throws without notifying.
void StoreContext::commit() {
    if (!inTransaction_) return;
    const int rc = sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) {
        std::string text = sqliteText(db_, rc);
        rollback();
        throw StoreError(StoreError::Kind::operation, rc, "Saving the store failed: " + text);
    }
    inTransaction_ = false;
    const ChangeSet changed = std::exchange(pending_, ChangeSet{});
    notify(changed);
}

// Issues ROLLBACK only while SQLite still has a transaction open, then clears both flags either
// way.
void StoreContext::rollback() {
    if (inTransaction_ && !sqlite3_get_autocommit(db_)) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    inTransaction_ = false;
    pending_ = {};
}

// An observer that throws is logged and the remaining observers still run.
void StoreContext::notify(const ChangeSet& changes) {
    if (changes.empty()) return;
    observers_.forEach([&](const Observer& observer) {
        try {
            observer(changes);
        } catch (const std::exception& e) {
            storeLog().error("A store observer failed", e);
        }
    });
}

int StoreContext::addObserver(Observer observer) { return observers_.add(std::move(observer)); }

void StoreContext::removeObserver(int handle) { observers_.remove(handle); }

Observation StoreContext::observe(Observer observer) { return observers_.observe(std::move(observer)); }

// Counts from the current total, so nth 1 is the next save. nth 0 never fires, because the count
// is incremented before the compare.
void StoreContext::failSave(int nth) { failSaveAt_ = saves_ + nth; }
void StoreContext::failFetch(int nth) { failFetchAt_ = fetches_ + nth; }
void StoreContext::clearFaults() {
    failSaveAt_.reset();
    failFetchAt_.reset();
}

// Scopes nest by depth; only the outermost one commits or rolls back.
StoreContext::BatchScope::BatchScope(StoreContext& context) : context_(context) { ++context_.batchDepth_; }

// For example, with two nested scopes the inner finish takes depth from 2 to 1 and commits
// nothing. The outer finish reaches 0 and commits the work of both.
void StoreContext::BatchScope::finish() {
    finished_ = true;
    if (--context_.batchDepth_ == 0) context_.commit();
}

// A scope left without finish, such as through an exception, rolls back when it was the outermost,
// discarding finished inner work too.
StoreContext::BatchScope::~BatchScope() {
    if (finished_) return;
    if (--context_.batchDepth_ == 0) context_.rollback();
}

}  // namespace vornabel
