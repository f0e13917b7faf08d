/*
 * Saves logger messages to one JSON Lines file per day, but only while a diagnostic window is
 * open, and reports or deletes those files on request. A caller records under stateLock_: the
 * window is checked, the entry is encoded, and its bytes are counted as pending. The file write
 * itself is queued on queue_, which creates the directory, prunes old days, rotates an oversized
 * day file and appends. The window's end date lives in state_ and is written to defaults by
 * saveWindow outside stateLock_, because that write may log and so come back through record.
 */
#include "VornabelSupport/Model/DiagnosticLogStore.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <system_error>
#include <utility>

#include "QuorinCore/Storage/BundleInfo.hpp"
#include "QuorinCore/Values/JsonSupport.hpp"
#include "VornabelSupport/Model/SupportError.hpp"
#include "VornabelSupport/Model/SupportFiles.hpp"

namespace vornabel {
namespace fs = std::filesystem;
namespace {

const quorin::QuorinLogger supportLog("support");

constexpr std::string_view kRotationNotice = "Older events can be removed when the saved logs reach their size limit.";
constexpr std::string_view kSkippedNotice = "Some events were not saved because log writes could not keep up.";

// The first `limit` Unicode scalar values of UTF-8 text.
std::string_view cutScalars(std::string_view text, std::size_t limit) {
    std::size_t count = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto byte = static_cast<unsigned char>(text[i]);
        if ((byte & 0xC0) == 0x80) continue;  // continuation byte
        // Only lead bytes are counted, so the cut never splits a character: for "héllo" with limit
        // 2, 'h' and 'é' are counted and the text is cut before the first 'l', giving "hé".
        if (count == limit) return text.substr(0, i);
        ++count;
    }
    return text;
}

// Carriage returns, line feeds and NULs become \r, \n and \0, so a record stays one line.
std::string escapeLineBreaks(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (const char c : text) {
        switch (c) {
            case '\r': out += "\\r"; break;
            case '\n': out += "\\n"; break;
            case '\0': out += "\\0"; break;
            default: out += c;
        }
    }
    return out;
}

}  // namespace

// ---- construction ------------------------------------------------------------

DiagnosticLogStore::DiagnosticLogStore(std::optional<fs::path> directory, quorin::KeyValueStore& defaults,
                                       ClockFunction clock, fs::path temporaryFolder)
    : defaults_(defaults),
      clock_(clock ? std::move(clock) : ClockFunction(quorin::systemNow)),
      directory_(directory ? std::move(*directory) : defaultDirectory()),
      temporaryFolder_(std::move(temporaryFolder)) {
    // A stored date that is past, or further ahead than a window can reach, is dropped on first
    // use by activeUntil.
    state_.until = defaults_.date(enabledUntilKey);
    // Queued so construction does no disk work; appends queued later run after it.
    queue_.async([this] { prepareDirectory(); });
}

// Queued appends capture this, so they must finish before the members go away.
DiagnosticLogStore::~DiagnosticLogStore() { queue_.waitUntilIdle(); }

DiagnosticLogStore& DiagnosticLogStore::shared() {
    // Allocated and never deleted, so the reference the sink captures stays valid through
    // shutdown.
    static DiagnosticLogStore* store = new DiagnosticLogStore(std::nullopt, quorin::DefaultsStore::standard());
    return *store;
}

fs::path DiagnosticLogStore::defaultDirectory() {
    fs::path base;
    const char* xdg = std::getenv("XDG_DATA_HOME");
    // A relative or empty XDG_DATA_HOME is ignored; with no HOME either, the path falls back to
    // ./.local/share.
    if (xdg && *xdg && fs::path(xdg).is_absolute()) {
        base = xdg;
    } else {
        const char* home = std::getenv("HOME");
        base = fs::path(home && *home ? home : ".") / ".local" / "share";
    }
    auto identifier = quorin::BundleInfo::main().bundleIdentifier();
    if (!identifier || identifier->empty()) identifier = "Vornabel";
    return base / *identifier / "DiagnosticLogs";
}

void DiagnosticLogStore::installLoggerSink() {
    DiagnosticLogStore& store = shared();
    // Every logger message from any thread reaches record from here on.
    quorin::QuorinLogger::setSink(
        [&store](quorin::QuorinLogger::Level level, const std::string& category, const std::string& message) {
            store.log(level, category, message);
        });
}

// ---- the logging window ------------------------------------------------------

std::optional<quorin::Date> DiagnosticLogStore::activeUntil(quorin::Date now) {
    if (!state_.until) return std::nullopt;
    // The window counts as open only while now is strictly before its end and the end lies no more
    // than enabledDuration ahead; an end equal to now has already closed.
    if (now < *state_.until && *state_.until <= now + enabledDuration) return state_.until;
    // Ended, or further ahead than a window can reach (the clock was turned back).
    // The key is removed by saveWindow() once the lock is released.
    state_.until.reset();
    // Callers must call saveWindow after releasing stateLock_ whenever this flag is set.
    state_.untilUnsaved = true;
    return std::nullopt;
}

void DiagnosticLogStore::saveWindow() {
    // A defaults write that logs reaches the sink on this same thread; a change it
    // makes there is picked up by the loop below instead of a nested write.
    if (windowSaver_.load() == std::this_thread::get_id()) return;
    std::lock_guard saving(windowSaveLock_);
    windowSaver_ = std::this_thread::get_id();
    // The flag is read again on each pass, so a change made while defaults were being written is
    // saved by a further pass.
    for (;;) {
        std::optional<quorin::Date> until;
        {
            std::lock_guard guard(stateLock_);
            if (!state_.untilUnsaved) break;
            state_.untilUnsaved = false;
            until = state_.until;
        }
        // Runs without stateLock_ held; a log written by the defaults store can then take the lock
        // in record without deadlock.
        if (until)
            defaults_.set(std::string(enabledUntilKey), quorin::DefaultsValue::date(*until));
        else
            defaults_.remove(enabledUntilKey);
    }
    // Clearing the id lets a later call from this thread save again.
    windowSaver_ = std::thread::id();
}

std::optional<quorin::Date> DiagnosticLogStore::enabledUntil() {
    std::optional<quorin::Date> until;
    bool unsaved = false;
    {
        std::lock_guard guard(stateLock_);
        // Reading the window may close it, which leaves a removal to be saved.
        until = activeUntil(clock_());
        unsaved = state_.untilUnsaved;
    }
    if (unsaved) saveWindow();
    return until;
}

void DiagnosticLogStore::setEnabled(bool enabled) {
    {
        std::lock_guard guard(stateLock_);
        std::optional<quorin::Date> until;
        if (enabled) {
            until = activeUntil(clock_());
            // Enabling during an open window keeps its end; otherwise a new window of
            // enabledDuration starts now. Disabling stores no end, so saveWindow removes the key.
            if (!until) until = clock_() + enabledDuration;
        }
        state_.until = until;
        state_.untilUnsaved = true;
    }
    saveWindow();
    // Outside the lock: the notice comes back through the sink, which takes it.
    if (enabled) supportLog.notice("Diagnostic logging enabled for seven days.");
}

// ---- recording -----------------------------------------------------------------

void DiagnosticLogStore::log(quorin::QuorinLogger::Level level, const std::string& category,
                             const std::string& message) {
    record(quorin::QuorinLogger::text(level), category, message);
}

void DiagnosticLogStore::record(std::string_view level, std::string_view category, std::string_view message) {
    bool unsaved = false;
    {
        std::lock_guard guard(stateLock_);
        // recordLocked can close an expired window, which sets untilUnsaved.
        recordLocked(level, category, message);
        unsaved = state_.untilUnsaved;
    }
    if (unsaved) saveWindow();  // the window has just ended
}

std::optional<std::string> DiagnosticLogStore::encodeRecord(const Entry& entry) {
    try {
        quorin::json::Json object = quorin::json::Json::object();
        object["at"] = quorin::json::finite(entry.at);
        object["level"] = entry.level;
        object["category"] = entry.category;
        object["message"] = entry.message;
        const std::string text = object.dump();  // throws on text that is not UTF-8
        std::string out;
        out.reserve(text.size() + 16);
        // The leading newline ends any partial line already in the file, so each record starts on
        // a line of its own.
        out += '\n';
        // The solidus is escaped as the platform's encoder writes it; outside
        // strings this object has none.
        for (const char c : text) {
            // "a/b" is written as "a\/b".
            if (c == '/') out += '\\';
            out += c;
        }
        out += '\n';
        return out;
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

// A missing field or a field of the wrong type yields no entry rather than an error.
std::optional<DiagnosticLogStore::Entry> DiagnosticLogStore::decodeRecord(std::string_view json) {
    try {
        const auto doc = quorin::json::parseDocument(json);
        const auto& object = quorin::json::requireObject(doc);
        return Entry{quorin::json::asDouble(quorin::json::required(object, "at")),
                     quorin::json::asString(quorin::json::required(object, "level")),
                     quorin::json::asString(quorin::json::required(object, "category")),
                     quorin::json::asString(quorin::json::required(object, "message"))};
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

void DiagnosticLogStore::recordLocked(std::string_view level, std::string_view category, std::string_view message) {
    const quorin::Date now = clock_();
    // Outside the window nothing is kept, and an expired window is closed here.
    if (!activeUntil(now)) return;
    const Entry entry{now, std::string(level), std::string(category),
                      escapeLineBreaks(cutScalars(message, maxMessageScalars))};
    auto bytes = encodeRecord(entry);
    if (!bytes) return;
    const auto size = static_cast<std::int64_t>(bytes->size());
    // Writes that fall behind are not queued without bound; dropped records are only counted, and
    // status reports them.
    if (state_.pendingBytes + size > maxPendingBytes) {
        ++state_.skippedRecords;
        return;
    }
    state_.pendingBytes += size;
    // The queued write lowers pendingBytes again through finishWrite.
    queue_.async([this, bytes = std::move(*bytes), now] { appendLine(bytes, now); });
}

// ---- file work (queue only) ----------------------------------------------------

void DiagnosticLogStore::createDirectory() const { supportfiles::makePrivateDirectories(directory_); }

void DiagnosticLogStore::prepareDirectory() {
    try {
        createDirectory();
        pruneIfNeeded();
    } catch (const std::exception& error) {
        // The error is only kept for status; recording continues, and each append tries to create
        // the directory again.
        lastError_ = "The app could not open the saved logs. " + localizedDescription(error);
    }
}

std::vector<fs::path> DiagnosticLogStore::logFiles() const {
    std::vector<fs::path> files;
    // Throws when the directory is missing or unreadable; every caller catches this.
    for (const auto& item : fs::directory_iterator(directory_)) {
        // A folder that happens to carry the extension is no log file.
        std::error_code typeError;
        if (item.path().extension() == ".jsonl" && !item.is_directory(typeError)) files.push_back(item.path());
    }
    // Names begin with the day, so text order is date order; on the same day "X.1.jsonl" sorts
    // before "X.jsonl" because '1' comes before 'j'.
    std::sort(files.begin(), files.end(),
              [](const fs::path& a, const fs::path& b) { return a.filename().string() < b.filename().string(); });
    return files;
}

void DiagnosticLogStore::pruneIfNeeded() {
    const quorin::Date now = clock_();
    const std::string today = dayText(now);
    // Pruning runs at most once per calendar day of the clock.
    if (prunedDay_ == today) return;
    const std::string cutoff = dayText(now - keptDuration);
    for (const auto& file : logFiles()) {
        const std::string name = file.filename().string();
        // The first ten characters are compared as text with the cutoff day, which matches date
        // order for ISO days.
        const std::string head = name.substr(0, std::min<std::size_t>(10, name.size()));
        if (head >= cutoff) continue;
        // An entry that cannot go stays; it must not stop logging or exports.
        std::error_code removeError;
        fs::remove(file, removeError);
        // insert succeeds only the first time a name is seen, so a file that keeps failing is
        // warned about once.
        if (removeError && keptEntries_.insert(name).second)
            supportLog.warning("An old log file could not be removed and is kept. " +
                               quorin::logDescription(std::system_error(removeError)));
    }
    prunedDay_ = today;
}

void DiagnosticLogStore::appendLine(const std::string& bytes, quorin::Date at) {
    try {
        createDirectory();
        pruneIfNeeded();
        const std::string day = dayText(at);
        const fs::path file = directory_ / (day + ".jsonl");
        std::error_code sizeError;
        std::uintmax_t size = fs::file_size(file, sizeError);
        // A file that does not exist yet counts as empty.
        if (sizeError) size = 0;
        // Only the previous rotated file is replaced, so a day keeps at most two files and its
        // oldest part is lost.
        if (size + bytes.size() > maxDayFileBytes) {
            const fs::path rotated = directory_ / (day + ".1.jsonl");
            if (fs::exists(rotated)) fs::remove(rotated);
            fs::rename(file, rotated);
            lastError_ = std::string(kRotationNotice);
        }
        if (!fs::exists(file)) {
            // O_EXCL creates the file only if it is absent; fchmod then sets 0600 whatever the
            // process umask.
            const int created = ::open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
            if (created < 0) throw FileWriteUnknownError(file.filename().string());
            ::fchmod(created, 0600);
            ::close(created);
        }
        supportfiles::append(file, bytes);
    } catch (const std::exception& error) {
        lastError_ = "The app could not save a log entry. " + localizedDescription(error);
    }
    // Outside the try, so the pending count drops even when the write fails.
    finishWrite(static_cast<std::int64_t>(bytes.size()));
}

void DiagnosticLogStore::finishWrite(std::int64_t byteCount) {
    std::lock_guard guard(stateLock_);
    state_.pendingBytes -= byteCount;
}

// ---- status and deletion -------------------------------------------------------

void DiagnosticLogStore::status(std::function<void(std::optional<std::string>)> done) {
    queue_.async([this, done = std::move(done)] {
        std::int64_t skipped = 0;
        {
            std::lock_guard guard(stateLock_);
            skipped = state_.skippedRecords;
        }
        // A stored error takes precedence over the skipped-records notice.
        std::optional<std::string> text = lastError_;
        if (!text && skipped > 0) text = std::string(kSkippedNotice);
        if (done) done(std::move(text));
    });
}

void DiagnosticLogStore::deleteAll(std::function<void(std::exception_ptr)> done) {
    queue_.async([this, done = std::move(done)] {
        std::exception_ptr failure;
        try {
            // The first file that cannot be removed stops the loop, leaving the error and the
            // skipped count as they were.
            for (const auto& file : logFiles()) fs::remove(file);
            lastError_.reset();
            std::lock_guard guard(stateLock_);
            state_.skippedRecords = 0;
        } catch (...) {
            failure = std::current_exception();
        }
        if (done) done(failure);
    });
}

// ---- helpers -------------------------------------------------------------------

std::string DiagnosticLogStore::dayText(quorin::Date at) { return quorin::isoInternetText(at).substr(0, 10); }

// Messages were stored with line breaks escaped, so each exported line stays a single line.
std::string DiagnosticLogStore::exportLine(const Entry& entry) {
    std::string line = quorin::isoInternetText(entry.at);
    line += ' ';
    line += entry.level;
    line += ' ';
    line += entry.category;
    line += ' ';
    line += entry.message;
    return line;
}

}  // namespace vornabel
