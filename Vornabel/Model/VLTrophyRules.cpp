/*
 * Prices trophies by id and builds the string keys the trophy rules use for planets and weeks.
 * coins first matches fixed ids, then the prefixed families. For table, mission and answer
 * trophies it reads the trailing decimal number and checks it against the shared tables. Any id
 * that matches nothing is worth 0.
 */
#include "Vornabel/Model/VLTrophyRules.hpp"

#include <algorithm>

#include "Vornabel/Model/VLKeyText.hpp"

namespace vornabel::TrophyRules {
namespace {

// Looks the parsed count up in a threshold table by exact match. For example, "250" in the mission
// table gives 1000, while "20" or a non-number gives 0.
template <std::size_t N>
std::int64_t thresholdCoins(std::string_view rest, const std::array<Threshold, N>& table) {
    const auto n = keytext::decimalInteger(rest);
    if (!n) return 0;
    for (const auto& t : table)
        if (t.n == *n) return t.coins;
    return 0;
}

}  // namespace

std::int64_t coins(std::string_view id) {
    if (id == "first-flight" || id == "first-star" || id == "perfect" || id == "comeback") return 250;
    if (id == "marathon") return 500;
    if (id == "secret-mirror" || id == "secret-sevens") return 250;
    if (id == "secret-squares" || id == "secret-tour") return 500;
    if (id.starts_with(fiveDaysPrefix)) return 500;
    if (id.starts_with(planetPrefix)) return 250;
    if (id.starts_with("table-")) {
        // 6 is the length of "table-". For example, "table-12" parses to 12, which is in
        // tableSizes, so it is worth 1000; "table-7" is worth 0.
        const auto n = keytext::decimalInteger(id.substr(6));
        if (!n) return 0;
        return std::find(tableSizes.begin(), tableSizes.end(), *n) != tableSizes.end() ? 1000 : 0;
    }
    // 9 and 8 are the lengths of "missions-" and "answers-"; the number after the prefix must
    // equal a threshold exactly.
    if (id.starts_with("missions-")) return thresholdCoins(id.substr(9), missionThresholds);
    if (id.starts_with("answers-")) return thresholdCoins(id.substr(8), answerThresholds);
    return 0;
}

std::set<std::string> planetKeys(const std::set<std::int64_t>& factors, std::int64_t size) {
    std::set<std::string> keys;
    // Adds one key per factor in the form "<factor>@<size>". For example, factors {3, 7} at size
    // 12 give "3@12" and "7@12"; an empty set gives no keys.
    for (auto n : factors) keys.insert(std::to_string(n) + "@" + std::to_string(size));
    return keys;
}

std::string weekKey(quorin::Date date, const quorin::Calendar& calendar) {
    // The year comes from the calendar's week-of-year numbering, so the year and the week in the
    // key always come from the same scheme.
    const int year = calendar.yearForWeekOfYear(date);
    const int week = calendar.weekOfYear(date);
    // Weeks below 10 get a leading zero, so week 3 ends in "-W03" and week 42 in "-W42".
    return std::to_string(year) + "-W" + (week < 10 ? "0" : "") + std::to_string(week);
}

}  // namespace vornabel::TrophyRules
