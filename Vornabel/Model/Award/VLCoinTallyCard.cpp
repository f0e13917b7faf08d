/*
 * Turns coin lines into the tally card's labels and spoken summary, and runs the card's count-up.
 * Planet and table lines carry "@"-joined keys: pieces splits them and decimalValue reads one
 * piece. CountUp chains its steps through one ViewTask. start waits once, then each step reveals a
 * line and sleeps again. The run ends in finish, with sound and an announcement, or in settle,
 * silently, when a sleep reports cancellation.
 */
#include "Vornabel/Model/Award/VLCoinTallyCard.hpp"

#include <algorithm>
#include <charconv>

#include "Vornabel/Model/Award/AwardTexts.hpp"
#include "Vornabel/Model/Shell/CoinText.hpp"
#include "Vornabel/Model/Trophies/VLTrophyInfo.hpp"

namespace vornabel::CoinTally {

namespace {

using Kind = CoinRules::Line::Kind;

// Empty pieces are dropped, so "4@9" gives "4" and "9", "12@" gives "12", and "@@" gives nothing.
// Looping while start <= size lets the piece after the last '@' be read.
std::vector<std::string_view> pieces(std::string_view key) {
    std::vector<std::string_view> out;
    std::size_t start = 0;
    while (start <= key.size()) {
        const auto at = key.find('@', start);
        const auto piece = key.substr(start, at == std::string_view::npos ? std::string_view::npos : at - start);
        if (!piece.empty()) out.push_back(piece);
        if (at == std::string_view::npos) break;
        start = at + 1;
    }
    return out;
}

// One leading '+' is allowed, and from_chars must use the whole rest. So "+7" gives 7, while "7a",
// "", "+" or a value beyond int64 give nullopt.
std::optional<std::int64_t> decimalValue(std::string_view text) {
    std::int64_t value = 0;
    const char* begin = text.data();
    const char* end = text.data() + text.size();
    if (!text.empty() && *begin == '+') ++begin;
    const auto [ptr, ec] = std::from_chars(begin, end, value);
    if (ec != std::errc() || ptr != end || begin == end) return std::nullopt;
    return value;
}

}  // namespace

std::vector<std::int64_t> planetNumbers(const std::vector<std::string>& keys) {
    std::vector<std::int64_t> out;
    for (const auto& key : keys) {
        const auto p = pieces(key);
        if (p.empty()) continue;
        if (auto n = decimalValue(p.front())) out.push_back(*n);
    }
    return out;
}

// Takes the last piece where planetNumbers takes the first. Key "4@9" gives table size 9 and
// planet 4; a one-piece key "7" gives 7 to both.
std::vector<std::int64_t> tableSizes(const std::vector<std::string>& keys) {
    std::vector<std::int64_t> out;
    for (const auto& key : keys) {
        const auto p = pieces(key);
        if (p.empty()) continue;
        if (auto n = decimalValue(p.back())) out.push_back(*n);
    }
    return out;
}

std::string label(const CoinRules::Line& line, std::string_view localeName) {
    switch (line.kind) {
        case Kind::firstTry: return "Answers right the first time";
        case Kind::comeback:
            if (line.count == 1) return "Comeback: you fixed a fact you missed";
            return "Comebacks: you fixed " + std::to_string(line.count) + " facts you missed";
        case Kind::retry: return "Fixed after a miss";
        case Kind::landing: return "Landing";
        case Kind::newStars: return line.count == 1 ? "New star" : "New stars";
        // With no readable number the label stays generic. One number gives "Planet 4 complete";
        // several are joined by the locale's conjunction list.
        case Kind::planet: {
            const auto numbers = planetNumbers(line.keys);
            if (numbers.empty()) return "Planets complete";
            if (numbers.size() == 1) return "Planet " + std::to_string(numbers.front()) + " complete";
            std::vector<std::string> texts;
            for (auto n : numbers) texts.push_back(std::to_string(n));
            return "Planets " + conjunctionList(texts, localeName) + " complete";
        }
        case Kind::table: {
            const auto sizes = tableSizes(line.keys);
            if (sizes.empty()) return "The whole table!";
            // Only the largest size shows: keys "2@5" and "3@8" give "The whole 8 × 8 table!".
            // sizes is non-empty here, so max_element is safe to dereference.
            const auto m = std::to_string(*std::max_element(sizes.begin(), sizes.end()));
            return "The whole " + m + " × " + m + " table!";
        }
        case Kind::daily: return "First flight today";
        case Kind::trophy: {
            if (line.keys.empty()) return "Trophy";
            // Only the first key is looked up; a key TrophyInfo does not know falls back to
            // "Trophy".
            if (auto info = TrophyInfo::info(line.keys.front())) return "Trophy: " + info->name;
            return "Trophy";
        }
        case Kind::other: return "Bonus";
    }
    // Reached only for a kind value outside the listed cases.
    return "Bonus";
}

std::string label(const CoinRules::Line& line) { return label(line, userLocaleName()); }

std::string accessibilitySummary(const std::vector<CoinRules::Line>& lines, std::int64_t total,
                                 std::string_view localeName) {
    std::string out;
    for (const auto& line : lines) {
        out += label(line, localeName) + ", " + groupedNumber(line.coins, localeName) + ". ";
    }
    return out + "Total, " + coinText(total, true, localeName);
}

CountUp::CountUp(std::vector<CoinRules::Line> lines, std::int64_t total, quorin::MainExecutor& executor,
                 Effects effects, std::string localeName)
    : lines_(std::move(lines)), total_(total), effects_(std::move(effects)), locale_(std::move(localeName)),
      task_(executor) {}

// hasCounted_ makes this run once per CountUp. Reduced motion goes straight to finish, so the
// ka-ching and announcement still happen, just without waiting.
void CountUp::start(bool reduceMotion) {
    if (hasCounted_) return;
    hasCounted_ = true;
    if (reduceMotion) return finish();
    task_.sleep(firstWait, [this](bool cancelled) {
        if (cancelled) return settle();
        // Even with no lines, the card waits firstWait before finishing.
        if (lines_.empty()) return finish();
        step(0);
    });
}

// With three lines, they are revealed at 0.7, 1.08 and 1.46 s, and finish comes at 1.84 s.
void CountUp::step(std::size_t index) {
    revealed_ = static_cast<std::int64_t>(index + 1);
    shownTotal_ += lines_[index].coins;
    if (effects_.changed) effects_.changed(true);
    if (effects_.playSound) effects_.playSound(Sound::tick);
    task_.sleep(lineWait, [this, index](bool cancelled) {
        if (cancelled) return settle();
        if (index + 1 < lines_.size()) return step(index + 1);
        finish();
    });
}

void CountUp::finish() {
    revealed_ = static_cast<std::int64_t>(lines_.size());
    // Replaces the running sum of line coins with total_, whatever that sum was.
    shownTotal_ = total_;
    finished_ = true;
    if (effects_.changed) effects_.changed(true);
    if (effects_.playSound) effects_.playSound(Sound::kaChing);
    if (effects_.announce) effects_.announce("You earned " + coinText(total_, false, locale_) + "!");
}

// Ends on the same numbers as finish, but reports changed(false), plays nothing and leaves
// finished_ false.
void CountUp::settle() {
    revealed_ = static_cast<std::int64_t>(lines_.size());
    shownTotal_ = total_;
    if (effects_.changed) effects_.changed(false);
}

void CountUp::cancel() { task_.cancel(); }

}  // namespace vornabel::CoinTally
