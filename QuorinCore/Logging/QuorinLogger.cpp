/*
 * Formats each log line as "[file:line] function → message". Each line goes to the systemd journal
 * when the process runs under it, otherwise to standard error. Non-debug lines are also kept in a
 * bounded in-memory history, and every line is passed to an optional sink. The history and the
 * sink live in process-wide boxes that are allocated once and never freed, each behind its own
 * mutex. `logDescription` turns an exception into a type name plus domain and code, never the
 * exception's message, unless the error supplies its own safe description.
 */
#include "QuorinCore/Logging/QuorinLogger.hpp"

#include <cxxabi.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <memory>
#include <mutex>
#include <system_error>
#include <typeinfo>
#include <utility>

#ifdef VORNABEL_HAVE_JOURNAL
#include <systemd/sd-journal.h>
#endif

#include "QuorinCore/Storage/BundleInfo.hpp"
#include "QuorinCore/Logging/CoreError.hpp"
#include "QuorinCore/Values/NumberText.hpp"
#include "QuorinCore/Logging/SafeLoggable.hpp"
#include "QuorinCore/Values/TextSupport.hpp"

namespace quorin {
namespace {

struct SharedLog {
    std::mutex lock;
    std::deque<QuorinLogger::Entry> entries;
};

SharedLog& sharedLog() {
    static SharedLog* log = new SharedLog;  // never destroyed: threads may log during exit
    return *log;
}

struct SinkBox {
    std::mutex lock;
    QuorinLogger::Sink sink;
};

SinkBox& sinkBox() {
    // Like the history, never destroyed, so the sink can still be looked up while threads log
    // during exit.
    static SinkBox* box = new SinkBox;
    return *box;
}

std::string_view lastPathComponent(std::string_view path) {
    const auto slash = path.find_last_of('/');
    return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

// The journal when this process can reach it, standard error otherwise.
void writePlatformLog(QuorinLogger::Level level, const std::string& subsystem, const std::string& category,
                      const std::string& line) {
#ifdef VORNABEL_HAVE_JOURNAL
    // The journal is used only when `JOURNAL_STREAM` is set and non-empty; this is read once per
    // process.
    static const bool journal = [] {
        const char* stream = std::getenv("JOURNAL_STREAM");
        return stream != nullptr && *stream != '\0';
    }();
    if (journal) {
        int priority = LOG_INFO;
        switch (level) {
            case QuorinLogger::Level::debug: priority = LOG_DEBUG; break;
            case QuorinLogger::Level::info: priority = LOG_INFO; break;
            case QuorinLogger::Level::notice: priority = LOG_NOTICE; break;
            // Warning and error both map to `LOG_ERR`.
            case QuorinLogger::Level::warning:
            case QuorinLogger::Level::error: priority = LOG_ERR; break;
        }
        sd_journal_send("MESSAGE=%s", line.c_str(), "PRIORITY=%d", priority, "QUORIN_SUBSYSTEM=%s",
                        subsystem.c_str(), "QUORIN_CATEGORY=%s", category.c_str(), nullptr);
        return;
    }
#endif
    // Debug lines stay out of the terminal unless asked for.
    static const bool showDebug = std::getenv("VORNABEL_LOG_DEBUG") != nullptr;
    // Quiet silences all output to standard error, errors included; both variables are read once.
    static const bool quiet = std::getenv("VORNABEL_LOG_QUIET") != nullptr;
    if (quiet || (level == QuorinLogger::Level::debug && !showDebug)) return;
    std::string out;
    out.reserve(line.size() + category.size() + 16);
    out += category;
    out += ' ';
    out += QuorinLogger::text(level);
    out += ' ';
    out += line;
    // For example: "quorin.account info [BrowserSession.cpp:46] open → …".
    out += '\n';
    (void)!::write(STDERR_FILENO, out.data(), out.size());
}

std::string demangledTypeName(const std::exception& err) {
    const char* mangled = typeid(err).name();
    int status = 0;
    // `__cxa_demangle` returns a malloc'd buffer, freed here with `std::free`; on failure the
    // mangled name is kept.
    std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(mangled, nullptr, nullptr, &status), std::free);
    std::string text = (status == 0 && name) ? name.get() : mangled;
    // Module-qualified like the other type names: namespaces joined by ".".
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // "quorin::StoreError" becomes "quorin.StoreError", and "std::system_error" becomes
        // "std.system_error".
        if (text.compare(i, 2, "::") == 0) {
            out.push_back('.');
            ++i;
        } else {
            out.push_back(text[i]);
        }
    }
    return out;
}

// A domain in this set is printed by name with its code; any other domain is printed only as "code
// N".
bool isSystemDomain(const std::string& domain) {
    return domain == "NSCocoaErrorDomain" || domain == "NSURLErrorDomain" || domain == "NSPOSIXErrorDomain" ||
           domain == "NSOSStatusErrorDomain" || domain == "NSMachErrorDomain";
}

}  // namespace

// The subsystem is read from the main bundle on each construction.
QuorinLogger::QuorinLogger(std::string_view categoryWord) : QuorinLogger(categoryWord, subsystem()) {}

QuorinLogger::QuorinLogger(std::string_view categoryWord, std::string subsystemName)
    : category_("quorin." + std::string(categoryWord)), subsystem_(std::move(subsystemName)) {}

std::string QuorinLogger::subsystem() { return subsystem(BundleInfo::main()); }

std::string QuorinLogger::subsystem(const BundleInfo& bundle) {
    // The application's identifier; a program without one logs under the framework's.
    if (auto id = bundle.bundleIdentifier(); id && !id->empty()) return std::move(*id);
    return "com.zelto.Quorin";
}

// Exact lowercase matches only; anything else, such as "Error", gives none.
std::optional<QuorinLogger::Level> QuorinLogger::levelFromText(std::string_view text) {
    if (text == "debug") return Level::debug;
    if (text == "info") return Level::info;
    if (text == "notice") return Level::notice;
    if (text == "warning") return Level::warning;
    if (text == "error") return Level::error;
    return std::nullopt;
}

std::string_view QuorinLogger::text(Level level) {
    switch (level) {
        case Level::debug: return "debug";
        case Level::info: return "info";
        case Level::notice: return "notice";
        case Level::warning: return "warning";
        case Level::error: return "error";
    }
    // Reached only for a value outside the enumerators.
    return "info";
}

// "void quorin::BrowserSession::open(const Url&, Done)" is cut to "void
// quorin::BrowserSession::open", then to "open". A "(" inside "<…>" does not end the name.
std::string QuorinLogger::functionName(std::string_view signature) {
    // Cut the parameter list (the first "(" that is not inside a template), then any qualification.
    std::size_t depth = 0, paren = signature.size();
    for (std::size_t i = 0; i < signature.size(); ++i) {
        const char c = signature[i];
        if (c == '<') ++depth;
        else if (c == '>' && depth > 0) --depth;
        else if (c == '(' && depth == 0) {
            paren = i;
            break;
        }
    }
    std::string_view head = signature.substr(0, paren);
    const auto colon = head.rfind("::");
    if (colon != std::string_view::npos) head = head.substr(colon + 2);
    const auto space = head.rfind(' ');
    if (space != std::string_view::npos) head = head.substr(space + 1);
    while (!head.empty() && (head.front() == '*' || head.front() == '&')) head.remove_prefix(1);
    // Falls back to the whole signature when nothing is left.
    return std::string(head.empty() ? signature : head);
}

std::string QuorinLogger::lineText(std::string_view file, int line, std::string_view function,
                                   std::string_view message) {
    std::string out;
    const auto name = lastPathComponent(file);
    out.reserve(name.size() + function.size() + message.size() + 24);
    out += '[';
    out += name;
    out += ':';
    out += std::to_string(line);
    out += "] ";
    out += function;
    out += " \u2192 ";
    // Only the message is escaped; the file and function names go in as given.
    out += escapeControlCharacters(message);
    return out;
}

void QuorinLogger::log(Level level, std::string_view message, std::string_view file, std::string_view function,
                       int line) const {
    const std::string text = lineText(file, line, function, message);
    writePlatformLog(level, subsystem_, category_, text);
    record(level, text);
}

void QuorinLogger::record(Level level, const std::string& line) const {
    // Debug lines never enter the history but still reach the sink.
    if (level != Level::debug) {
        auto& log = sharedLog();
        std::lock_guard guard(log.lock);
        log.entries.push_back(Entry{systemNow(), level, category_, line});
        while (log.entries.size() > capacity) log.entries.pop_front();
    }
    Sink sink;
    {
        auto& box = sinkBox();
        std::lock_guard guard(box.lock);
        // The sink is copied under the lock and called outside it, so a sink that logs or calls
        // `setSink` does not block on `box.lock`.
        sink = box.sink;
    }
    if (sink) sink(level, category_, line);
}

// Each level method expands this with its own `message` and `loc`, so the logged place is the
// location passed to that method.
#define QUORIN_LOG_AT(LEVEL)                                                                      \
    log(Level::LEVEL, message, loc.file_name(), functionName(loc.function_name()),                \
        static_cast<int>(loc.line()))

void QuorinLogger::debug(std::string_view message, std::source_location loc) const { QUORIN_LOG_AT(debug); }
void QuorinLogger::info(std::string_view message, std::source_location loc) const { QUORIN_LOG_AT(info); }
void QuorinLogger::notice(std::string_view message, std::source_location loc) const { QUORIN_LOG_AT(notice); }
void QuorinLogger::warning(std::string_view message, std::source_location loc) const { QUORIN_LOG_AT(warning); }
void QuorinLogger::error(std::string_view message, std::source_location loc) const { QUORIN_LOG_AT(error); }
#undef QUORIN_LOG_AT

void QuorinLogger::error(std::string_view message, const std::exception& err, std::source_location loc) const {
    std::string full(message);
    full += ' ';
    full += logDescription(err);
    log(Level::error, full, loc.file_name(), functionName(loc.function_name()), static_cast<int>(loc.line()));
}

void QuorinLogger::error(std::string_view message, const std::exception_ptr& err, std::source_location loc) const {
    std::string full(message);
    // A null `exception_ptr` logs the message alone, with no trailing space.
    if (err) {
        full += ' ';
        full += logDescription(err);
    }
    log(Level::error, full, loc.file_name(), functionName(loc.function_name()), static_cast<int>(loc.line()));
}

void QuorinLogger::setSink(Sink sink) {
    auto& box = sinkBox();
    Sink old;
    {
        std::lock_guard guard(box.lock);
        // The replaced sink is kept in `old`, so its destructor runs only after the lock is
        // released.
        old = std::exchange(box.sink, std::move(sink));
    }
    // `old` is destroyed here, outside the lock.
}

QuorinLogger::Sink QuorinLogger::sink() {
    auto& box = sinkBox();
    std::lock_guard guard(box.lock);
    return box.sink;
}

std::vector<QuorinLogger::Entry> QuorinLogger::recentEntries(long limit) {
    if (limit <= 0) return {};
    auto& log = sharedLog();
    std::lock_guard guard(log.lock);
    const std::size_t n = std::min<std::size_t>(static_cast<std::size_t>(limit), log.entries.size());
    // The last `n` entries, oldest first: a limit of 3 with 10 held returns entries 8 to 10.
    return std::vector<Entry>(log.entries.end() - static_cast<long>(n), log.entries.end());
}

std::string QuorinLogger::recentText(long limit) {
    if (limit <= 0) return {};
    auto& log = sharedLog();
    std::lock_guard guard(log.lock);
    const std::size_t n = std::min<std::size_t>(static_cast<std::size_t>(limit), log.entries.size());
    std::string out;
    for (auto it = log.entries.end() - static_cast<long>(n); it != log.entries.end(); ++it) {
        if (!out.empty()) out += '\n';
        // Each line is ISO time, level, category and line text; lines are joined by newlines, with
        // none at the end.
        out += isoInternetText(it->at);
        out += ' ';
        out += text(it->level);
        out += ' ';
        out += it->category;
        out += ' ';
        out += it->message;
    }
    return out;
}

void QuorinLogger::resetForTesting() {
    auto& log = sharedLog();
    std::lock_guard guard(log.lock);
    // Only the history is cleared; the sink stays.
    log.entries.clear();
}

std::string logDescription(const std::exception& err) {
    // A `SafeLoggable` description takes precedence over everything else, even a `CoreError`'s
    // fields.
    if (const auto* safe = dynamic_cast<const SafeLoggable*>(&err)) return safe->safeDescription();
    std::string type;
    std::optional<std::string> domain;
    std::int64_t code = 0;
    if (const auto* core = dynamic_cast<const CoreError*>(&err)) {
        type = core->typeName();
        domain = core->domain();
        code = core->code();
    } else if (const auto* sys = dynamic_cast<const std::system_error*>(&err)) {
        type = demangledTypeName(err);
        // Generic and system categories are reported under the POSIX domain, so a `system_error`
        // with value 2 prints as "std.system_error (NSPOSIXErrorDomain 2)". Other categories use
        // their own name and print as "(code N)" unless that name is a system domain.
        domain = sys->code().category() == std::generic_category() || sys->code().category() == std::system_category()
                     ? std::string("NSPOSIXErrorDomain")
                     : std::string(sys->code().category().name());
        code = sys->code().value();
    } else {
        type = demangledTypeName(err);
    }
    // With no domain, only the type is printed, for example "std.runtime_error".
    if (!domain) return type;
    if (isSystemDomain(*domain)) return type + " (" + *domain + " " + std::to_string(code) + ")";
    return type + " (code " + std::to_string(code) + ")";
}

std::string logDescription(const std::exception_ptr& err) {
    if (!err) return {};
    try {
        std::rethrow_exception(err);
    } catch (const std::exception& e) {
        return logDescription(e);
    } catch (...) {
        // Exceptions not derived from `std::exception` are described only as "unknown".
        return "unknown";
    }
}

std::string durationText(double seconds) {
    // NaN and infinities print as "0s".
    if (!std::isfinite(seconds)) return "0s";
    const double whole = std::trunc(seconds);
    // Truncates toward zero: 59.9 gives "59s". The negative zero from, for example, -0.4 is
    // replaced by 0.
    return fixedText(whole == 0 ? 0.0 : whole, 0) + "s";
}

}  // namespace quorin
