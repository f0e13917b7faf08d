// Helpers for the trainer tests: log capture, scripted draws, fact states.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "QuorinCore/Logging/QuorinLogger.hpp"
#include "QuorinCore/Platform/RandomSource.hpp"
#include "Vornabel/Model/Trainer/VLFactTrainer.hpp"

namespace vornabel::test {

// Collects the trainer's lines while alive.
class TrainerLogCapture {
public:
    struct Line {
        std::string label;    // function label
        std::string message;  // text after the arrow
        std::string full;
    };
    TrainerLogCapture() {
        quorin::QuorinLogger::setSink([this](quorin::QuorinLogger::Level level, const std::string& category,
                                             const std::string& line) {
            if (category != "quorin.trainer" || level != quorin::QuorinLogger::Level::debug) return;
            const std::string arrow = " \u2192 ";
            const auto close = line.find("] ");
            const auto at = line.find(arrow);
            lines.push_back({line.substr(close + 2, at - close - 2), line.substr(at + arrow.size()), line});
        });
    }
    ~TrainerLogCapture() { quorin::QuorinLogger::setSink({}); }
    TrainerLogCapture(const TrainerLogCapture&) = delete;
    TrainerLogCapture& operator=(const TrainerLogCapture&) = delete;

    [[nodiscard]] std::vector<std::string> messages(const std::string& prefix = "") const {
        std::vector<std::string> out;
        for (const auto& l : lines)
            if (l.message.rfind(prefix, 0) == 0) out.push_back(l.message);
        return out;
    }
    // The text after " key=" up to the next space, in the last line starting with prefix.
    [[nodiscard]] std::string piece(const std::string& prefix, const std::string& key) const {
        const auto all = messages(prefix);
        if (all.empty()) return "<no line>";
        const std::string& m = all.back();
        const auto at = m.find(" " + key + "=");
        if (at == std::string::npos) return "<no piece>";
        const auto from = at + key.size() + 2;
        return m.substr(from, m.find(' ', from) - from);
    }
    void clear() { lines.clear(); }

    std::vector<Line> lines;
};

// Raw draw that makes unitDouble()/doubleInRange(0, t) land on u (× t).
inline std::uint64_t unitDraw(double u) {
    return static_cast<std::uint64_t>(u * 9007199254740992.0) << 11;
}
// Raw draw that makes next(n) return i.
inline std::uint64_t indexDraw(std::uint64_t i, std::uint64_t n) {
    const unsigned __int128 v = ((static_cast<unsigned __int128>(2 * i + 1)) << 64) / (2 * n);
    return static_cast<std::uint64_t>(v);
}

inline FactTrainer::FactState factState(std::int64_t a, std::int64_t b, std::int64_t attempts, std::int64_t streak,
                                        double score) {
    FactTrainer::FactState s(FactTrainer::FactID{a, b});
    s.attempts = attempts;
    s.correct = attempts;
    s.streak = streak;
    s.masteryScore = score;
    return s;
}

inline FactTrainer::State stateWith(std::initializer_list<FactTrainer::FactState> facts) {
    FactTrainer::State s = FactTrainer::State::empty();
    for (const auto& f : facts) s.introducedFacts.insert_or_assign(f.id, f);
    return s;
}

}  // namespace vornabel::test
