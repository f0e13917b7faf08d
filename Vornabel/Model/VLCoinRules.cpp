/*
 * Converts coin lines to and from JSON and hashes them. Each kind is stored as its raw text, and
 * the text is found by the enum's position in kLineKindRaw, so the array must keep the enum's
 * order.
 */
#include "Vornabel/Model/VLCoinRules.hpp"

#include <algorithm>
#include <array>

namespace vornabel::CoinRules {
namespace {

using quorin::json::Json;

// Index i is the text of the Kind whose value is i.
constexpr std::array<std::string_view, 10> kLineKindRaw = {
    "firstTry", "comeback", "retry", "landing", "newStars", "planet", "table", "daily", "trophy", "other",
};

}  // namespace

std::string_view Line::rawValue(Kind kind) { return kLineKindRaw.at(static_cast<std::size_t>(kind)); }

std::optional<Line::Kind> Line::kindFromRaw(std::string_view raw) {
    for (std::size_t i = 0; i < kLineKindRaw.size(); ++i)
        if (kLineKindRaw[i] == raw) return static_cast<Kind>(i);
    return std::nullopt;
}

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
    // Unknown kind text reads as other, and a missing kind keeps the default other.
    if (auto raw = qj::optString(json, "kind")) line.kind = kindFromRaw(*raw).value_or(Kind::other);
    line.count = qj::optInt64(json, "count").value_or(0);
    // Negative coins read as 0, while count is kept as stored, sign included.
    line.coins = std::max<std::int64_t>(qj::optInt64(json, "coins").value_or(0), 0);
    if (const Json* keys = qj::member(json, "keys")) {
        for (const auto& key : qj::requireArray(*keys)) line.keys.push_back(qj::asString(key));
    }
    return line;
}

std::size_t Line::hash() const {
    Hasher h;
    // The kind is hashed by its raw text rather than its enum value.
    h.add(rawValue(kind));
    h.add(count);
    h.add(coins);
    h.add(keys);
    return h.value();
}

}  // namespace vornabel::CoinRules
