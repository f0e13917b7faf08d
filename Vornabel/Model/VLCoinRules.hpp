// What a mission pays, as coin lines. A line is stored inside the detail of a
// wallet entry, so its JSON form is read leniently: a line is never rejected
// for a missing field or an unknown kind.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "QuorinCore/JsonSupport.hpp"
#include "Vornabel/Model/VLHash.hpp"

namespace vornabel::CoinRules {

struct Line {
    enum class Kind { firstTry, comeback, retry, landing, newStars, planet, table, daily, trophy, other };

    Kind kind = Kind::other;
    std::int64_t count = 0;
    std::int64_t coins = 0;
    std::vector<std::string> keys;

    [[nodiscard]] static std::string_view rawValue(Kind kind);
    // Exact match; unknown text gives nothing.
    [[nodiscard]] static std::optional<Kind> kindFromRaw(std::string_view raw);

    // "kind", "count" and "coins" always; "keys" only when not empty.
    [[nodiscard]] quorin::json::Json toJson() const;
    // Throws quorin::json::JsonError on a value of the wrong JSON type.
    [[nodiscard]] static Line fromJson(const quorin::json::Json& json);

    friend bool operator==(const Line&, const Line&) = default;
    [[nodiscard]] std::size_t hash() const;
};

}  // namespace vornabel::CoinRules

VORNABEL_STD_HASH(vornabel::CoinRules::Line)
