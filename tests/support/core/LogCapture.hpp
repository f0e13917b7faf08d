// Collects every line the logger hands to its sink while it lives.
#pragma once

#include <mutex>
#include <string>
#include <vector>

#include "QuorinCore/Logging/QuorinLogger.hpp"

namespace vornabel::test {

// The destructor resets the logger's sink to empty whatever sink is set then. A nested capture
// ending therefore leaves the outer one receiving nothing.
class LogCapture {
public:
    struct Line {
        quorin::QuorinLogger::Level level;
        std::string category;
        std::string text;
    };

    LogCapture() {
        // The sink may be called from any thread, hence the lock around lines_.
        quorin::QuorinLogger::setSink([this](quorin::QuorinLogger::Level level, const std::string& category,
                                             const std::string& text) {
            std::lock_guard guard(lock_);
            lines_.push_back(Line{level, category, text});
        });
    }
    ~LogCapture() { quorin::QuorinLogger::setSink({}); }
    // Copying is deleted because the sink lambda captures this.
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    [[nodiscard]] std::vector<Line> lines() const {
        std::lock_guard guard(lock_);
        return lines_;
    }
    void clear() {
        std::lock_guard guard(lock_);
        lines_.clear();
    }

private:
    mutable std::mutex lock_;
    std::vector<Line> lines_;
};

}  // namespace vornabel::test
