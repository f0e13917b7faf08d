// One logger per source file, named by a category word. Each call builds one
// line and sends it to the platform log, the in-memory log of recent entries
// and the installed sink.
#pragma once

#include <exception>
#include <functional>
#include <optional>
#include <source_location>
#include <string>
#include <string_view>
#include <vector>

#include "QuorinCore/Platform/ReferenceDate.hpp"

namespace quorin {

class BundleInfo;

class QuorinLogger {
public:
    enum class Level { debug, info, notice, warning, error };
    using Sink = std::function<void(Level, const std::string& category, const std::string& line)>;

    explicit QuorinLogger(std::string_view categoryWord);
    QuorinLogger(std::string_view categoryWord, std::string subsystem);

    [[nodiscard]] const std::string& category() const { return category_; }
    [[nodiscard]] const std::string& subsystemName() const { return subsystem_; }

    void debug(std::string_view message, std::source_location loc = std::source_location::current()) const;
    void info(std::string_view message, std::source_location loc = std::source_location::current()) const;
    void notice(std::string_view message, std::source_location loc = std::source_location::current()) const;
    void warning(std::string_view message, std::source_location loc = std::source_location::current()) const;
    void error(std::string_view message, std::source_location loc = std::source_location::current()) const;
    // The message gets one space and the error's log-safe description appended.
    void error(std::string_view message, const std::exception& err,
               std::source_location loc = std::source_location::current()) const;
    void error(std::string_view message, const std::exception_ptr& err,
               std::source_location loc = std::source_location::current()) const;

    // Explicit form for callers that name the function themselves.
    void log(Level level, std::string_view message, std::string_view file, std::string_view function,
             int line) const;

    // "[" file ":" line "] " function " → " message
    [[nodiscard]] static std::string lineText(std::string_view file, int line, std::string_view function,
                                              std::string_view message);
    // The bare function name from a compiler signature ("void a::B::run(int)" → "run").
    [[nodiscard]] static std::string functionName(std::string_view signature);

    static void setSink(Sink sink);  // an empty function removes the sink
    [[nodiscard]] static Sink sink();

    // The main bundle's identifier, read afresh for each logger; "com.zelto.Quorin" without one.
    [[nodiscard]] static std::string subsystem();
    [[nodiscard]] static std::string subsystem(const BundleInfo& bundle);
    [[nodiscard]] static std::optional<Level> levelFromText(std::string_view text);
    [[nodiscard]] static std::string_view text(Level level);

    struct Entry {
        Date at = 0;
        Level level = Level::info;
        std::string category;
        std::string message;
        friend bool operator==(const Entry&, const Entry&) = default;
    };
    static constexpr std::size_t capacity = 500;

    [[nodiscard]] static std::vector<Entry> recentEntries(long limit);
    [[nodiscard]] static std::string recentText(long limit);
    // Tests only: the in-memory log is never emptied in the product.
    static void resetForTesting();

private:
    void record(Level level, const std::string& line) const;
    std::string category_;
    std::string subsystem_;
};

using DiagnosticLogEntry = QuorinLogger::Entry;

// The log-safe text of an error: its safe description, else its type name with
// a system domain and code, never its message.
[[nodiscard]] std::string logDescription(const std::exception& err);
[[nodiscard]] std::string logDescription(const std::exception_ptr& err);

// Whole seconds followed by "s"; the fraction is dropped.
[[nodiscard]] std::string durationText(double seconds);
[[nodiscard]] inline double durationSeconds(double seconds) { return seconds; }

}  // namespace quorin
