/*
 * Implements the coin rules: the lenient JSON form and hash of a coin line, the parsing and
 * ordering of keys, the per-answer booking in MissionEvents and the Outcome of a finished mission.
 * Keys are read through keytext, with numbers taken from numberRuns and decimalInteger, and fact
 * and planet parts taken from split. outcome subtracts both the start snapshot and the wallet's
 * known keys from the after snapshot to find what is new. It then pays one line per kind in a
 * fixed order, using saturating arithmetic so a huge count cannot wrap into negative coins.
 */
#include "Vornabel/Model/Rules/VLCoinRules.hpp"

#include <algorithm>
#include <array>
#include <iterator>
#include <limits>

#include "Vornabel/Model/Rules/VLKeyText.hpp"

namespace vornabel::CoinRules {
namespace {

using quorin::json::Json;

// Indexed by the enum's value, so this order must match the declaration of Line::Kind; rawValue
// and kindFromRaw both depend on it.
constexpr std::array<std::string_view, 10> kLineKindRaw = {
    "firstTry", "comeback", "retry", "landing", "newStars", "planet", "table", "daily", "trophy", "other",
};

// set_difference needs both ranges sorted by the same order, which std::set's default ordering
// provides; the result holds the elements of a that are not in b.
std::set<std::string> minus(const std::set<std::string>& a, const std::set<std::string>& b) {
    std::set<std::string> out;
    std::set_difference(a.begin(), a.end(), b.begin(), b.end(), std::inserter(out, out.end()));
    return out;
}

std::set<std::string> unite(const std::set<std::string>& a, const std::set<std::string>& b) {
    std::set<std::string> out = a;
    out.insert(b.begin(), b.end());
    return out;
}

// count × rate, saturating: stored lines must never wrap into negative coins.
std::int64_t timesSaturating(std::int64_t count, std::int64_t rate) {
    std::int64_t out = 0;
    // In outcome the count is at least 1 and every rate is positive, so an overflow can only go
    // upward, and clamping to the maximum keeps the sign.
    if (__builtin_mul_overflow(count, rate, &out)) return std::numeric_limits<std::int64_t>::max();
    return out;
}

// The line coins that outcome sums are never negative, so the total clamps at the maximum instead
// of wrapping.
std::int64_t plus(std::int64_t a, std::int64_t b) {
    std::int64_t out = 0;
    if (__builtin_add_overflow(a, b, &out)) return std::numeric_limits<std::int64_t>::max();
    return out;
}

}  // namespace

// at() throws std::out_of_range for a value outside the ten kinds instead of reading past the
// array.
std::string_view Line::rawValue(Kind kind) { return kLineKindRaw.at(static_cast<std::size_t>(kind)); }

std::optional<Line::Kind> Line::kindFromRaw(std::string_view raw) {
    for (std::size_t i = 0; i < kLineKindRaw.size(); ++i)
        if (kLineKindRaw[i] == raw) return static_cast<Kind>(i);
    return std::nullopt;
}

// "keys" is written only when not empty, which matches fromJson treating it as optional.
Json Line::toJson() const {
    Json j = Json::object();
    j["kind"] = std::string(rawValue(kind));
    j["count"] = count;
    j["coins"] = coins;
    if (!keys.empty()) j["keys"] = keys;
    return j;
}

Line Line::fromJson(const Json& json) {
    namespace qj = quorin::json;
    qj::requireObject(json);
    Line line;
    // An unknown kind becomes other instead of rejecting the line, and a missing kind keeps the
    // default other.
    if (auto raw = qj::optString(json, "kind")) line.kind = kindFromRaw(*raw).value_or(Kind::other);
    line.count = qj::optInt64(json, "count").value_or(0);
    // Negative stored coins are clamped to 0, so a read line never subtracts from a total.
    line.coins = std::max<std::int64_t>(qj::optInt64(json, "coins").value_or(0), 0);
    // If "keys" is present but is not an array, or holds a non-string, that is the wrong-type case
    // that throws.
    if (const Json* keys = qj::member(json, "keys")) {
        for (const auto& key : qj::requireArray(*keys)) line.keys.push_back(qj::asString(key));
    }
    return line;
}

// Hashes the same four fields that operator== compares, so equal lines always hash equally.
std::size_t Line::hash() const {
    Hasher h;
    h.add(rawValue(kind));
    h.add(count);
    h.add(coins);
    h.add(keys);
    return h.value();
}

const Known Known::empty{};

// Takes each maximal run of Unicode number characters that parses as an ASCII decimal integer, and
// skips the other runs: "7x8" gives {7, 8}, "7@12" gives {7, 12}, and "table@12" gives {12}.
std::vector<std::int64_t> keyNumbers(std::string_view key) {
    std::vector<std::int64_t> numbers;
    for (const auto& run : keytext::numberRuns(key))
        if (auto n = keytext::decimalInteger(run)) numbers.push_back(*n);
    return numbers;
}

// "7x8" against "7x10" compares {7, 8} with {7, 10}, so "7x8" comes first even though it is later
// in byte order; "7@12" ({7, 12}) precedes "table@12" ({12}).
bool keyPrecedes(std::string_view lhs, std::string_view rhs) {
    const auto nl = keyNumbers(lhs);
    const auto nr = keyNumbers(rhs);
    if (nl == nr) return keytext::textLess(lhs, rhs);
    // Lexicographic on the numbers; a proper prefix sorts first.
    return std::lexicographical_compare(nl.begin(), nl.end(), nr.begin(), nr.end());
}

// "7x8" gives (7, 8); "table@12" splits into one piece and gives none, as does a piece that is not
// an integer.
std::optional<std::pair<std::int64_t, std::int64_t>> factOperands(std::string_view key) {
    const auto pieces = keytext::split(key, 'x');
    if (pieces.size() != 2) return std::nullopt;
    const auto a = keytext::decimalInteger(pieces[0]);
    const auto b = keytext::decimalInteger(pieces[1]);
    if (!a || !b) return std::nullopt;
    return std::pair{*a, *b};
}

// "7@12" gives 7; a key without '@', such as "12", yields the same number here and in planetSize.
std::optional<std::int64_t> planetFactor(std::string_view key) {
    const auto pieces = keytext::split(key, '@');
    if (pieces.empty()) return std::nullopt;
    return keytext::decimalInteger(pieces.front());
}

std::optional<std::int64_t> planetSize(std::string_view key) {
    const auto pieces = keytext::split(key, '@');
    if (pieces.empty()) return std::nullopt;
    return keytext::decimalInteger(pieces.back());
}

// std::set orders keys by bytes ("10@12" before "7@12"), so the list is re-sorted by keyPrecedes.
std::vector<std::string> sortedKeys(const std::set<std::string>& keys) {
    std::vector<std::string> out(keys.begin(), keys.end());
    std::sort(out.begin(), out.end(), [](const std::string& a, const std::string& b) { return keyPrecedes(a, b); });
    return out;
}

MissionEvents::Booked MissionEvents::recordCorrect(const std::string& key, bool isFirstTry) {
    // A retry clears previousFirstTry, so a mirror only counts between two consecutive first-try
    // answers.
    if (!isFirstTry) {
        ++correctRetries;
        previousFirstTry.reset();
        return {2, false};
    }
    ++firstTryCorrect;
    // "8x7" right after "7x8" sets hasMirror; squares such as "3x3" and facts with an operand
    // below 2 never do.
    if (previousFirstTry) {
        if (const auto ab = factOperands(key)) {
            const auto [a, b] = *ab;
            if (a != b && std::min(a, b) >= 2 &&
                std::to_string(b) + "x" + std::to_string(a) == *previousFirstTry)
                hasMirror = true;
        }
    }
    previousFirstTry = key;
    // A fact missed earlier counts as a comeback on its next correct first try, and only once per
    // key, because comebackFacts records it.
    if (missedFacts.contains(key) && !comebackFacts.contains(key)) {
        comebackFacts.insert(key);
        return {10, true};
    }
    return {10, false};
}

Outcome outcome(std::int64_t firstTry, std::int64_t retries, std::int64_t comebacks, std::int64_t landing,
                const Snapshot& start, const Snapshot& after, const Known& known, bool dailyTaken) {
    // New means present after, absent at start and not yet paid: with start {7x8}, after {7x8,
    // 6x6} and known stars {6x6}, no star is new.
    const auto newStars = minus(minus(after.facts, start.facts), known.stars);
    const auto newPlanets = minus(minus(after.planets, start.planets), known.planets);
    const auto newTables = minus(minus(after.tables, start.tables), known.tables);

    Outcome out;
    auto add = [&out](Line::Kind kind, std::int64_t count, std::int64_t rate, std::vector<std::string> keys = {}) {
        // A counter of zero or below adds no line at all.
        if (count < 1) return;
        out.lines.push_back(Line{kind, count, timesSaturating(count, rate), std::move(keys)});
    };
    const auto size = [](const std::set<std::string>& s) { return static_cast<std::int64_t>(s.size()); };
    add(Line::Kind::firstTry, firstTry, firstTryCoins);
    add(Line::Kind::comeback, comebacks, comebackCoins);
    add(Line::Kind::retry, retries, retryCoins);
    add(Line::Kind::landing, landing, landingCoins);
    add(Line::Kind::newStars, size(newStars), newStarCoins);
    add(Line::Kind::planet, size(newPlanets), planetCoins, sortedKeys(newPlanets));
    add(Line::Kind::table, size(newTables), tableCoins, sortedKeys(newTables));
    if (!dailyTaken) add(Line::Kind::daily, 1, dailyCoins);

    for (const auto& line : out.lines) out.total = plus(out.total, line.coins);
    // Keys held at start but unknown to the wallet are added here without any payment for them in
    // this mission.
    out.known = Known{minus(unite(start.facts, after.facts), known.stars),
                      minus(unite(start.planets, after.planets), known.planets),
                      minus(unite(start.tables, after.tables), known.tables)};
    out.newStars = sortedKeys(newStars);
    out.newPlanets = sortedKeys(newPlanets);
    out.newTables = sortedKeys(newTables);
    return out;
}

}  // namespace vornabel::CoinRules
