// Keeps the logger's entries on disk while a grown-up has switched diagnostic
// logging on (a seven-day window), one JSON-lines file per UTC day in a
// private folder, and packs a chosen period into a support archive.
//
// Logging threads only check the window, encode the record and queue it; all
// file work runs on the store's own serial queue.
#pragma once

#include <atomic>
#include <cstdint>
#include <exception>
#include <filesystem>
#include <functional>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "QuorinCore/Storage/DefaultsStore.hpp"
#include "QuorinCore/Logging/QuorinLogger.hpp"
#include "QuorinCore/Platform/ReferenceDate.hpp"
#include "VornabelSupport/Model/SerialQueue.hpp"

namespace vornabel {

class DiagnosticLogStore {
public:
    using ClockFunction = std::function<quorin::Date()>;

    struct Entry {
        quorin::Date at = 0;
        std::string level;
        std::string category;
        std::string message;
        friend bool operator==(const Entry&, const Entry&) = default;
    };

    // An export's outcome: the archive's location, or the error that stopped it.
    struct ExportResult {
        std::optional<std::filesystem::path> archive;
        std::exception_ptr error;
    };

    static constexpr std::string_view enabledUntilKey = "Vornabel.diagnosticLoggingUntil";
    static constexpr double enabledDuration = 604'800;
    static constexpr std::size_t maxMessageScalars = 8'192;
    static constexpr std::int64_t maxPendingBytes = 1'048'576;
    static constexpr std::uintmax_t maxDayFileBytes = 4'194'304;
    static constexpr double keptDuration = 1'209'600;
    static constexpr std::size_t maxExportBytes = 8'388'608;

    // No folder means the default one. The temporary folder is where exports
    // make their archive folders (the system's when empty). Nothing touches the
    // disk on the caller's thread.
    DiagnosticLogStore(std::optional<std::filesystem::path> directory, quorin::KeyValueStore& defaults,
                       ClockFunction clock = quorin::systemNow, std::filesystem::path temporaryFolder = {});
    // Finishes the queued file work first.
    ~DiagnosticLogStore();
    DiagnosticLogStore(const DiagnosticLogStore&) = delete;
    DiagnosticLogStore& operator=(const DiagnosticLogStore&) = delete;

    // The process's store over the standard defaults; never destroyed, since
    // any thread may log while the process exits.
    static DiagnosticLogStore& shared();
    // $XDG_DATA_HOME/<bundle identifier>/DiagnosticLogs.
    [[nodiscard]] static std::filesystem::path defaultDirectory();
    // Makes the shared store the logger's sink.
    static void installLoggerSink();

    // The sink: any thread.
    void log(quorin::QuorinLogger::Level level, const std::string& category, const std::string& message);
    void record(std::string_view level, std::string_view category, std::string_view message);

    [[nodiscard]] std::optional<quorin::Date> enabledUntil();
    void setEnabled(bool enabled);

    // The asynchronous operations run on the store's queue and call `done`
    // there once their job has run.
    void status(std::function<void(std::optional<std::string>)> done);
    void deleteAll(std::function<void(std::exception_ptr)> done);
    void exportArchive(quorin::Date from, quorin::Date through, std::string report,
                       std::function<void(ExportResult)> done);

    // Blocks until the file work queued so far has run.
    void waitUntilIdle() { queue_.waitUntilIdle(); }
    [[nodiscard]] const std::filesystem::path& directory() const { return directory_; }

    // Blanks account and device identifiers in exported lines.
    [[nodiscard]] static std::string redact(std::string_view text);
    // "<at ISO 8601> <level> <category> <message>"
    [[nodiscard]] static std::string exportLine(const Entry& entry);
    // The UTC day ("2026-03-14") of a time.
    [[nodiscard]] static std::string dayText(quorin::Date at);
    // The on-disk form of one record: 0x0A, the JSON object, 0x0A. Nothing when
    // the entry cannot be encoded.
    [[nodiscard]] static std::optional<std::string> encodeRecord(const Entry& entry);
    [[nodiscard]] static std::optional<Entry> decodeRecord(std::string_view json);

private:
    struct State {
        std::optional<quorin::Date> until;
        std::int64_t pendingBytes = 0;
        std::int64_t skippedRecords = 0;
        bool untilUnsaved = false;  // `until` changed and the defaults do not know yet
    };

    std::optional<quorin::Date> activeUntil(quorin::Date now);  // state lock held
    // Writes `until` to the defaults once it changed; never with the state lock held,
    // since the defaults store may log and its line comes back through the sink.
    void saveWindow();
    void recordLocked(std::string_view level, std::string_view category, std::string_view message);
    void prepareDirectory();
    void appendLine(const std::string& bytes, quorin::Date at);
    void finishWrite(std::int64_t byteCount);
    void createDirectory() const;
    void pruneIfNeeded();
    [[nodiscard]] std::vector<std::filesystem::path> logFiles() const;
    [[nodiscard]] std::filesystem::path makeArchive(quorin::Date from, quorin::Date through, const std::string& report);

    std::mutex stateLock_;
    State state_;
    std::mutex windowSaveLock_;                   // one defaults writer at a time, in order
    std::atomic<std::thread::id> windowSaver_{};  // the thread inside saveWindow()
    quorin::KeyValueStore& defaults_;
    ClockFunction clock_;
    std::filesystem::path directory_;
    std::filesystem::path temporaryFolder_;
    std::optional<std::string> lastError_;  // queue only
    std::optional<std::string> prunedDay_;  // queue only
    std::set<std::string> keptEntries_;     // queue only: old files a prune could not remove, logged once
    SerialQueue queue_;                     // last: stops before the fields its jobs use
};

}  // namespace vornabel
