// The object store: one SQLite file holding the five record kinds, and the
// context through which every record operation reads and writes.
//
// A StoreContext is a unit of work. The first change opens a transaction,
// fetches on the same context see pending changes, and save() commits them.
// A failed save rolls back every pending change and throws, so work that failed
// never rides along with a later, unrelated save.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "QuorinCore/Platform/Clock.hpp"
#include "QuorinCore/Logging/CoreError.hpp"
#include "QuorinCore/Logging/SafeLoggable.hpp"
#include "QuorinCore/Values/Uuid.hpp"
#include "Vornabel/Model/Shell/ObserverList.hpp"

struct sqlite3;
struct sqlite3_stmt;

namespace vornabel {

// The record kinds in schema order.
enum class RecordKind { profile, mission, progress, walletEntry, loadout };
inline constexpr int kRecordKindCount = 5;

// "ProfileRecord", "MissionRecord", … (also the table names).
[[nodiscard]] std::string_view recordKindName(RecordKind kind);

// The record kinds a commit changed.
class ChangeSet {
public:
    void insert(RecordKind kind) { bits_ |= bit(kind); }
    [[nodiscard]] bool contains(RecordKind kind) const { return (bits_ & bit(kind)) != 0; }
    [[nodiscard]] bool empty() const { return bits_ == 0; }
    [[nodiscard]] std::vector<RecordKind> kinds() const;
    friend bool operator==(const ChangeSet&, const ChangeSet&) = default;

private:
    static unsigned bit(RecordKind kind) { return 1u << static_cast<unsigned>(kind); }
    unsigned bits_ = 0;
};

class StoreError final : public quorin::CoreError, public quorin::SafeLoggable {
public:
    enum class Kind {
        cannotOpen,     // the file cannot be opened or is not a database
        schema,         // a database, but not a store this program can use
        operation,      // a statement or a commit failed
        injectedFault,  // the test hook made this call fail
        invalidValue,   // a number that cannot be stored (NaN, infinity)
    };

    StoreError(Kind kind, int sqliteCode, std::string message);

    [[nodiscard]] Kind kind() const { return kind_; }
    // The SQLite extended result code, 0 when none.
    [[nodiscard]] int sqliteCode() const { return sqliteCode_; }

    [[nodiscard]] std::string typeName() const override { return "Vornabel.StoreError"; }
    [[nodiscard]] std::optional<std::string> domain() const override { return "SQLite"; }
    [[nodiscard]] std::int64_t code() const override { return sqliteCode_; }
    [[nodiscard]] std::string safeDescription() const override;

private:
    Kind kind_;
    int sqliteCode_;
};

// Tag of the record constructors used when a row is read.
struct FromStore {};

// One stored field of a record kind as the schema declares it.
struct PropertyDescription {
    enum class Type { uuid, text, integer, real, date, data };
    std::string name;
    Type type = Type::text;
    bool optional = false;
    // SQL literal of a constant declared default; none for optional fields and
    // for the defaults made when a record is read (a fresh UUID, the current date).
    std::optional<std::string> defaultSQL;
    // The declared default in words, for people and tests.
    std::string defaultDescription;
};

// The declared fields of each record kind, in schema order.
[[nodiscard]] const std::vector<PropertyDescription>& schemaMetadata(RecordKind kind);

class StoreContext;

// A prepared statement in use: binds parameters, steps, reads columns. Values
// only ever reach SQLite through the bind calls.
class Query {
public:
    Query(Query&& other) noexcept;
    Query& operator=(Query&&) = delete;
    ~Query();

    Query& bind(int index, std::int64_t value);
    Query& bind(int index, double value);
    Query& bind(int index, std::string_view text);
    Query& bind(int index, const char* text) { return bind(index, std::string_view(text)); }
    Query& bind(int index, const quorin::Uuid& id);
    Query& bindData(int index, std::string_view bytes);
    Query& bindNull(int index);
    template <class T>
    Query& bind(int index, const std::optional<T>& value) {
        return value ? bind(index, *value) : bindNull(index);
    }
    Query& bindOptData(int index, const std::optional<std::string>& bytes) {
        return bytes ? bindData(index, std::string_view(*bytes)) : bindNull(index);
    }

    // True while a row is available.
    bool step();
    // Steps to the end; for statements without results.
    void run();

    [[nodiscard]] bool isNull(int column) const;
    [[nodiscard]] std::int64_t int64(int column) const;
    [[nodiscard]] double real(int column) const;
    [[nodiscard]] std::string text(int column) const;
    [[nodiscard]] std::string data(int column) const;
    // A stored UUID; none when the column is null or not 16 bytes.
    [[nodiscard]] std::optional<quorin::Uuid> uuid(int column) const;
    [[nodiscard]] std::optional<std::int64_t> optInt64(int column) const;
    [[nodiscard]] std::optional<double> optReal(int column) const;
    [[nodiscard]] std::optional<std::string> optText(int column) const;
    [[nodiscard]] std::optional<std::string> optData(int column) const;

private:
    friend class StoreContext;
    Query(StoreContext& context, sqlite3_stmt* statement, bool cached);
    StoreContext* context_;
    sqlite3_stmt* statement_;
    bool cached_;
};

// How a container opens its file.
struct StoreOptions {
    // Sources of the declared defaults that are made when a record is read.
    quorin::Clock* clock = nullptr;          // default: the system clock
    quorin::UuidSource* uuids = nullptr;     // default: random v4 UUIDs
    // Check every page of the file when it opens (a damaged file then fails at start-up).
    bool checkIntegrityOnOpen = true;
};

class ModelContainer {
public:
    static constexpr std::string_view kSchemaVersion = "1.0.0";
    static constexpr std::string_view kFileName = "default.store";

    // $XDG_DATA_HOME/vornabel/default.store (XDG_DATA_HOME defaulting to ~/.local/share).
    [[nodiscard]] static std::filesystem::path defaultLocation();

    // Opens the store at `file`, creating the file, its folder and the schema as
    // needed. Throws StoreError when the file is not a usable store.
    explicit ModelContainer(std::filesystem::path file, StoreOptions options = {});
    ~ModelContainer();
    ModelContainer(const ModelContainer&) = delete;
    ModelContainer& operator=(const ModelContainer&) = delete;

    [[nodiscard]] const std::filesystem::path& file() const { return file_; }
    // The context the screens share.
    [[nodiscard]] StoreContext& mainContext() { return *main_; }
    // A further context on its own connection (its pending changes are its own).
    [[nodiscard]] std::unique_ptr<StoreContext> makeContext();

private:
    std::filesystem::path file_;
    StoreOptions options_;
    std::unique_ptr<StoreContext> main_;
};

class StoreContext {
public:
    using Observer = std::function<void(const ChangeSet&)>;

    ~StoreContext();
    StoreContext(const StoreContext&) = delete;
    StoreContext& operator=(const StoreContext&) = delete;

    // Commits every pending change. On failure every pending change is rolled
    // back and the error thrown. Inside transaction() it only marks a step.
    void save();
    // Drops every pending change.
    void rollback();
    [[nodiscard]] bool hasChanges() const { return inTransaction_; }

    // Runs `body` as one unit: the saves inside it commit nothing until it
    // returns, and if it throws, everything pending is rolled back.
    template <class F>
    decltype(auto) transaction(F&& body) {
        BatchScope scope(*this);
        if constexpr (std::is_void_v<decltype(body())>) {
            body();
            scope.finish();
        } else {
            decltype(auto) result = body();
            scope.finish();
            return result;
        }
    }

    // Called after each commit with the record kinds it changed. Returns a
    // handle for removeObserver. Observers must not throw.
    int addObserver(Observer observer);
    void removeObserver(int handle);
    // The registration ends with the returned value or with this context, whichever goes first.
    [[nodiscard]] Observation observe(Observer observer);

    // ---- test hook: the n-th save or fetch from now on fails (1 = the next) ----
    void failSave(int nth);
    void failFetch(int nth);
    void clearFaults();
    [[nodiscard]] std::int64_t saveCount() const { return saves_; }
    [[nodiscard]] std::int64_t fetchCount() const { return fetches_; }

    [[nodiscard]] quorin::Clock& clock() const { return *clock_; }
    [[nodiscard]] quorin::UuidSource& uuids() const { return *uuids_; }

    // ---- for the record operations ----
    // A fetch is about to run: counts it and applies the test hook.
    void willFetch();
    // A change of `kind` is about to be written: opens the transaction if needed.
    void willChange(RecordKind kind);
    // A statement from the cache (or a fresh one while the cached one is busy).
    [[nodiscard]] Query query(std::string_view sql);
    // The store identity of the record inserted last on this context.
    [[nodiscard]] std::int64_t lastInsertRowId() const;
    // Removes one record by its store identity.
    void deleteRow(RecordKind kind, std::int64_t rowId);
    template <class Record>
    void remove(const Record& record) {
        deleteRow(Record::kKind, record.rowId);
    }

private:
    friend class ModelContainer;
    friend class Query;

    class BatchScope {
    public:
        explicit BatchScope(StoreContext& context);
        ~BatchScope();
        void finish();

    private:
        StoreContext& context_;
        bool finished_ = false;
    };

    StoreContext(sqlite3* db, quorin::Clock& clock, quorin::UuidSource& uuids);
    void exec(const char* sql);
    void commit();
    // After a failed statement: SQLite may have rolled the transaction back itself.
    void noteStatementFailure();
    [[noreturn]] void fail(std::string_view what);
    void notify(const ChangeSet& changes);

    sqlite3* db_;
    quorin::Clock* clock_;
    quorin::UuidSource* uuids_;
    std::map<std::string, sqlite3_stmt*, std::less<>> cache_;
    std::map<sqlite3_stmt*, bool> busy_;
    bool inTransaction_ = false;
    int batchDepth_ = 0;
    ChangeSet pending_;
    ObserverList<const ChangeSet&> observers_;
    std::int64_t saves_ = 0;
    std::int64_t fetches_ = 0;
    std::optional<std::int64_t> failSaveAt_;
    std::optional<std::int64_t> failFetchAt_;
};

// Creates the store at start-up. When that fails it logs
// "Failed to create ModelContainer" with the error and stops the program with
// "Failed to create ModelContainer: " and the error's description.
[[nodiscard]] std::unique_ptr<ModelContainer> makeModelContainer(
    const std::filesystem::path& file = ModelContainer::defaultLocation(), StoreOptions options = {});

}  // namespace vornabel
